/*
 * Draws the hover markers for one x position on top of the plot. setHovered collects one centre
 * for each dataset that has a finite value at the index and a positive hover radius. It widens the
 * bounds around each centre, and paint draws every marker with drawChartPoint. The item holds
 * pointers into the configuration's datasets, so they are valid only while that configuration
 * lives.
 */
#include "ui/results/charts/ChartHoverItem.h"

#include "ui/results/charts/ChartPlotItem.h"

#include <QPainter>

namespace vantorel {

ChartHoverItem::ChartHoverItem(QGraphicsItem* parent)
    : QGraphicsItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
}

void ChartHoverItem::setHovered(const ChartConfig* config, const ChartFrame& frame, int index)
{
    // Called before clearing, so the scene repaints the area the previous markers covered.
    prepareGeometryChange();
    m_points.clear();
    m_bounds = QRectF();
    // A null configuration or an index outside the frame leaves no markers and empty bounds, which
    // ends the hover.
    if (!config || index < 0 || index >= frame.count)
        return;
    const double x = frame.xFor(index);
    // The first dataset ends up on top, as in the plot.
    for (auto dataset = config->datasets.rbegin(); dataset != config->datasets.rend(); ++dataset) {
        if (index >= static_cast<int>(dataset->data.size()) || !frame.plots(dataset->data[index]))
            continue;
        if (dataset->pointHoverRadius <= 0)
            continue;
        const QPointF centre(x, frame.yFor(dataset->data[index]));
        m_points.push_back({centre, &*dataset});
        // Each marker's bounds reach one pixel past its radius; a radius of 4 gives a 10 by 10
        // square centred on the point.
        const double reach = dataset->pointHoverRadius + 1;
        m_bounds |= QRectF(centre - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
    }
}

QRectF ChartHoverItem::boundingRect() const
{
    return m_bounds;
}

void ChartHoverItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::Antialiasing);
    for (const Point& point : m_points) {
        drawChartPoint(*painter, point.centre, point.dataset->pointHoverRadius, *point.dataset);
    }
}

} // namespace vantorel
