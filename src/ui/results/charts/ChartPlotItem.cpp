/*
 * Turns each dataset into a Shape and replays it on paint: line pieces, fill polygons, point
 * positions and one prerendered point sprite. runs splits the data at unplottable values. shapeOf
 * smooths, flattens and dashes each run through the curve helpers. setContent rebuilds the shapes
 * per configuration, reusing earlier ones whose Source still matches. m_shapes and m_sources stay
 * index-aligned, one pair per dataset in configuration order, and reuse happens only within the
 * same frame and device pixel ratio.
 */
#include "ui/results/charts/ChartPlotItem.h"

#include "report/ChartGeometry.h"

#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vantorel {

namespace {

QPen linePen(const ChartDataset& dataset)
{
    // Square caps close the joins between the pieces of a solid line; dashes end flat.
    return QPen(dataset.lineColour, ChartPlotItem::LineWidth, Qt::SolidLine,
                dataset.dashPattern.empty() ? Qt::SquareCap : Qt::FlatCap);
}

// The point drawn once, to be stamped at every position of its dataset.
QPixmap pointSprite(const ChartDataset& dataset, qreal ratio)
{
    const double radius = dataset.pointRadius;
    // The size leaves a pixel on each side for the 1-px outline. For example, radius 3.5 gives
    // ceil(9) = 9, with the centre at 4.5.
    const int size = static_cast<int>(std::ceil(2 * radius + 2));
    // The sprite is allocated in device pixels and tagged with the ratio, so it is drawn at its
    // logical size without blurring on high-density screens.
    QPixmap sprite(QSize(size, size) * ratio);
    sprite.setDevicePixelRatio(ratio);
    sprite.fill(Qt::transparent);
    QPainter painter(&sprite);
    painter.setRenderHint(QPainter::Antialiasing);
    drawChartPoint(painter, QPointF(size / 2.0, size / 2.0), radius, dataset);
    return sprite;
}

// The runs of consecutive plottable values; a value that is not a finite number leaves a gap.
std::vector<std::vector<QPointF>> runs(const ChartDataset& dataset, const ChartFrame& frame)
{
    // Starts with one empty run, and a gap opens a new run only when the current one has points,
    // so repeated gaps make no empty runs. For example, [1, NaN, NaN, 2, 3] gives [[p0], [p3,
    // p4]], and empty data gives no runs.
    std::vector<std::vector<QPointF>> result(1);
    for (int index = 0; index < static_cast<int>(dataset.data.size()); ++index) {
        const double value = dataset.data[index];
        if (!frame.plots(value)) {
            if (!result.back().empty())
                result.emplace_back();
            continue;
        }
        result.back().emplace_back(frame.xFor(index), frame.yFor(value));
    }
    if (result.back().empty())
        result.pop_back();
    return result;
}

} // namespace

void drawChartPoint(QPainter& painter, const QPointF& centre, double radius,
                    const ChartDataset& dataset)
{
    painter.setPen(QPen(dataset.lineColour, 1));
    painter.setBrush(dataset.fillColour);
    painter.drawEllipse(centre, radius, radius);
}

ChartPlotItem::ChartPlotItem(QGraphicsItem* parent)
    : QGraphicsItem(parent)
{
    // The item's drawing is cached as a pixmap, so repaints caused by items above it reuse that
    // pixmap. The update calls in setContent are what redraw it.
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    setAcceptedMouseButtons(Qt::NoButton);
}

bool ChartPlotItem::Source::draws(const ChartDataset& dataset) const
{
    return lineColour == dataset.lineColour && fillColour == dataset.fillColour &&
           filled == dataset.filled && dashPattern == dataset.dashPattern &&
           tension == dataset.tension && pointRadius == dataset.pointRadius &&
           sameFigures(data, dataset.data);
}

ChartPlotItem::Shape ChartPlotItem::shapeOf(const ChartDataset& dataset, const ChartFrame& frame,
                                            qreal ratio)
{
    const double zero = frame.zeroY();
    Shape shape;
    shape.pen = linePen(dataset);
    shape.fill = dataset.fillColour;
    shape.filled = dataset.filled;
    if (dataset.pointRadius > 0)
        shape.point = pointSprite(dataset, ratio);
    for (const std::vector<QPointF>& run : runs(dataset, frame)) {
        // Points are kept for every run, including single-value runs, which draw no line.
        if (dataset.pointRadius > 0)
            shape.points.insert(shape.points.end(), run.begin(), run.end());
        const std::vector<QPointF> curve =
            run.size() > 1 ? flattenCurve(smoothCurve(run, dataset.tension), CurvePiece) : run;
        const std::vector<QLineF> pieces = dashedLines(curve, dataset.dashPattern);
        shape.line.insert(shape.line.end(), pieces.begin(), pieces.end());
        // An area needs at least two points to enclose anything with the zero line.
        if (shape.filled && run.size() > 1) {
            // The area is bounded by exactly the drawn curve and the zero line.
            QPolygonF area(curve.begin(), curve.end());
            area << QPointF(curve.back().x(), zero) << QPointF(curve.front().x(), zero);
            shape.areas.push_back(std::move(area));
        }
    }
    return shape;
}

void ChartPlotItem::setContent(const ChartConfig* config, const ChartFrame& frame)
{
    prepareGeometryChange();
    // The old shapes are moved aside, and each match is erased from them. Because of that, two
    // identical datasets each take a separate old shape instead of sharing one.
    std::vector<Shape> previous = std::move(m_shapes);
    std::vector<Source> previousSources = std::move(m_sources);
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    // Shapes of another frame or pixel ratio are of no use.
    if (!(frame == m_frame) || ratio != m_ratio) {
        previous.clear();
        previousSources.clear();
    }
    m_frame = frame;
    m_ratio = ratio;
    m_shapes.clear();
    m_sources.clear();
    m_bounds = QRectF();
    // Leaves no shapes and empty bounds, so paint draws nothing and the item takes no area.
    if (!config || frame.count == 0 || !frame.plot.isValid()) {
        update();
        return;
    }
    // Room for the largest point at the edges of the plot.
    double margin = LineWidth;
    for (const ChartDataset& dataset : config->datasets)
        margin = std::max(margin, dataset.pointRadius + 1);
    m_bounds = frame.plot.adjusted(-margin, -margin, margin, margin);

    m_shapes.reserve(config->datasets.size());
    m_sources.reserve(config->datasets.size());
    for (const ChartDataset& dataset : config->datasets) {
        // A dataset drawn as before keeps its shape; with a handful of datasets a search is
        // cheap.
        std::size_t found = 0;
        while (found < previousSources.size() && !previousSources[found].draws(dataset))
            ++found;
        if (found < previousSources.size()) {
            m_shapes.push_back(std::move(previous[found]));
            m_sources.push_back(std::move(previousSources[found]));
            // Both lists are erased at the same index, so they stay aligned for the next search.
            previous.erase(previous.begin() + static_cast<std::ptrdiff_t>(found));
            previousSources.erase(previousSources.begin() + static_cast<std::ptrdiff_t>(found));
            continue;
        }
        m_shapes.push_back(shapeOf(dataset, frame, ratio));
        // The Source keeps its own copy of the data, so later matches compare against what was
        // drawn.
        m_sources.push_back({dataset.data, dataset.lineColour, dataset.fillColour, dataset.filled,
                             dataset.dashPattern, dataset.tension, dataset.pointRadius});
    }
    update();
}

QRectF ChartPlotItem::boundingRect() const
{
    return m_bounds;
}

void ChartPlotItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (m_shapes.empty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    // The clip keeps curves that overshoot the plot, when smoothed, within the plot plus the point
    // margin.
    painter->setClipRect(m_bounds);
    // The first dataset is drawn last, on top of the others.
    for (auto shape = m_shapes.rbegin(); shape != m_shapes.rend(); ++shape) {
        // A fully transparent fill skips drawing the areas.
        if (shape->filled && shape->fill.color().alpha() > 0) {
            // The line covers the area's upper edge, so the fill needs no smoothing.
            painter->setRenderHint(QPainter::Antialiasing, false);
            painter->setPen(Qt::NoPen);
            painter->setBrush(shape->fill);
            for (const QPolygonF& area : shape->areas)
                painter->drawPolygon(area);
            painter->setRenderHint(QPainter::Antialiasing, true);
        }
        painter->setPen(shape->pen);
        painter->drawLines(shape->line.data(), static_cast<int>(shape->line.size()));
        // Subtracting half the sprite's logical size centres the sprite on each point.
        const QSizeF half = shape->point.deviceIndependentSize() / 2;
        for (const QPointF& point : shape->points)
            painter->drawPixmap(point - QPointF(half.width(), half.height()), shape->point);
    }
}

} // namespace vantorel
