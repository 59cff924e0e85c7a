#include "host/SettingsPreferenceStore.h"
#include "host/SystemClock.h"
#include "host/SystemUuidSource.h"
#include "localisation/LocaleStore.h"
#include "state/CalculatorStore.h"
#include "state/ComparedRangeStore.h"
#include "state/ComparisonStore.h"
#include "state/PlansStore.h"
#include "state/RangeStore.h"
#include "ui/controls/NumericInput.h"
#include "ui/services/AppContext.h"
#include "ui/shell/App.h"
#include "ui/style/Theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <sys/resource.h>

namespace {

using namespace vantorel;
using namespace Qt::StringLiterals;

// Counts paint events per result view, so that the figures show every view was drawn.
class PaintCounter final : public QObject {
public:
    std::map<QString, int> paints;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            for (QObject* at = watched; at; at = at->parent()) {
                if (views().contains(at->objectName())) {
                    ++paints[at->objectName()];
                    break;
                }
            }
        }
        return false;
    }

public:
    static const QStringList& views()
    {
        static const QStringList names{
            QStringLiteral("inputForm"),      QStringLiteral("summaryCards"),
            QStringLiteral("summaryMetrics"), QStringLiteral("chartsSection"),
            QStringLiteral("resultsTable"),   QStringLiteral("explanationsPanel"),
            QStringLiteral("planComparison")};
        return names;
    }
};

// The whole window on a 200-row plan with inflation, overrides of both kinds and a
// withdrawal phase without a stop year, tall enough that every view is on screen.
struct FullWindow {
    QTemporaryDir folder;
    SettingsPreferenceStore preferences{folder.filePath(QStringLiteral("preferences.ini"))};
    LocaleStore locale{preferences};
    SystemClock clock;
    SystemUuidSource uuids;
    AppContext context{preferences, locale,
                       PlanServices{clock, uuids, folder.filePath(QStringLiteral("data"))}};
    std::unique_ptr<App> app;
    NumericInput* margin = nullptr;

    // showRange: the plan shows its range of outcomes, whose paths run on another thread.
    // compare: two saved plans of 40 and 60 years are compared with it.
    // costs: the plan pays a yearly fee and tax on withdrawals, and has one-off amounts.
    // size: the window's; by default tall enough for the whole page.
    explicit FullWindow(bool showRange = false, bool compare = false, bool costs = false,
                        QSize size = {})
    {
        app = std::make_unique<App>(context);
        // The comparison, the range's lines and the cost rows push the table further down.
        app->resize(size.isValid() ? size : QSize(1280, compare || costs ? 4800 : 3400));
        app->show();
        (void)QTest::qWaitForWindowExposed(app.get());
        // Let the plans load and apply before the plan under test replaces them.
        QTest::qWait(300);

        SimulationParams plan = defaultParams();
        plan.initialDeposit = 10000;
        plan.years = 100;
        plan.contributionOverrides = {{10, 20000.0}, {20, 0.0}};
        plan.inflationOverrides = {{5, 0.06}, {6, 0.05}};
        plan.withdrawal = WithdrawalConfig{50, std::nullopt, Frequency::Monthly, 3000};
        plan.showRange = showRange;
        if (costs) {
            plan.annualFee = 0.005;
            plan.taxMode = TaxMode::OnWithdrawal;
            plan.taxRate = 0.1;
            plan.oneOffs = {{5, 20000.0}, {30, -10000.0}, {45, 5000.0}};
        }
        context.calculator().setParams(plan);
        if (auto* advanced =
                app->findChild<QAbstractButton*>(QStringLiteral("advancedSettingsButton")))
            advanced->click();
        margin = app->findChild<NumericInput*>(QStringLiteral("profitMarginInput"));
        if (compare)
            compareTwoPlans();
        QTest::qWait(50);
    }

    void compareTwoPlans()
    {
        PlansStore& plans = context.plans();
        (void)QTest::qWaitFor([&plans] { return plans.initialized(); }, 20000);
        QList<NewPlan> saved;
        for (double years : {40.0, 60.0}) {
            SimulationParams params = defaultParams();
            params.years = years;
            params.withdrawal = WithdrawalConfig{years - 10, years, Frequency::Monthly, 2000};
            saved.append({QStringLiteral("Compared %1").arg(years), {params, u"EUR"_s, "en"}});
        }
        QFuture<void> imported = plans.importPlans(saved);
        (void)QTest::qWaitFor([&imported] { return imported.isFinished(); }, 20000);
        for (qsizetype i = plans.plans().size() - 2; i < plans.plans().size(); ++i)
            comparing += context.comparison().setChosen(plans.plans().at(i).id, true) ? 1 : 0;
    }

    int comparing = 0;

    // Lets the runs in progress finish and reach the screen, so that a measured step carries
    // no work left over from before it.
    void settle()
    {
        context.range().waitForRuns();
        context.comparedRanges().waitForRuns();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }

    bool simulated()
    {
        return context.calculator().results() &&
               context.calculator().results()->yearlyResults.size() == 200;
    }
};

void reportPaints(benchmark::State& state, const PaintCounter& counter)
{
    for (const QString& view : PaintCounter::views()) {
        const auto found = counter.paints.find(view);
        state.counters[view.toStdString()] = benchmark::Counter(
            found == counter.paints.end() ? 0 : found->second, benchmark::Counter::kAvgIterations);
    }
}

// One committed spin step of the profit margin until every view has repainted: the
// commit, validation and simulation, every view re-rendering, layout and painting. With
// the range shown, the edit also cancels the pending run and starts another; a run that
// finishes between two edits is drawn within the next one's figures.
void timeEdits(benchmark::State& state, FullWindow& window)
{
    PaintCounter counter;
    for (QWidget* widget : window.app->findChildren<QWidget*>())
        widget->installEventFilter(&counter);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    bool upwards = true;
    // Where the time goes: the commit with every view re-rendering, the layout passes, and
    // painting with the transfer to the screen.
    qint64 commitNs = 0;
    qint64 layoutNs = 0;
    qint64 paintNs = 0;
    QElapsedTimer phase;
    for (auto _ : state) {
        phase.start();
        QCoreApplication::sendEvent(window.margin, upwards ? &up : &down);
        upwards = !upwards;
        commitNs += phase.nsecsElapsed();
        phase.start();
        // Nested layouts ask their parents one level per round.
        for (int round = 0; round < 8; ++round)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        layoutNs += phase.nsecsElapsed();
        phase.start();
        // The window's update request, and whatever it posts in turn.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
        paintNs += phase.nsecsElapsed();
    }
    const auto perEdit = [&](qint64 ns) {
        return static_cast<double>(ns) / 1e6 / static_cast<double>(state.iterations());
    };
    state.counters["commitMs"] = perEdit(commitNs);
    state.counters["layoutMs"] = perEdit(layoutNs);
    state.counters["paintMs"] = perEdit(paintNs);
    state.counters["goalMs"] = 8;
    reportPaints(state, counter);
}

void editToScreen(benchmark::State& state, bool showRange)
{
    FullWindow window(showRange);
    if (!window.margin || !window.simulated()) {
        state.SkipWithError("the window did not show the plan");
        return;
    }
    timeEdits(state, window);
}
BENCHMARK_CAPTURE(editToScreen, plain, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(editToScreen, withRange, true)->Unit(benchmark::kMillisecond);

// The same edit while two saved plans are compared (goal: 8 ms): the comparison table
// follows the edit and the charts draw the compared plans' lines beside the plan's; the
// compared plans are not simulated again.
void editToScreenComparingTwoPlans(benchmark::State& state)
{
    FullWindow window(false, true);
    if (!window.margin || !window.simulated() || window.comparing != 2) {
        const std::string why =
            "the window did not compare two plans (" + std::to_string(window.comparing) +
            " chosen of " + std::to_string(window.context.plans().plans().size()) +
            " plans, error: " + window.context.plans().error().value_or(QString()).toStdString() +
            ")";
        state.SkipWithError(why.c_str());
        return;
    }
    const int simulations = window.context.comparison().simulationCount();
    timeEdits(state, window);
    state.counters["comparedSimulationsDuringEdits"] =
        window.context.comparison().simulationCount() - simulations;
}
BENCHMARK(editToScreenComparingTwoPlans)->Unit(benchmark::kMillisecond);

// Everything on at once (goal: 8 ms): the plan with costs and one-offs, its range shown, two
// saved plans compared. Run alone (--benchmark_filter=everythingOn), its peakRssMiB is the
// window's peak memory with all of it (goal: under 80 MiB).
void everythingOn(benchmark::State& state)
{
    FullWindow window(true, true, true);
    if (!window.margin || !window.simulated() || window.comparing != 2) {
        state.SkipWithError("the window did not show the plan with everything on");
        return;
    }
    timeEdits(state, window);
}
BENCHMARK(everythingOn)->Unit(benchmark::kMillisecond);

// The peak memory of a window of a desktop's size with everything on, after the same edits
// and a scroll through the whole page, which paints every view. Run it alone
// (--benchmark_filter=peakMemoryEverythingOn): the peak is the process's. The benchmarks
// above draw the whole page at once, into a backing store of 23 MiB that no window of the
// application has.
void peakMemoryEverythingOn(benchmark::State& state)
{
    FullWindow window(true, true, true, QSize(1280, 1000));
    auto* page = window.app->findChild<QScrollArea*>(QStringLiteral("pageScrollArea"));
    if (!window.margin || !window.simulated() || window.comparing != 2 || !page) {
        state.SkipWithError("the window did not show the plan with everything on");
        return;
    }
    timeEdits(state, window);
    window.settle();
    QScrollBar* bar = page->verticalScrollBar();
    for (int top = 0; top <= bar->maximum(); top += page->viewport()->height()) {
        bar->setValue(top);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peakRssMiB"] = static_cast<double>(usage.ru_maxrss) / 1024;
    state.counters["goalMiB"] = 80;
}
BENCHMARK(peakMemoryEverythingOn)->Unit(benchmark::kMillisecond)->Iterations(20);

// The same window repainted whole without an edit: what the edit is compared with under a
// real display server, where the transfer to the screen costs what it costs.
void repaintWithoutEdit(benchmark::State& state)
{
    FullWindow window;
    PaintCounter counter;
    for (QWidget* widget : window.app->findChildren<QWidget*>())
        widget->installEventFilter(&counter);
    // As when the window is exposed: every widget paints itself again. An update of the
    // window alone repaints nothing that its opaque children cover.
    const QList<QWidget*> widgets = window.app->findChildren<QWidget*>();
    for (auto _ : state) {
        window.app->update();
        for (QWidget* widget : widgets)
            widget->update();
        QCoreApplication::sendPostedEvents();
    }
    reportPaints(state, counter);
}
BENCHMARK(repaintWithoutEdit)->Unit(benchmark::kMillisecond);

// A spin button held for two seconds: it steps after 500 ms and then every 40 ms; no step
// with its repaint may take longer than the 40 ms to the next.
void heldSpinButton(benchmark::State& state, bool everything)
{
    FullWindow window(everything, everything, everything);
    auto* button =
        window.margin
            ? window.margin->findChild<QAbstractButton*>(QStringLiteral("incrementSpinButton"))
            : nullptr;
    if (!button || !window.simulated()) {
        state.SkipWithError("the window did not show the plan");
        return;
    }
    // A first press delivers what the window still holds back from its set-up; it is not
    // measured.
    QTest::mouseClick(button, Qt::LeftButton);
    window.context.calculator().updateParam(ParamField::ProfitMargin, 0.09);
    for (auto _ : state) {
        // The first step would otherwise carry the set-up, or the last round's step back down.
        window.settle();
        int commits = 0;
        qint64 longestStepNs = 0;
        QElapsedTimer step;
        const QMetaObject::Connection counting =
            QObject::connect(&window.context.calculator(), &CalculatorStore::paramsChanged, [&] {
                ++commits;
                step.start();
            });
        QTest::mousePress(button, Qt::LeftButton);
        QElapsedTimer held;
        held.start();
        while (held.elapsed() < 2000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (step.isValid()) {
                // Everything the last step posted has been handled by now: its time is
                // the step's frame.
                QCoreApplication::sendPostedEvents();
                longestStepNs = std::max(longestStepNs, step.nsecsElapsed());
                step.invalidate();
            }
        }
        QTest::mouseRelease(button, Qt::LeftButton);
        // The margin tops out at 100 %; step back down for the next round.
        window.context.calculator().updateParam(ParamField::ProfitMargin, 0.09);
        state.counters["commits"] = commits;
        state.counters["longestStepMs"] = static_cast<double>(longestStepNs) / 1e6;
        state.counters["goalMs"] = 40;
        QObject::disconnect(counting);
    }
}
BENCHMARK_CAPTURE(heldSpinButton, plain, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(heldSpinButton, everythingOn, true)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
