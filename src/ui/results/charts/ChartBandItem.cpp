/*
 * Fills a line chart's bands as antialiased polygons beneath its lines and keeps the result in a
 * device-coordinate cache. setBands compares the new bands and frame with the last ones it
 * received. Only when either differs does it rebuild the polygons, using bandAreas and the frame's
 * mapping from an index and a value to a point. paint then fills each band's polygons in order,
 * clipped to the plot.
 */
#include "ui/results/charts/ChartBandItem.h"

#include "report/ChartGeometry.h"

#include <QPainter>

#include <algorithm>

namespace vantorel {

namespace {

bool sameBands(const std::vector<ChartBand>& a, const std::vector<ChartBand>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const ChartBand& x, const ChartBand& y) {
                          return x.fillColour == y.fillColour && x.tension == y.tension &&
                                 sameFigures(x.lower, y.lower) && sameFigures(x.upper, y.upper);
                      });
}

} // namespace

ChartBandItem::ChartBandItem(QGraphicsItem* parent)
    : QGraphicsItem(parent)
{
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    setAcceptedMouseButtons(Qt::NoButton);
}

void ChartBandItem::setBands(const std::vector<ChartBand>& bands, const ChartFrame& frame)
{
    // Bands match when their colour, tension and both figure series are equal and the counts
    // agree, so an unchanged result keeps the cached picture and counts no computation.
    if (frame == m_frame && sameBands(bands, m_source))
        return;
    prepareGeometryChange();
    m_source = bands;
    m_frame = frame;
    m_areas.clear();
    m_bounds = QRectF();
    // With no bands, no x positions or an invalid plot, the bounds stay empty and paint draws
    // nothing.
    if (!bands.empty() && frame.count > 0 && frame.plot.isValid()) {
        ++m_computations;
        m_bounds = frame.plot;
        const auto point = [&frame](int index, double value) {
            return QPointF(frame.xFor(index), frame.yFor(value));
        };
        for (const ChartBand& band : bands) {
            m_areas.push_back({bandAreas(band.lower, band.upper, point, band.tension, CurvePiece),
                               QBrush(band.fillColour)});
        }
    }
    update();
}

QRectF ChartBandItem::boundingRect() const
{
    return m_bounds;
}

void ChartBandItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (m_areas.empty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    // Any part of a polygon that reaches outside the plot area is cut off rather than drawn over
    // the axes.
    painter->setClipRect(m_bounds);
    painter->setPen(Qt::NoPen);
    for (const Area& area : m_areas) {
        painter->setBrush(area.fill);
        for (const QPolygonF& polygon : area.polygons)
            painter->drawPolygon(polygon);
    }
}

} // namespace vantorel
