#pragma once

#include "report/ChartConfig.h"
#include "report/ChartGeometry.h"
#include "ui/results/charts/ChartFrame.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QGraphicsView;
class QGraphicsWidget;

namespace vantorel {

class CalculatorStore;
class ChartAxesItem;
class ChartCanvas;
class ChartBandItem;
class ChartHoverItem;
class ChartLegendItem;
class ChartPlotItem;
class ChartTooltipItem;

// A box as wide as its parent and 20rem tall holding one line chart drawn from a
// configuration. Qt Charts, through the chart canvas, lays out the plot area, holds the axis
// ranges and draws the axis lines; the curves, value grid, tick labels, legend, hover and tooltip
// are items of our own. Each new configuration replaces all that the previous one showed (curves,
// labels, legend, axis ranges, hover and tooltip); the chart and its two axes are kept, because
// creating them costs far more than a repaint.
//
// The chart takes the keyboard focus: Left and Right move the hovered year, Home and End go to
// the first and last, Esc ends the hover; the tooltip shows the year and the accessible
// description says its values, so that a screen reader reads them in the UI language.
class BaseLineChart : public QWidget {
    Q_OBJECT

public:
    // Tooltips write amounts in the calculator's currency as it is when they are shown.
    explicit BaseLineChart(const CalculatorStore& calculator, QWidget* parent = nullptr);
    // On a canvas of the caller's making, given the chart to place its view in.
    using CanvasMaker = std::function<std::unique_ptr<ChartCanvas>(QWidget* chart)>;
    BaseLineChart(const CalculatorStore& calculator, const CanvasMaker& makeCanvas,
                  QWidget* parent = nullptr);
    ~BaseLineChart() override;

    void setConfig(std::optional<ChartConfig> config);
    const std::optional<ChartConfig>& config() const { return m_config; }

    // What is on screen, for tests and benchmarks.
    QGraphicsWidget* chart() const;
    QGraphicsView* chartView() const;
    const ChartBandItem* bandItem() const { return m_bands; }
    const ChartAxesItem* axesItem() const { return m_axes; }
    const ChartFrame& frame() const { return m_frame; }
    const AxisTicks& yTicks() const { return m_ticks; }
    // The x labels under the axis (the skipped ones left out) and the value labels, bottom
    // to top.
    QStringList visibleXLabels() const;
    QStringList yLabels() const;
    int hoveredIndex() const { return m_hovered; }
    bool tooltipVisible() const;
    // The tooltip as text: its title, then one line per dataset.
    QStringList tooltipText() const;
    // The legend's labels in order.
    QStringList legendLabels() const;

Q_SIGNALS:
    // A configuration, or none, replaced the previous one on screen.
    void configReplaced();

public:
    // Hovers the position in the chart's coordinates; outside the plot the hover ends.
    void hoverAt(const QPointF& chartPosition);
    void clearHover();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void updateAxes();
    void relayoutLegend();
    // Whether the margins changed.
    bool applyMargins();
    void placeContent();
    void hoverIndex(int index);
    void refreshTooltip();
    void hoverAtCursor();
    int maxYTicks() const;
    int xLabelStep(double plotWidth) const;

    const CalculatorStore& m_calculator;
    std::unique_ptr<ChartCanvas> m_canvas;
    QGraphicsView* m_view;
    QGraphicsWidget* m_chart;
    ChartBandItem* m_bands;
    ChartPlotItem* m_plot;
    ChartAxesItem* m_axes;
    ChartHoverItem* m_hover;
    ChartTooltipItem* m_tooltip;
    ChartLegendItem* m_legend;

    std::optional<ChartConfig> m_config;
    AxisTicks m_ticks;
    ChartFrame m_frame;
    int m_hovered = -1;
    // The hover was set from the keyboard: it ends when the focus leaves.
    bool m_keyboardHover = false;
    double m_legendHeight = 0;
    bool m_refitPending = false;
    int m_placements = 0;
};

} // namespace vantorel
