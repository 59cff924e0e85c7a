/*
 * Sizes, places and paints a tooltip: a translucent dark rounded box holding a bold title and one
 * line per dataset, each after a colour swatch. setContent measures the text with the same fonts
 * and constants that paint lays out with, so the two must change together. boundingRect is simply
 * the stored size. The box is placed beside the anchor and kept inside the given area.
 */
#include "ui/results/charts/ChartTooltipItem.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace vantorel {

namespace {

constexpr double Padding = 6;
constexpr double Radius = 6;
constexpr double Swatch = 12;
constexpr double SwatchGap = 6;
constexpr double LineGap = 2;
constexpr double TitleGap = 6;
// Distance between the hovered position and the box.
constexpr double Offset = 10;

} // namespace

ChartTooltipItem::ChartTooltipItem(QGraphicsItem* parent)
    : QGraphicsItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
    m_bodyFont.setPixelSize(12);
    m_titleFont = m_bodyFont;
    m_titleFont.setBold(true);
}

void ChartTooltipItem::setContent(const QString& title, std::vector<Line> lines,
                                  const QPointF& anchor, const QRectF& area)
{
    prepareGeometryChange();
    m_title = title;
    m_lines = std::move(lines);

    const QFontMetricsF titleMetrics(m_titleFont);
    const QFontMetricsF bodyMetrics(m_bodyFont);
    double width = titleMetrics.horizontalAdvance(m_title);
    for (const Line& line : m_lines)
        width = std::max(width, Swatch + SwatchGap + bodyMetrics.horizontalAdvance(line.text));
    const double lineHeight = std::max(bodyMetrics.height(), Swatch);
    // For example, with a 15-px title, 15-px lines and two lines, the height is 15 + 6 + 2 * 17 -
    // 2 = 53, and padding brings the box to 65. The trailing LineGap is removed because it falls
    // after the last line.
    const double height = titleMetrics.height() + TitleGap +
                          static_cast<double>(m_lines.size()) * (lineHeight + LineGap) - LineGap;
    m_size = QSizeF(std::ceil(width) + 2 * Padding, std::ceil(height) + 2 * Padding);

    double x = anchor.x() + Offset;
    // The box flips to the left of the anchor when it would cross the right edge.
    if (x + m_size.width() > area.right())
        x = anchor.x() - Offset - m_size.width();
    // std::clamp needs its low bound at or below its high bound. The max guarantees that, and it
    // pins a box wider than the area to the left edge.
    x = std::clamp(x, area.left(), std::max(area.left(), area.right() - m_size.width()));
    // Centred vertically on the anchor, then held within the area the same way as x.
    const double y = std::clamp(anchor.y() - m_size.height() / 2, area.top(),
                                std::max(area.top(), area.bottom() - m_size.height()));
    // Rounded to whole units, so the drawing keeps the same sub-pixel offsets wherever the box
    // lands.
    setPos(std::round(x), std::round(y));
}

QRectF ChartTooltipItem::boundingRect() const
{
    return QRectF(QPointF(0, 0), m_size);
}

void ChartTooltipItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    // Black at alpha 204 of 255 is about 80% opaque.
    painter->setBrush(QColor(0, 0, 0, 204));
    painter->drawRoundedRect(boundingRect(), Radius, Radius);

    const QFontMetricsF titleMetrics(m_titleFont);
    const QFontMetricsF bodyMetrics(m_bodyFont);
    painter->setPen(Qt::white);
    painter->setFont(m_titleFont);
    double y = Padding;
    painter->drawText(QPointF(Padding, y + titleMetrics.ascent()), m_title);
    y += titleMetrics.height() + TitleGap;

    painter->setFont(m_bodyFont);
    const double lineHeight = std::max(bodyMetrics.height(), Swatch);
    for (const Line& line : m_lines) {
        // The half-pixel shift and the 1-px shrink put the 1-px outline on pixel centres, so the
        // outline's outer edge covers exactly Swatch pixels.
        const QRectF swatch(Padding + 0.5, y + (lineHeight - Swatch) / 2 + 0.5, Swatch - 1,
                            Swatch - 1);
        painter->setPen(Qt::NoPen);
        // The white underlay makes a translucent fill colour show as it would on white, not
        // darkened by the box.
        painter->setBrush(Qt::white);
        painter->drawRect(swatch);
        painter->setBrush(line.fillColour);
        painter->setPen(QPen(line.lineColour, 1));
        painter->drawRect(swatch);
        painter->setPen(Qt::white);
        painter->drawText(
            QPointF(Padding + Swatch + SwatchGap,
                    y + (lineHeight - bodyMetrics.height()) / 2 + bodyMetrics.ascent()),
            line.text);
        y += lineHeight + LineGap;
    }
}

} // namespace vantorel
