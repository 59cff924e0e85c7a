#include "ui/results/charts/BaseLineChart.h"

#include "localisation/AxisTickLabel.h"
#include "localisation/Formatting.h"
#include "state/CalculatorStore.h"
#include "ui/results/charts/ChartAxesItem.h"
#include "ui/results/charts/ChartBandItem.h"
#include "ui/results/charts/ChartCanvasLibrary.h"
#include "ui/results/charts/ChartHoverItem.h"
#include "ui/results/charts/ChartLegendItem.h"
#include "ui/results/charts/ChartPlotItem.h"
#include "ui/results/charts/ChartTooltipItem.h"
#include "ui/style/Metrics.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCursor>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGraphicsWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vantorel {

namespace {

const QColor GridColour(0, 0, 0, 25);
// Room at the sides of the chart at the least, for the points on the plot's edges.
constexpr int SideMargin = 6;
// Pixels between two x labels at the least.
constexpr double XLabelGap = 12;
// Pixels per y tick at the least.
constexpr double YTickSpacing = 28;
constexpr int MaxYTicks = 11;
// Until the chart is laid out, the plot is assumed this tall.
constexpr double FirstPlotHeight = 250;
// The pointer counts as over the plot this far outside it, for the points on its edges.
constexpr double HoverReach = 6;

enum Layer { AxesLayer = 100, BandLayer, PlotLayer, HoverLayer, LegendLayer, TooltipLayer };

// To assistive technology the chart is a chart, named after its card's heading.
QAccessibleInterface* chartAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("vantorel::BaseLineChart") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Chart);
    return nullptr;
}

} // namespace

BaseLineChart::BaseLineChart(const CalculatorStore& calculator, QWidget* parent)
    : BaseLineChart(
          calculator, [](QWidget* chart) { return ChartCanvasLibrary::create(chart, GridColour); },
          parent)
{}

BaseLineChart::BaseLineChart(const CalculatorStore& calculator, const CanvasMaker& makeCanvas,
                             QWidget* parent)
    : QWidget(parent)
    , m_calculator(calculator)
    , m_canvas(makeCanvas(this))
    , m_view(m_canvas->view())
    , m_chart(m_canvas->chart())
{
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(chartAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    setFixedHeight(rem(20));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    m_view->setObjectName(QStringLiteral("lineChartView"));
    m_view->setFrameShape(QFrame::NoFrame);
    // The chart itself takes the keys; the view inside it is no second stop for Tab.
    m_view->setFocusPolicy(Qt::NoFocus);
    // The graphics view makes its viewport focusable: to a screen reader a nameless stop.
    m_view->viewport()->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::StrongFocus);
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setBackgroundBrush(Qt::white);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The pointer's moves hover the chart; no item of the scene needs them.
    m_view->viewport()->setMouseTracking(true);
    m_view->viewport()->installEventFilter(this);
    // A dozen items that change at every configuration: an index of them costs more than it
    // saves, and one rectangle around the changes repaints faster than their exact region.
    m_view->scene()->setItemIndexMethod(QGraphicsScene::NoIndex);
    m_view->setViewportUpdateMode(QGraphicsView::BoundingRectViewportUpdate);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    m_bands = new ChartBandItem(m_chart);
    m_bands->setZValue(BandLayer);
    m_plot = new ChartPlotItem(m_chart);
    m_plot->setZValue(PlotLayer);
    m_axes = new ChartAxesItem(m_chart);
    m_axes->setZValue(AxesLayer);
    m_hover = new ChartHoverItem(m_chart);
    m_hover->setZValue(HoverLayer);
    m_legend = new ChartLegendItem(m_chart);
    m_legend->setZValue(LegendLayer);
    m_tooltip = new ChartTooltipItem(m_chart);
    m_tooltip->setZValue(TooltipLayer);
    m_tooltip->hide();
    applyMargins();

    m_canvas->onPlotAreaChanged(this, [this] {
        placeContent();
        // A lower plot may fit fewer value ticks; the axis changes after the layout pass.
        if (m_config && !m_refitPending && maxYTicks() < static_cast<int>(m_ticks.values.size())) {
            m_refitPending = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_refitPending = false;
                    updateAxes();
                    applyMargins();
                    placeContent();
                },
                Qt::QueuedConnection);
        }
    });
    connect(m_chart, &QGraphicsWidget::geometryChanged, this, &BaseLineChart::relayoutLegend);
    connect(&m_calculator, &CalculatorStore::currencyChanged, this, &BaseLineChart::refreshTooltip);
}

BaseLineChart::~BaseLineChart() = default;

QGraphicsWidget* BaseLineChart::chart() const
{
    return m_chart;
}

QGraphicsView* BaseLineChart::chartView() const
{
    return m_view;
}

bool BaseLineChart::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            const QPoint position = static_cast<QMouseEvent*>(event)->position().toPoint();
            hoverAt(m_chart->mapFromScene(m_view->mapToScene(position)));
            return true;
        }
        if (event->type() == QEvent::Leave)
            clearHover();
    }
    return QWidget::eventFilter(watched, event);
}

void BaseLineChart::setConfig(std::optional<ChartConfig> config)
{
    clearHover();
    m_config = std::move(config);

    std::vector<ChartLegendItem::Entry> entries;
    if (m_config) {
        for (const ChartLegendEntry& entry : legendEntries(*m_config))
            entries.push_back({entry.label, entry.lineColour, entry.fillColour});
    }
    m_legendHeight = std::ceil(m_legend->setEntries(std::move(entries), m_chart->size().width()));

    updateAxes();
    // New margins move the plot: lay the chart out now, so the content is placed and
    // painted once, for the new plot.
    const int placements = m_placements;
    if (applyMargins())
        m_canvas->layOut();
    if (m_placements == placements)
        placeContent();
    hoverAtCursor();
    Q_EMIT configReplaced();
}

QStringList BaseLineChart::visibleXLabels() const
{
    QStringList labels;
    for (const ChartAxesItem::Label& label : m_axes->xLabels())
        labels.append(label.text);
    return labels;
}

QStringList BaseLineChart::yLabels() const
{
    QStringList labels;
    for (const ChartAxesItem::Label& label : m_axes->valueLabels())
        labels.append(label.text);
    return labels;
}

bool BaseLineChart::tooltipVisible() const
{
    return m_tooltip->isVisible();
}

QStringList BaseLineChart::tooltipText() const
{
    if (!m_tooltip->isVisible())
        return {};
    QStringList text{m_tooltip->title()};
    for (const ChartTooltipItem::Line& line : m_tooltip->lines())
        text.append(line.text);
    return text;
}

QStringList BaseLineChart::legendLabels() const
{
    QStringList labels;
    for (const ChartLegendItem::Entry& entry : m_legend->entries())
        labels.append(entry.label);
    return labels;
}

void BaseLineChart::hoverAt(const QPointF& chartPosition)
{
    const QRectF reach = m_frame.plot.adjusted(-HoverReach, -HoverReach, HoverReach, HoverReach);
    if (!m_config || m_frame.count == 0 || !reach.contains(chartPosition)) {
        clearHover();
        return;
    }
    m_keyboardHover = false;
    hoverIndex(
        nearestIndex(chartPosition.x(), m_frame.plot.left(), m_frame.plot.right(), m_frame.count));
}

void BaseLineChart::hoverIndex(int index)
{
    if (index == m_hovered)
        return;
    m_hovered = index;
    m_hover->setHovered(&*m_config, m_frame, index);
    refreshTooltip();
}

void BaseLineChart::clearHover()
{
    m_keyboardHover = false;
    if (m_hovered < 0)
        return;
    m_hovered = -1;
    m_hover->setHovered(nullptr, m_frame, -1);
    m_tooltip->hide();
    setAccessibleDescription(QString());
}

void BaseLineChart::keyPressEvent(QKeyEvent* event)
{
    const int count = m_config ? m_frame.count : 0;
    if (count == 0 || event->modifiers() != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    int index = -1;
    switch (event->key()) {
    case Qt::Key_Right:
        index = m_hovered < 0 ? 0 : std::min(m_hovered + 1, count - 1);
        break;
    case Qt::Key_Left:
        index = m_hovered < 0 ? count - 1 : std::max(m_hovered - 1, 0);
        break;
    case Qt::Key_Home:
        index = 0;
        break;
    case Qt::Key_End:
        index = count - 1;
        break;
    case Qt::Key_Escape:
        if (m_hovered < 0) {
            QWidget::keyPressEvent(event);
            return;
        }
        clearHover();
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    hoverIndex(index);
    m_keyboardHover = true;
    event->accept();
}

void BaseLineChart::focusOutEvent(QFocusEvent* event)
{
    if (m_keyboardHover)
        clearHover();
    QWidget::focusOutEvent(event);
}

void BaseLineChart::refreshTooltip()
{
    if (!m_config || m_hovered < 0)
        return;
    const QString& currency = m_calculator.currency();
    std::vector<ChartTooltipItem::Line> lines;
    double sum = 0;
    int plotted = 0;
    const auto valueAt = [this](const ChartDataset& dataset) {
        return m_hovered < static_cast<int>(dataset.data.size())
                   ? dataset.data[m_hovered]
                   : std::numeric_limits<double>::quiet_NaN();
    };
    const auto list = [&](const ChartDataset& dataset, double value) {
        QString text = dataset.label;
        if (!std::isnan(value)) {
            text += QStringLiteral(": ");
            // A compared plan's figures are in its own currency.
            text += formatCurrency(value, dataset.currency.isEmpty() ? currency : dataset.currency);
        }
        lines.push_back({std::move(text), dataset.lineColour, dataset.fillColour});
    };
    for (const ChartDataset& dataset : m_config->datasets) {
        const double value = valueAt(dataset);
        if (dataset.inTooltip)
            list(dataset, value);
        if (m_frame.plots(value)) {
            sum += m_frame.yFor(value);
            ++plotted;
        }
    }
    for (const ChartDataset& dataset : m_config->tooltipExtras) {
        // A row the range has no figure for is left out rather than listed empty.
        if (const double value = valueAt(dataset); std::isfinite(value))
            list(dataset, value);
    }
    // Beside the hovered position, level with the average of its points, and within the
    // plot's height where it fits, so it covers neither the legend nor the x labels.
    const QPointF anchor(m_frame.xFor(m_hovered),
                         plotted > 0 ? sum / plotted : m_frame.plot.center().y());
    const QRectF area(QPointF(0, m_frame.plot.top()),
                      QPointF(m_chart->size().width(), m_frame.plot.bottom()));
    const QString& title = m_hovered < static_cast<int>(m_config->xLabels.size())
                               ? m_config->xLabels[m_hovered]
                               : QString();
    QStringList spoken{title};
    for (const ChartTooltipItem::Line& line : lines)
        spoken.append(line.text);
    m_tooltip->setContent(title, std::move(lines), anchor, area);
    m_tooltip->show();
    // What the tooltip shows, for a screen reader: the year, then each value.
    setAccessibleDescription(spoken.join(QStringLiteral(", ")));
}

void BaseLineChart::hoverAtCursor()
{
    // After a rebuild under a resting pointer, the hover shows the new configuration at once.
    if (!m_config || !m_view->underMouse())
        return;
    const QPoint position = m_view->mapFromGlobal(QCursor::pos());
    hoverAt(m_chart->mapFromScene(m_view->mapToScene(position)));
}

int BaseLineChart::maxYTicks() const
{
    double height = m_canvas->plotArea().height();
    if (height <= 0)
        height = FirstPlotHeight;
    return std::clamp(static_cast<int>(height / YTickSpacing) + 1, 2, MaxYTicks);
}

int BaseLineChart::xLabelStep(double plotWidth) const
{
    if (!m_config)
        return 1;
    const QFontMetricsF metrics(m_axes->font());
    double widest = 0;
    // The labels differ only in their number; the last ones are the widest.
    const auto& labels = m_config->xLabels;
    const std::size_t from = labels.size() > 3 ? labels.size() - 3 : 0;
    for (std::size_t index = from; index < labels.size(); ++index)
        widest = std::max(widest, metrics.horizontalAdvance(labels[index]));
    return labelStep(static_cast<int>(labels.size()), plotWidth, widest, XLabelGap);
}

void BaseLineChart::updateAxes()
{
    m_ticks = AxisTicks{};
    m_canvas->setAxesVisible(m_config.has_value());
    if (!m_config)
        return;

    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    const auto include = [&](const std::vector<double>& values) {
        for (double value : values) {
            if (std::isfinite(value)) {
                low = std::min(low, value);
                high = std::max(high, value);
            }
        }
    };
    for (const ChartDataset& dataset : m_config->datasets)
        include(dataset.data);
    // The bands are part of the picture: their upper ends set the axis as the lines do.
    for (const ChartBand& band : m_config->bands) {
        include(band.lower);
        include(band.upper);
    }
    m_ticks = valueAxisTicks(low, high, maxYTicks());
    const auto& values = m_ticks.values;
    m_canvas->setValueRange(m_ticks.min, m_ticks.max,
                            values.size() > 1 ? values[1] - values[0] : m_ticks.max - m_ticks.min);

    // A single year sits in the middle of the plot.
    const int count = static_cast<int>(m_config->xLabels.size());
    if (count <= 1)
        m_canvas->setYearRange(-1, 1);
    else
        m_canvas->setYearRange(0, count - 1);
}

void BaseLineChart::relayoutLegend()
{
    m_legendHeight = std::ceil(m_legend->relayout(m_chart->size().width()));
    applyMargins();
}

bool BaseLineChart::applyMargins()
{
    // The value labels stand left of the plot, the x labels below it; the first and last x
    // labels are centred on the ends of the plot, so the sides keep room for their halves.
    const QFontMetricsF metrics(m_axes->font());
    double valueLabels = 0;
    for (double value : m_ticks.values)
        valueLabels = std::max(valueLabels, metrics.horizontalAdvance(axisTickLabel(value)));
    double firstHalf = 0;
    double lastHalf = 0;
    if (m_config && m_config->xLabels.size() > 1) {
        firstHalf = metrics.horizontalAdvance(m_config->xLabels.front()) / 2;
        lastHalf = metrics.horizontalAdvance(m_config->xLabels.back()) / 2;
    }
    const int left = static_cast<int>(
        std::ceil(std::max({double(SideMargin), valueLabels + ChartAxesItem::Gap, firstHalf})));
    const int right = static_cast<int>(std::ceil(std::max(double(SideMargin), lastHalf + 1)));
    const int bottom = static_cast<int>(std::ceil(metrics.height() + ChartAxesItem::Gap / 2));
    const QMargins margins(left, static_cast<int>(m_legendHeight), right, bottom);
    if (m_canvas->margins() == margins)
        return false;
    m_canvas->setMargins(margins);
    return true;
}

void BaseLineChart::placeContent()
{
    ++m_placements;
    ChartFrame frame;
    std::vector<ChartAxesItem::Label> valueLabels;
    std::vector<ChartAxesItem::Label> xLabels;
    if (m_config) {
        frame.plot = m_canvas->plotArea();
        frame.count = static_cast<int>(m_config->xLabels.size());
        frame.yMin = m_ticks.min;
        frame.yMax = m_ticks.max;
        for (double value : m_ticks.values)
            valueLabels.push_back({axisTickLabel(value), frame.yFor(value)});
        // Labels that do not fit side by side are skipped evenly, from the first on.
        const int step = xLabelStep(frame.plot.width());
        for (int index = 0; index < frame.count; index += step)
            xLabels.push_back(
                {m_config->xLabels[static_cast<std::size_t>(index)], frame.xFor(index)});
    }
    m_frame = frame;
    m_axes->setLabels(std::move(valueLabels), std::move(xLabels), frame.plot);
    static const std::vector<ChartBand> noBands;
    m_bands->setBands(m_config ? m_config->bands : noBands, m_frame);
    m_plot->setContent(m_config ? &*m_config : nullptr, m_frame);
    if (m_hovered >= 0) {
        m_hover->setHovered(&*m_config, m_frame, m_hovered);
        refreshTooltip();
    }
}

} // namespace vantorel
