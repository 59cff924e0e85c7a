#include "ui/results/charts/ChartAxesItem.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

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
    if (valueLabels == m_valueLabels && xLabels == m_xLabels && plot == m_plot)
        return;
    ++m_placements;
    prepareGeometryChange();
    m_plot = plot;
    m_valueLabels = std::move(valueLabels);
    m_xLabels = std::move(xLabels);
    // A text placed before keeps its prepared glyphs (shared, not copied): the x labels stay
    // when the values move.
    const std::vector<Placed> previous = std::exchange(m_placed, {});
    m_grid.clear();
    m_bounds = QRectF();
    const QFontMetricsF metrics(m_font);
    const double height = metrics.height();
    const auto prepared = [&](const QString& text) {
        const auto found =
            std::find_if(previous.begin(), previous.end(),
                         [&text](const Placed& at) { return at.text.text() == text; });
        if (found != previous.end())
            return *found;
        Placed placed{QStaticText(text), {}, metrics.horizontalAdvance(text)};
        placed.text.setTextFormat(Qt::PlainText);
        placed.text.prepare(QTransform(), m_font);
        return placed;
    };
    const auto place = [&](Placed placed, const QPointF& topLeft) {
        placed.topLeft = topLeft;
        m_bounds |= QRectF(topLeft, QSizeF(placed.width, height));
        m_placed.push_back(std::move(placed));
    };
    for (const Label& label : m_valueLabels) {
        // A whole pixel row, so the line stays sharp; filled, as a stroked line is blended
        // pixel by pixel. Its ends reach half a pixel further, as the stroke's did.
        const QRectF row(plot.left() - TickLength - 0.5, std::floor(label.position),
                         plot.width() + TickLength + 1, 1);
        m_grid.push_back(row);
        m_bounds |= row.adjusted(0, -0.5, 0, 0.5);
        Placed placed = prepared(label.text);
        const QPointF topLeft(std::round(plot.left() - Gap - placed.width),
                              std::round(label.position - height / 2));
        place(std::move(placed), topLeft);
    }
    for (const Label& label : m_xLabels) {
        Placed placed = prepared(label.text);
        const QPointF topLeft(std::round(label.position - placed.width / 2),
                              std::round(plot.bottom() + Gap / 2));
        place(std::move(placed), topLeft);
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
