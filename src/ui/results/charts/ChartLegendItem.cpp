/*
 * Lays legend entries out as a marker circle plus label, packed greedily into rows that are each
 * centred, and paints them there. setEntries measures each entry once with the item's font into
 * m_widths. relayout turns those widths into one position per entry and sets the bounds. paint
 * only reads the stored positions, so entries, widths and positions are rebuilt together from
 * m_entries. When only the width changes, relayout alone is enough.
 */
#include "ui/results/charts/ChartLegendItem.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace vantorel {

namespace {

// 20 px around the entries: between neighbours and between the legend and the plot.
constexpr double Spacing = 20;
constexpr double RowGap = 8;
constexpr double MarkerRadius = 5;
constexpr double MarkerGap = 8;
const QColor LabelColour(0x66, 0x66, 0x66);

} // namespace

ChartLegendItem::ChartLegendItem(QGraphicsItem* parent)
    : QGraphicsItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
    m_font.setPixelSize(12);
}

double ChartLegendItem::setEntries(std::vector<Entry> entries, double width)
{
    m_entries = std::move(entries);
    const QFontMetricsF metrics(m_font);
    m_widths.clear();
    for (const Entry& entry : m_entries)
        m_widths.push_back(2 * MarkerRadius + MarkerGap + metrics.horizontalAdvance(entry.label));
    return relayout(width);
}

double ChartLegendItem::relayout(double width)
{
    // Called before the bounds change, as QGraphicsItem requires, so the scene drops the old area.
    prepareGeometryChange();
    m_positions.assign(m_entries.size(), QPointF());
    if (m_entries.empty()) {
        m_bounds = QRectF();
        return 0;
    }
    const double rowHeight = std::max(QFontMetricsF(m_font).height(), 2 * MarkerRadius);

    // Greedy rows, each centred on its own.
    double y = 0;
    std::size_t first = 0;
    // For example, at width 300 with entry widths 100, 100 and 100, the first row takes two
    // entries (100 + 20 + 100 = 220, and adding the third would make 340). That row starts at x =
    // 40, so the entries sit at 40 and 160. The third entry sits alone at x = 100 on the next row.
    while (first < m_entries.size()) {
        std::size_t last = first;
        double used = m_widths[first];
        // The first entry of a row is always taken, so an entry wider than the width still gets a
        // row of its own.
        while (last + 1 < m_entries.size() && used + Spacing + m_widths[last + 1] <= width) {
            ++last;
            used += Spacing + m_widths[last];
        }
        // The clamp keeps an over-wide row at the left edge instead of at a negative x.
        double x = std::max(0.0, (width - used) / 2);
        for (std::size_t index = first; index <= last; ++index) {
            m_positions[index] = QPointF(std::round(x), y);
            x += m_widths[index] + Spacing;
        }
        first = last + 1;
        // RowGap comes only between rows, so the height ends at the bottom of the last row.
        y += rowHeight + (first < m_entries.size() ? RowGap : 0);
    }
    m_bounds = QRectF(0, 0, width, y);
    // The bounds stop at the last row, while the returned height also counts Spacing below the
    // legend.
    return y + Spacing;
}

QRectF ChartLegendItem::boundingRect() const
{
    return m_bounds;
}

void ChartLegendItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QFontMetricsF metrics(m_font);
    const double rowHeight = std::max(metrics.height(), 2 * MarkerRadius);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setFont(m_font);
    for (std::size_t index = 0; index < m_entries.size(); ++index) {
        const Entry& entry = m_entries[index];
        const QPointF origin = m_positions[index];
        painter->setPen(QPen(entry.lineColour, 1.5));
        painter->setBrush(entry.fillColour);
        // The radius is reduced by half the 1.5 pen width, so the outline stays within the 2 *
        // MarkerRadius box that the layout measured.
        painter->drawEllipse(origin + QPointF(MarkerRadius, rowHeight / 2), MarkerRadius - 0.75,
                             MarkerRadius - 0.75);
        painter->setPen(LabelColour);
        painter->drawText(
            QPointF(origin.x() + 2 * MarkerRadius + MarkerGap,
                    origin.y() + (rowHeight - metrics.height()) / 2 + metrics.ascent()),
            entry.label);
    }
}

} // namespace vantorel
