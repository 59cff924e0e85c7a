/*
 * Shows one line chart in a QChartView, where Qt Charts draws only the category axes and their
 * grid, while four items stacked on the chart draw the curves, hover marker, legend and tooltip.
 * setConfig drops the hover and fills the legend. It then rebuilds both axes from the data's
 * range, sets the margins and stores the plot area with the y range in m_frame, which the plot,
 * hover and tooltip all read. When the plot area later changes, the frame is refreshed at once,
 * and fitAxes runs after the chart's layout if fewer y ticks fit or the x label step differs.
 * Pointer moves reach hoverAt through the view, which picks the nearest data index.
 */
#include "ui/results/BaseLineChart.h"

#include "localisation/Formatting.h"
#include "state/CalculatorStore.h"
#include "ui/Metrics.h"
#include "ui/results/ChartHoverItem.h"
#include "ui/results/ChartLegendItem.h"
#include "ui/results/ChartPlotItem.h"
#include "ui/results/ChartTooltipItem.h"

#include <QCategoryAxis>
#include <QChartView>
#include <QCursor>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vantorel {

namespace {

const QColor TickColour(0x66, 0x66, 0x66);
const QColor GridColour(0, 0, 0, 25);
// Space for the points and the first and last x labels at the sides of the plot.
constexpr int SideMargin = 4;
// Pixels between two x labels at the least.
constexpr double XLabelGap = 12;
// Pixels per y tick at the least.
constexpr double YTickSpacing = 28;
constexpr int MaxYTicks = 11;
// The pointer counts as over the plot this far outside it, for the points on its edges.
constexpr double HoverReach = 6;

// Stacking order from the bottom: curves, hover marker, legend, tooltip.
enum Layer { PlotLayer = 100, HoverLayer, LegendLayer, TooltipLayer };

// The chart view passes the pointer's moves to its chart; no item of the scene needs them.
class HoverChartView : public QChartView {
public:
    HoverChartView(QChart* chart, BaseLineChart& owner, QWidget* parent)
        : QChartView(chart, parent)
        , m_owner(owner)
    {
        // Without tracking, moves arrive only while a button is held.
        setMouseTracking(true);
    }

protected:
    void mouseMoveEvent(QMouseEvent* event) override
    {
        // View to scene to chart coordinates, the ones plotArea is given in.
        m_owner.hoverAt(chart()->mapFromScene(mapToScene(event->position().toPoint())));
    }
    void leaveEvent(QEvent* event) override
    {
        m_owner.clearHover();
        QChartView::leaveEvent(event);
    }

private:
    BaseLineChart& m_owner;
};

} // namespace

BaseLineChart::BaseLineChart(const CalculatorStore& calculator, QWidget* parent)
    : QWidget(parent)
    , m_calculator(calculator)
    , m_chart(new QChart)
{
    setFixedHeight(rem(20));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_font.setPixelSize(12);

    m_chart->legend()->hide();
    m_chart->setAnimationOptions(QChart::NoAnimation);
    m_chart->setBackgroundVisible(false);
    m_chart->setBackgroundRoundness(0);
    m_chart->layout()->setContentsMargins(0, 0, 0, 0);
    // Only until applyMargins sets the legend's height and the x labels' overhang.
    m_chart->setMargins(QMargins(SideMargin, 0, SideMargin, 0));

    m_view = new HoverChartView(m_chart, *this, this);
    m_view->setObjectName(QStringLiteral("lineChartView"));
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setBackgroundBrush(Qt::white);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    m_plot = new ChartPlotItem(m_chart);
    m_plot->setZValue(PlotLayer);
    m_hover = new ChartHoverItem(m_chart);
    m_hover->setZValue(HoverLayer);
    m_legend = new ChartLegendItem(m_chart);
    m_legend->setZValue(LegendLayer);
    m_tooltip = new ChartTooltipItem(m_chart);
    m_tooltip->setZValue(TooltipLayer);
    m_tooltip->hide();

    // The y check fires only when fewer ticks fit than are shown, so a taller plot keeps its
    // ticks; m_axesPending keeps several changes before the queued call from queueing fitAxes more
    // than once.
    connect(m_chart, &QChart::plotAreaChanged, this, [this] {
        placeContent();
        // A new plot size may fit more or fewer labels on either axis. The axes are
        // replaced after the chart's layout pass, not inside it.
        if (m_config && !m_axesPending &&
            (maxYTicks() < static_cast<int>(m_ticks.values.size()) || xLabelStep() != m_xStep)) {
            m_axesPending = true;
            QMetaObject::invokeMethod(this, &BaseLineChart::fitAxes, Qt::QueuedConnection);
        }
    });
    connect(m_chart, &QGraphicsWidget::geometryChanged, this, &BaseLineChart::relayoutLegend);
    // A currency change rewrites the open tooltip's amounts.
    connect(&m_calculator, &CalculatorStore::currencyChanged, this, &BaseLineChart::refreshTooltip);
}

BaseLineChart::~BaseLineChart() = default;

void BaseLineChart::setConfig(std::optional<ChartConfig> config)
{
    // Cleared before the config is replaced, since the hover item is handed a pointer into
    // m_config.
    clearHover();
    m_config = std::move(config);

    std::vector<ChartLegendItem::Entry> entries;
    if (m_config) {
        for (const ChartDataset& dataset : m_config->datasets)
            entries.push_back({dataset.label, dataset.lineColour, dataset.fillColour});
    }
    m_legend->setEntries(std::move(entries), m_chart->size().width());
    relayoutLegend();

    // Order matters: the margins measure the new y tick labels, and placeContent reads the new
    // tick range into the frame.
    rebuildAxes();
    applyMargins();
    placeContent();
    // Last, so the resting pointer's hover is built against the final frame.
    hoverAtCursor();
}

QStringList BaseLineChart::visibleXLabels() const
{
    return m_xAxis ? m_xAxis->categoriesLabels() : QStringList();
}

QStringList BaseLineChart::yLabels() const
{
    return m_yAxis ? m_yAxis->categoriesLabels() : QStringList();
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
    // The reach adds HoverReach on every side: with the plot's left edge at 50, x = 45 still
    // hovers, so points on the edge can be picked.
    if (!m_config || m_frame.count == 0 || !reach.contains(chartPosition)) {
        clearHover();
        return;
    }
    const int index =
        nearestIndex(chartPosition.x(), m_frame.plot.left(), m_frame.plot.right(), m_frame.count);
    // Moves within the same index change nothing, so the tooltip is not rebuilt on every pixel.
    if (index == m_hovered)
        return;
    m_hovered = index;
    m_hover->setHovered(&*m_config, m_frame, index);
    refreshTooltip();
}

void BaseLineChart::clearHover()
{
    if (m_hovered < 0)
        return;
    m_hovered = -1;
    m_hover->setHovered(nullptr, m_frame, -1);
    m_tooltip->hide();
}

void BaseLineChart::refreshTooltip()
{
    if (!m_config || m_hovered < 0)
        return;
    const QString& currency = m_calculator.currency();
    std::vector<ChartTooltipItem::Line> lines;
    double sum = 0;
    int plotted = 0;
    for (const ChartDataset& dataset : m_config->datasets) {
        // A dataset shorter than the hovered index gives NaN, and its line shows the label with no
        // amount.
        const double value = m_hovered < static_cast<int>(dataset.data.size())
                                 ? dataset.data[m_hovered]
                                 : std::numeric_limits<double>::quiet_NaN();
        QString text = dataset.label;
        if (!std::isnan(value)) {
            text += QStringLiteral(": ");
            text += formatCurrency(value, currency);
        }
        // Only values the frame plots count toward the anchor: points at y 100 and 140 put it at
        // 120, and with none it sits at the plot's middle height.
        if (m_frame.plots(value)) {
            sum += m_frame.yFor(value);
            ++plotted;
        }
        lines.push_back({std::move(text), dataset.lineColour, dataset.fillColour});
    }
    // Beside the hovered position, level with the average of its points.
    const QPointF anchor(m_frame.xFor(m_hovered),
                         plotted > 0 ? sum / plotted : m_frame.plot.center().y());
    // Within the plot where it fits, so it covers neither the legend nor the axis labels.
    const QRectF area(QPointF(0, m_frame.plot.top()),
                      QPointF(m_chart->size().width(), m_frame.plot.bottom()));
    // A missing x label leaves the title empty.
    const QString& title = m_hovered < static_cast<int>(m_config->xLabels.size())
                               ? m_config->xLabels[m_hovered]
                               : QString();
    m_tooltip->setContent(title, std::move(lines), anchor, area);
    m_tooltip->show();
}

void BaseLineChart::hoverAtCursor()
{
    // After a rebuild under a resting pointer, the hover shows the new configuration at once.
    if (!m_config || !m_view->underMouse())
        return;
    // The cursor's global position is mapped the way a move event's is, through the view and the
    // scene.
    const QPoint position = m_view->mapFromGlobal(QCursor::pos());
    hoverAt(m_chart->mapFromScene(m_view->mapToScene(position)));
}

int BaseLineChart::maxYTicks() const
{
    const double height = m_chart->plotArea().height();
    if (height <= 0)
        return MaxYTicks;
    // One tick per 28 px plus one, kept between 2 and 11: a 200 px plot gives 200 / 28 = 7, so 8;
    // a zero or negative height uses the cap of 11.
    return std::clamp(static_cast<int>(height / YTickSpacing) + 1, 2, MaxYTicks);
}

int BaseLineChart::xLabelStep() const
{
    if (!m_config)
        return 1;
    const QFontMetricsF metrics(m_font);
    double widest = 0;
    // Labels differ only in their number; the last ones are the widest.
    const auto& labels = m_config->xLabels;
    // Of 30 labels only indexes 27 to 29 are measured; with three or fewer, all are measured.
    const std::size_t from = labels.size() > 3 ? labels.size() - 3 : 0;
    for (std::size_t index = from; index < labels.size(); ++index)
        widest = std::max(widest, metrics.horizontalAdvance(labels[index]));
    return labelStep(static_cast<int>(labels.size()), m_chart->plotArea().width(), widest,
                     XLabelGap);
}

void BaseLineChart::rebuildAxes()
{
    // New axes for every configuration: no label, range or grid of the previous one stays.
    for (QAbstractAxis* axis : m_chart->axes()) {
        m_chart->removeAxis(axis);
        delete axis;
    }
    m_xAxis = nullptr;
    m_yAxis = nullptr;
    // Ticks are reset too, so with no config the chart has no axes and an empty tick set.
    m_ticks = AxisTicks{};
    if (!m_config)
        return;

    // Non-finite values, such as NaN gaps, are left out of the range.
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    for (const ChartDataset& dataset : m_config->datasets) {
        for (double value : dataset.data) {
            if (std::isfinite(value)) {
                low = std::min(low, value);
                high = std::max(high, value);
            }
        }
    }
    m_ticks = valueAxisTicks(low, high, maxYTicks());

    auto styled = [this](QCategoryAxis* axis) {
        axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        axis->setLabelsFont(m_font);
        axis->setLabelsColor(TickColour);
        axis->setLinePen(QPen(GridColour, 1));
        axis->setGridLinePen(QPen(GridColour, 1));
        axis->setMinorGridLineVisible(false);
        axis->setShadesVisible(false);
        axis->setTitleVisible(false);
        axis->setTruncateLabels(false);
        return axis;
    };

    m_yAxis = styled(new QCategoryAxis);
    m_yAxis->setObjectName(QStringLiteral("valueAxis"));
    const double span = m_ticks.max - m_ticks.min;
    // The start lies one span below the lowest tick, so the first category also ends on a tick
    // value: ticks 0 to 100 start at −100.
    m_yAxis->setStartValue(m_ticks.min - span);
    for (double value : m_ticks.values)
        m_yAxis->append(formatAxisTick(value), value);
    // The visible range is exactly the outer ticks, so the lowest and highest ticks sit on the
    // plot's edges.
    m_yAxis->setRange(m_ticks.min, m_ticks.max);
    m_chart->addAxis(m_yAxis, Qt::AlignLeft);

    m_xAxis = styled(new QCategoryAxis);
    m_xAxis->setObjectName(QStringLiteral("yearAxis"));
    m_xAxis->setGridLineVisible(false);
    m_chart->addAxis(m_xAxis, Qt::AlignBottom);
    rebuildXAxis();
}

void BaseLineChart::fitAxes()
{
    // Cleared first, so a later plot change can queue another fit.
    m_axesPending = false;
    if (!m_config)
        return;
    if (maxYTicks() < static_cast<int>(m_ticks.values.size())) {
        // rebuildAxes also redoes the x axis, hence the else; placeContent follows because the
        // frame takes its y range from the new ticks.
        rebuildAxes();
        placeContent();
    } else if (xLabelStep() != m_xStep) {
        rebuildXAxis();
    }
}

void BaseLineChart::rebuildXAxis()
{
    if (!m_xAxis || !m_config)
        return;
    // Every existing label is removed before the labels for the new step are appended.
    for (const QString& label : m_xAxis->categoriesLabels())
        m_xAxis->remove(label);
    const auto& labels = m_config->xLabels;
    const int count = static_cast<int>(labels.size());
    m_xStep = xLabelStep();
    // Starting at −1 makes each label a category ending on its own index, so 30 labels with step 4
    // show indexes 0, 4, …, 28.
    m_xAxis->setStartValue(-1);
    for (int index = 0; index < count; index += m_xStep)
        m_xAxis->append(labels[index], index);
    // A single year sits in the middle of the plot.
    if (count <= 1)
        m_xAxis->setRange(-1, 1);
    else
        m_xAxis->setRange(0, count - 1);
}

void BaseLineChart::relayoutLegend()
{
    // Rounded up so the top margin covers the legend's full height.
    m_legendHeight = std::ceil(m_legend->relayout(m_chart->size().width()));
    m_legend->setPos(0, 0);
    applyMargins();
}

void BaseLineChart::applyMargins()
{
    // The first and last x labels are centred on the ends of the plot: the sides keep room
    // for the half that stands out, on the left beyond what the y labels already take.
    int left = SideMargin;
    int right = SideMargin;
    if (m_config && m_config->xLabels.size() > 1) {
        const QFontMetricsF metrics(m_font);
        double yLabels = 0;
        for (double value : m_ticks.values)
            yLabels = std::max(yLabels, metrics.horizontalAdvance(formatAxisTick(value)));
        const double first = metrics.horizontalAdvance(m_config->xLabels.front()) / 2;
        const double last = metrics.horizontalAdvance(m_config->xLabels.back()) / 2;
        // With a 40 px first label and 30 px y labels, 20 − 30 − 8 is negative, so the left stays
        // 4; a 40 px last label gives a right margin of 21.
        left = std::max(left, static_cast<int>(std::ceil(first - yLabels - 8)));
        right = std::max(right, static_cast<int>(std::ceil(last)) + 1);
    }
    const QMargins margins(left, static_cast<int>(m_legendHeight), right, 0);
    // Set only when different, so an unchanged layout does not move the plot area again.
    if (m_chart->margins() != margins)
        m_chart->setMargins(margins);
}

void BaseLineChart::placeContent()
{
    // With no config the frame stays default-constructed and the plot item gets null.
    ChartFrame frame;
    if (m_config) {
        frame.plot = m_chart->plotArea();
        frame.count = static_cast<int>(m_config->xLabels.size());
        frame.yMin = m_ticks.min;
        frame.yMax = m_ticks.max;
    }
    m_frame = frame;
    m_plot->setContent(m_config ? &*m_config : nullptr, m_frame);
    // m_hovered is 0 or more only while a config is set, since hoverAt needs one and setConfig
    // clears the hover first, so the dereference holds.
    if (m_hovered >= 0) {
        m_hover->setHovered(&*m_config, m_frame, m_hovered);
        refreshTooltip();
    }
}

} // namespace vantorel
