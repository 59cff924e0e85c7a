#pragma once

#include "ui/results/charts/ChartCanvas.h"

class QChart;
class QChartView;
class QValueAxis;

namespace vantorel {

// The chart canvas on Qt Charts. It lives in a library of its own, loaded when the first
// chart is built: Qt Charts and the OpenGL libraries it pulls in would otherwise be loaded and
// bound before the window could first appear, which none of its views needs.
class QtChartsCanvas final : public ChartCanvas {
public:
    QtChartsCanvas(QWidget* parent, const QColor& axisColour);

    QGraphicsView* view() const override;
    QGraphicsWidget* chart() const override;
    QRectF plotArea() const override;
    QMargins margins() const override;
    void setMargins(const QMargins& margins) override;
    void layOut() override;
    void setAxesVisible(bool visible) override;
    void setValueRange(double min, double max, double interval) override;
    void setYearRange(double min, double max) override;
    void onPlotAreaChanged(QObject* context, std::function<void()> changed) override;

private:
    QChart* m_chart;
    QChartView* m_view;
    QValueAxis* m_xAxis;
    QValueAxis* m_yAxis;
};

} // namespace vantorel
