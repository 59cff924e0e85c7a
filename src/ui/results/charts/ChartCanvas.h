#pragma once

#include <QMargins>
#include <QRectF>

#include <functional>

class QColor;
class QGraphicsView;
class QGraphicsWidget;
class QObject;
class QWidget;

namespace vantorel {

// What a line chart takes from its charting library: a graphics view that shows a chart,
// which lays the plot area out inside its margins, and two axes that hold the ranges and
// draw the axis lines. The line chart's own items are children of chart().
class ChartCanvas {
public:
    ChartCanvas() = default;
    virtual ~ChartCanvas() = default;
    ChartCanvas(const ChartCanvas&) = delete;
    ChartCanvas& operator=(const ChartCanvas&) = delete;

    // Both belong to the parent the canvas was made for.
    virtual QGraphicsView* view() const = 0;
    virtual QGraphicsWidget* chart() const = 0;

    virtual QRectF plotArea() const = 0;
    virtual QMargins margins() const = 0;
    virtual void setMargins(const QMargins& margins) = 0;
    // Places the plot area for the margins now rather than in the next layout pass.
    virtual void layOut() = 0;
    // The axis lines, hidden while the chart shows nothing.
    virtual void setAxesVisible(bool visible) = 0;
    // Ticks every interval from min on.
    virtual void setValueRange(double min, double max, double interval) = 0;
    virtual void setYearRange(double min, double max) = 0;
    // changed runs, while context lives, each time the plot area moves or changes size.
    virtual void onPlotAreaChanged(QObject* context, std::function<void()> changed) = 0;
};

// The entry point of the library that draws charts with Qt Charts.
using ChartCanvasFactory = ChartCanvas* (*)(QWidget* parent, const QColor& axisColour);
inline constexpr char ChartCanvasFactoryName[] = "vantorelCreateChartCanvas";

} // namespace vantorel
