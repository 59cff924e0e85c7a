#pragma once

#include "report/ChartConfig.h"
#include "report/ChartGeometry.h"
#include "ui/results/ChartFrame.h"

#include <QChart>
#include <QFont>
#include <QWidget>

#include <optional>

class QCategoryAxis;
class QChartView;

namespace vantorel {

class CalculatorStore;
class ChartHoverItem;
class ChartLegendItem;
class ChartPlotItem;
class ChartTooltipItem;

// A box as wide as its parent and 20rem tall holding one line chart drawn from a
// configuration. Qt Charts lays out the axes, their labels and grid; the curves, legend,
// hover and tooltip are drawn by items of our own over the chart's plot area. A new
// configuration replaces everything the previous one put into the chart (axes, labels,
// curves, legend, hover and tooltip), so nothing of it stays on screen.
class BaseLineChart : public QWidget {
    Q_OBJECT

public:
    // Tooltips write amounts in the calculator's currency as it is when they are shown.
    explicit BaseLineChart(const CalculatorStore& calculator, QWidget* parent = nullptr);
    ~BaseLineChart() override;

    void setConfig(std::optional<ChartConfig> config);
    const std::optional<ChartConfig>& config() const { return m_config; }

    // What is on screen, for tests and benchmarks.
    QChart* chart() const { return m_chart; }
    QChartView* chartView() const { return m_view; }
    const ChartFrame& frame() const { return m_frame; }
    const AxisTicks& yTicks() const { return m_ticks; }
    // The x labels shown under the axis (the skipped ones left out).
    QStringList visibleXLabels() const;
    // The y axis labels, bottom to top.
    QStringList yLabels() const;
    int hoveredIndex() const { return m_hovered; }
    bool tooltipVisible() const;
    // The tooltip as text: its title, then one line per dataset.
    QStringList tooltipText() const;
    // The legend's labels in order.
    QStringList legendLabels() const;

    // Hovers the position in the chart's coordinates; outside the plot the hover ends.
    void hoverAt(const QPointF& chartPosition);
    void clearHover();

private:
    void rebuildAxes();
    void rebuildXAxis();
    void fitAxes();
    void relayoutLegend();
    void applyMargins();
    void placeContent();
    void refreshTooltip();
    void hoverAtCursor();
    int maxYTicks() const;
    int xLabelStep() const;

    const CalculatorStore& m_calculator;
    QChartView* m_view;
    QChart* m_chart;
    ChartPlotItem* m_plot;
    ChartHoverItem* m_hover;
    ChartTooltipItem* m_tooltip;
    ChartLegendItem* m_legend;
    QCategoryAxis* m_xAxis = nullptr;
    QCategoryAxis* m_yAxis = nullptr;
    QFont m_font;

    std::optional<ChartConfig> m_config;
    AxisTicks m_ticks;
    ChartFrame m_frame;
    int m_xStep = 1;
    int m_hovered = -1;
    double m_legendHeight = 0;
    bool m_axesPending = false;
};

} // namespace vantorel
