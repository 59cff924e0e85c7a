/*
 * Implements the chart canvas with a plain QGraphicsWidget in its own scene and view.
 * PlainChartView keeps the scene rect and the chart the size of the view. The chart's
 * geometryChanged signal calls placePlot, which sets the plot area to the chart's rect minus the
 * margins. Registered callbacks run only when that rectangle actually changes.
 */
#include "ui/results/charts/PlainChartCanvas.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGraphicsWidget>
#include <QResizeEvent>

namespace vantorel {

namespace {

// Keeps the chart as large as the view, as a chart view does.
class PlainChartView : public QGraphicsView {
public:
    PlainChartView(QGraphicsWidget* chart, QWidget* parent)
        : QGraphicsView(new QGraphicsScene, parent)
        , m_chart(chart)
    {
        // The scene is parented to the view, so it is deleted with the view.
        scene()->setParent(this);
        scene()->addItem(chart);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QGraphicsView::resizeEvent(event);
        const QRectF area(QPointF(0, 0), event->size());
        scene()->setSceneRect(area);
        m_chart->resize(area.size());
    }

private:
    QGraphicsWidget* m_chart;
};

} // namespace

PlainChartCanvas::PlainChartCanvas(QWidget* parent)
    : m_chart(new QGraphicsWidget)
{
    m_view = new PlainChartView(m_chart, parent);
    // The connection is stored so the destructor can cut it, because the lambda captures this
    // while the chart may outlive the canvas.
    m_placing = QObject::connect(m_chart, &QGraphicsWidget::geometryChanged, m_chart,
                                 [this] { placePlot(); });
}

// The view, and the chart in it, belong to the parent and may outlive the canvas.
PlainChartCanvas::~PlainChartCanvas()
{
    QObject::disconnect(m_placing);
}

QGraphicsView* PlainChartCanvas::view() const
{
    return m_view;
}

QGraphicsWidget* PlainChartCanvas::chart() const
{
    return m_chart;
}

QRectF PlainChartCanvas::plotArea() const
{
    return m_plot;
}

QMargins PlainChartCanvas::margins() const
{
    return m_margins;
}

void PlainChartCanvas::setMargins(const QMargins& margins)
{
    m_margins = margins;
    placePlot();
}

void PlainChartCanvas::onPlotAreaChanged(QObject* context, std::function<void()> changed)
{
    // Callbacks are never removed. Once a context is destroyed, its QPointer reads null and
    // placePlot skips that callback.
    m_plotChanged.emplace_back(context, std::move(changed));
}

void PlainChartCanvas::placePlot()
{
    // For example, a 400 × 300 chart with margins of 10, 20, 10 and 30 (left, top, right, bottom)
    // gives a plot of (10, 20, 380, 250).
    const QRectF plot =
        QRectF(QPointF(0, 0), m_chart->size()).marginsRemoved(m_margins.toMarginsF());
    if (plot == m_plot)
        return;
    m_plot = plot;
    for (const auto& [context, changed] : m_plotChanged) {
        if (context)
            changed();
    }
}

} // namespace vantorel
