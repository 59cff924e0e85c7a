/*
 * Implements the chart canvas over a QChart shown in a QChartView. Two hidden value axes carry the
 * value and year ranges and draw the axis lines once shown. The exported C function builds this
 * canvas from a dynamically loaded library, and the static_assert checks at compile time that its
 * signature matches ChartCanvasFactory.
 */
#include "ui/results/charts/canvas/QtChartsCanvas.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QValueAxis>

#include <type_traits>

namespace vantorel {

namespace {

// The axes hold the ranges and draw the axis lines; the value grid and the labels are the
// line chart's, as a tick of theirs costs a rich text label even when labels are hidden.
QValueAxis* rangeAxis(QChart* chart, const char* name, const QColor& colour)
{
    auto* axis = new QValueAxis(chart);
    axis->setObjectName(QString::fromLatin1(name));
    axis->setLabelsVisible(false);
    axis->setTitleVisible(false);
    axis->setLinePen(QPen(colour, 1));
    axis->setGridLineVisible(false);
    axis->setMinorGridLineVisible(false);
    // Two ticks are only the ends of the range.
    axis->setTickCount(2);
    axis->setShadesVisible(false);
    // The axes stay hidden until setAxesVisible shows them.
    axis->setVisible(false);
    return axis;
}

} // namespace

QtChartsCanvas::QtChartsCanvas(QWidget* parent, const QColor& axisColour)
    : m_chart(new QChart)
{
    m_chart->legend()->hide();
    m_chart->setAnimationOptions(QChart::NoAnimation);
    m_chart->setBackgroundVisible(false);
    m_chart->setBackgroundRoundness(0);
    // Zero layout margins leave setMargins as the only space between the chart's edge and its plot
    // area.
    m_chart->layout()->setContentsMargins(0, 0, 0, 0);
    m_view = new QChartView(m_chart, parent);
    m_yAxis = rangeAxis(m_chart, "valueAxis", axisColour);
    m_xAxis = rangeAxis(m_chart, "yearAxis", axisColour);
    m_chart->addAxis(m_yAxis, Qt::AlignLeft);
    m_chart->addAxis(m_xAxis, Qt::AlignBottom);
}

QGraphicsView* QtChartsCanvas::view() const
{
    return m_view;
}

QGraphicsWidget* QtChartsCanvas::chart() const
{
    return m_chart;
}

QRectF QtChartsCanvas::plotArea() const
{
    return m_chart->plotArea();
}

QMargins QtChartsCanvas::margins() const
{
    return m_chart->margins();
}

void QtChartsCanvas::setMargins(const QMargins& margins)
{
    m_chart->setMargins(margins);
}

void QtChartsCanvas::layOut()
{
    // Activating the layout applies pending geometry at once, so plotArea reflects the latest
    // margins and size.
    m_chart->layout()->activate();
}

void QtChartsCanvas::setAxesVisible(bool visible)
{
    m_xAxis->setVisible(visible);
    m_yAxis->setVisible(visible);
}

void QtChartsCanvas::setValueRange(double min, double max, double interval)
{
    m_yAxis->setRange(min, max);
    // Anchoring at min makes the ticks fall at min, min + interval and so on. For example, with
    // min 0 and interval 50000, they fall at 0, 50000 and 100000.
    m_yAxis->setTickAnchor(min);
    m_yAxis->setTickInterval(interval);
}

void QtChartsCanvas::setYearRange(double min, double max)
{
    m_xAxis->setRange(min, max);
}

void QtChartsCanvas::onPlotAreaChanged(QObject* context, std::function<void()> changed)
{
    // Qt drops this connection when context is destroyed, so the callback never runs after its
    // context is gone.
    QObject::connect(m_chart, &QChart::plotAreaChanged, context, std::move(changed));
}

} // namespace vantorel

extern "C" Q_DECL_EXPORT vantorel::ChartCanvas* vantorelCreateChartCanvas(QWidget* parent,
                                                                          const QColor& axisColour)
{
    return new vantorel::QtChartsCanvas(parent, axisColour);
}

static_assert(std::is_same_v<decltype(&vantorelCreateChartCanvas), vantorel::ChartCanvasFactory>);
