#include "ui/results/charts/ChartAxesItem.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace vantorel {

namespace {

const QColor LabelColour(0x66, 0x66, 0x66);
const QColor GridColour(0, 0, 0, 25);

} // namespace

ChartAxesItem::ChartAxesItem(QGraphicsItem* parent)
    : QGraphicsItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    m_font.setPixelSize(12);
}

void ChartAxesItem::setLabels(std::vector<Label> valueLabels, std::vector<Label> xLabels,
                              const QRectF& plot)
{
    // Most edits keep the ticks: the cached picture then stays as it is.
    if (valueLabels == m_valueLabels && xLabels == m_xLabels && plot == m_plot && m_placements > 0)
        return;
    ++m_placements;
    prepareGeometryChange();
    m_plot = plot;
    m_valueLabels = std::move(valueLabels);
    m_xLabels = std::move(xLabels);
    m_placed.clear();
    m_grid.clear();
    m_bounds = QRectF();
    const QFontMetricsF metrics(m_font);
    const double height = metrics.height();
    auto place = [&](const QString& text, const QPointF& topLeft) {
        QStaticText staticText(text);
        staticText.setTextFormat(Qt::PlainText);
        staticText.prepare(QTransform(), m_font);
        const QRectF rect(topLeft, QSizeF(metrics.horizontalAdvance(text), height));
        m_bounds |= rect;
        m_placed.push_back({std::move(staticText), topLeft});
    };
    for (const Label& label : m_valueLabels) {
        // A whole pixel row, so the line stays sharp; filled, as a stroked line is blended
        // pixel by pixel.
        const QRectF row(plot.left() - TickLength, std::floor(label.position),
                         plot.width() + TickLength, 1);
        m_grid.push_back(row);
        m_bounds |= row.adjusted(0, -0.5, 0, 0.5);
        const double width = metrics.horizontalAdvance(label.text);
        place(label.text, QPointF(std::round(plot.left() - Gap - width),
                                  std::round(label.position - height / 2)));
    }
    for (const Label& label : m_xLabels) {
        const double width = metrics.horizontalAdvance(label.text);
        place(label.text,
              QPointF(std::round(label.position - width / 2), std::round(plot.bottom() + Gap / 2)));
    }
    update();
}

QRectF ChartAxesItem::boundingRect() const
{
    return m_bounds;
}

void ChartAxesItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    for (const QRectF& row : m_grid)
        painter->fillRect(row, GridColour);
    painter->setFont(m_font);
    painter->setPen(LabelColour);
    for (const Placed& placed : m_placed)
        painter->drawStaticText(placed.topLeft, placed.text);
}

} // namespace vantorel
