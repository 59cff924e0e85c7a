#pragma once

#include "ui/results/charts/ChartCanvas.h"

#include <QMetaObject>
#include <QPointer>

#include <utility>
#include <vector>

namespace vantorel {

// A chart canvas without a charting library, for when that library cannot be loaded: the
// plot area lies inside the margins, and no axis lines are drawn.
class PlainChartCanvas final : public ChartCanvas {
public:
    explicit PlainChartCanvas(QWidget* parent);
    ~PlainChartCanvas() override;

    QGraphicsView* view() const override;
    QGraphicsWidget* chart() const override;
    QRectF plotArea() const override;
    QMargins margins() const override;
    void setMargins(const QMargins& margins) override;
    // The plot follows the margins as they are set.
    void layOut() override {}
    void setAxesVisible(bool) override {}
    void setValueRange(double, double, double) override {}
    void setYearRange(double, double) override {}
    void onPlotAreaChanged(QObject* context, std::function<void()> changed) override;

private:
    void placePlot();

    QGraphicsView* m_view;
    QGraphicsWidget* m_chart;
    QMargins m_margins;
    QRectF m_plot;
    QMetaObject::Connection m_placing;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> m_plotChanged;
};

} // namespace vantorel
