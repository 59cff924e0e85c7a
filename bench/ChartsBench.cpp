#include "engine/Simulation.h"
#include "host/SystemClock.h"
#include "host/SystemUuidSource.h"
#include "host/UnavailablePreferenceStore.h"
#include "localisation/LocaleStore.h"
#include "report/ChartConfig.h"
#include "report/ReportStore.h"
#include "report/ResultFacts.h"
#include "state/CalculatorStore.h"
#include "state/ComparisonStore.h"
#include "state/DocumentDatabase.h"
#include "state/PlanStore.h"
#include "state/PlansStore.h"
#include "state/RangeStore.h"
#include "ui/results/charts/BaseLineChart.h"
#include "ui/results/charts/ChartCard.h"
#include "ui/style/Theme.h"

#include <QApplication>
#include <QGraphicsView>
#include <QGraphicsWidget>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

namespace {

using namespace vantorel;

// Counts the paints of the chart's drawing surface, so a benchmark can tell that what it
// timed reached the screen.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// 200 rows with inflation: 100 years of contributions and a withdrawal phase of amount 0
// that runs another 100.
SimulationParams longestPlan(double margin)
{
    SimulationParams params = defaultParams();
    params.years = 100;
    params.profitMargin = margin;
    params.withdrawal = WithdrawalConfig{100, std::nullopt, Frequency::Yearly, 0};
    return params;
}

// The growth chart in its card, laid out and painted as on a 1280 px page.
struct Page {
    UnavailablePreferenceStore preferences;
    LocaleStore locale{preferences};
    CalculatorStore calculator{preferences};
    ReportStore report{calculator, locale};
    RangeStore range{calculator};
    // Never loaded: no plan is compared, and the charts follow the comparison all the same.
    QTemporaryDir folder;
    SystemClock clock;
    SystemUuidSource uuids;
    DocumentDatabase database{folder.path()};
    PlanStore planStore{database, clock, uuids};
    PlansStore plans{planStore, clock, calculator, locale, preferences};
    ComparisonStore comparison{plans, preferences};
    QWidget window;
    GrowthChart* card;
    BaseLineChart* chart;
    PaintCounter counter;

    Page()
    {
        calculator.setParams(longestPlan(0.09));
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(24, 24, 24, 24);
        card = new GrowthChart(report, range, calculator, comparison, locale, &window);
        layout->addWidget(card);
        window.resize(1280, 480);
        window.show();
        chart = card->lineChart();
        chart->chartView()->viewport()->installEventFilter(&counter);
        settle();
    }

    static void settle() { QCoreApplication::processEvents(); }
};

// A new result's configuration built and shown: the datasets and labels, the chart's axes
// replaced, its layout and the repaint of the chart.
void newConfigurationToRepaintedChart(benchmark::State& state)
{
    Page page;
    const SimulationResult results[] = {simulate(longestPlan(0.09)), simulate(longestPlan(0.095))};
    for (const SimulationResult& result : results)
        if (result.yearlyResults.size() != 200 || !hasInflation(result))
            state.SkipWithError("the plan must give 200 rows with inflation");
    int which = 0;
    const int before = page.counter.paints;
    for (auto _ : state) {
        const SimulationResult& result = results[which];
        which = 1 - which;
        page.chart->setConfig(growthChartConfig(result, true, "en", u"EUR"));
        Page::settle();
    }
    if (page.counter.paints - before < static_cast<int>(state.iterations()))
        state.SkipWithError("not every configuration was painted");
}
BENCHMARK(newConfigurationToRepaintedChart)->Unit(benchmark::kMillisecond);

// The same with two compared plans of 40 and 60 years drawn too: their lines stay as they
// are while the plan's own change.
void newConfigurationWithTwoComparedPlans(benchmark::State& state)
{
    Page page;
    std::vector<ComparedPlan> compared;
    for (double years : {40.0, 60.0}) {
        SimulationParams params = defaultParams();
        params.years = years;
        compared.push_back({QString::number(years),
                            QStringLiteral("Compared %1").arg(years),
                            QStringLiteral("EUR"),
                            {},
                            simulate(params)});
    }
    const SimulationResult results[] = {simulate(longestPlan(0.09)), simulate(longestPlan(0.095))};
    int which = 0;
    const int before = page.counter.paints;
    for (auto _ : state) {
        const SimulationResult& result = results[which];
        which = 1 - which;
        page.chart->setConfig(withComparedPlans(growthChartConfig(result, true, "en", u"EUR"),
                                                compared, &YearlyResult::portfolioValue, "en"));
        Page::settle();
    }
    if (page.counter.paints - before < static_cast<int>(state.iterations()))
        state.SkipWithError("not every configuration was painted");
}
BENCHMARK(newConfigurationWithTwoComparedPlans)->Unit(benchmark::kMillisecond);

// The configuration alone, without widgets.
void buildGrowthConfiguration(benchmark::State& state)
{
    const SimulationResult result = simulate(longestPlan(0.09));
    for (auto _ : state)
        benchmark::DoNotOptimize(growthChartConfig(result, true, "en", u"EUR"));
}
BENCHMARK(buildGrowthConfiguration)->Unit(benchmark::kMillisecond);

// The pointer moves to the next year: highlight, tooltip text and repaint.
void hoverMove(benchmark::State& state)
{
    Page page;
    QWidget* viewport = page.chart->chartView()->viewport();
    const QRectF plot = page.chart->frame().plot;
    const int count = page.chart->frame().count;
    int index = 0;
    const int before = page.counter.paints;
    for (auto _ : state) {
        index = (index + 7) % count;
        const QPointF position(page.chart->frame().xFor(index), plot.center().y());
        QMouseEvent move(QEvent::MouseMove, position, viewport->mapToGlobal(position), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &move);
        Page::settle();
    }
    if (page.chart->hoveredIndex() < 0 || !page.chart->tooltipVisible())
        state.SkipWithError("the pointer hovered nothing");
    if (page.counter.paints - before < static_cast<int>(state.iterations()))
        state.SkipWithError("not every move was painted");
}
BENCHMARK(hoverMove)->Unit(benchmark::kMicrosecond);

} // namespace
