#pragma once

#include "ui/results/charts/BaseLineChart.h"

#include <QCoreApplication>
#include <QGraphicsView>
#include <QGraphicsWidget>
#include <QTest>

namespace vantorel::test {

// Lets the chart lay itself out and paint.
inline void settle()
{
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
}

// Where the point of index lands on the chart view's viewport, at a height within the plot
// given as a fraction from its top.
inline QPoint viewportPosition(const BaseLineChart& chart, int index, double height = 0.5)
{
    const ChartFrame& frame = chart.frame();
    const QPointF inChart(frame.xFor(index), frame.plot.top() + height * frame.plot.height());
    return chart.chartView()->mapFromScene(chart.chart()->mapToScene(inChart));
}

// Moves the pointer over the chart as a user would.
inline void pointAt(BaseLineChart& chart, const QPoint& position)
{
    QTest::mouseMove(chart.chartView()->viewport(), position);
    QCoreApplication::processEvents();
}

inline void pointAtIndex(BaseLineChart& chart, int index, double height = 0.5)
{
    pointAt(chart, viewportPosition(chart, index, height));
}

} // namespace vantorel::test
