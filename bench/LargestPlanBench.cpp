#include "host/SystemClock.h"
#include "host/SystemUuidSource.h"
#include "host/UnavailablePreferenceStore.h"
#include "localisation/LocaleStore.h"
#include "state/CalculatorStore.h"
#include "state/PlanDocument.h"
#include "ui/form/InputForm.h"
#include "ui/form/OverrideRow.h"
#include "ui/services/AppContext.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

using namespace vantorel;

// A plan of 100 years with overrides in each of the two lists: one per year (as full as a
// sound plan gets), or as many as a plan document may hold at all (years twice over, which
// validation reports).
SimulationParams planWithOverrides(int overrides)
{
    SimulationParams plan = defaultParams();
    plan.initialDeposit = 10000;
    plan.years = 100;
    for (int index = 0; index < overrides; ++index) {
        const double year = index % 100 + 1;
        plan.contributionOverrides.push_back({year, 1000.0 + index});
        plan.inflationOverrides.push_back({year, 0.02 + 0.0001 * index});
    }
    plan.withdrawal = WithdrawalConfig{50, std::nullopt, Frequency::Monthly, 3000};
    return plan;
}

// The input form with the advanced block open, in a shown window 1280 px wide whose page
// scrolls, as the application's does: a window grown to hold every row would be painted
// whole, some 20,000 px high, at each step.
struct FormWindow {
    UnavailablePreferenceStore preferences;
    LocaleStore locale{preferences};
    SystemClock clock;
    SystemUuidSource uuids;
    AppContext context{preferences, locale, PlanServices{clock, uuids, QString()}};
    QWidget window;
    InputForm* form = nullptr;

    FormWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* scroll = new QScrollArea(&window);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        layout->addWidget(scroll);
        auto* page = new QWidget(scroll->viewport());
        auto* pageLayout = new QVBoxLayout(page);
        form = new InputForm(context, page);
        pageLayout->addWidget(form);
        scroll->setWidget(page);
        context.viewport().setWidth(1280);
        window.resize(1280, 1000);
        window.show();
        form->findChild<QAbstractButton*>(QStringLiteral("advancedSettingsButton"))->click();
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
    }
};

// Whether both panels show a row for each of count entries.
bool everyRowShown(const InputForm& form, int count)
{
    for (const char* rows : {"contributionOverrideRows", "inflationOverrideRows"}) {
        const auto* box = form.findChild<QWidget*>(QString::fromLatin1(rows));
        int shown = 0;
        for (const auto* row : box->findChildren<OverrideRow*>(Qt::FindDirectChildrenOnly))
            shown += row->isHidden() ? 0 : 1;
        if (shown != count)
            return false;
    }
    return true;
}

// Switching between a small plan and the large one, as a plan switch applies it: the form
// reuses or hides the override rows, validates, simulates and lays out, and the window
// handles its events once, as before its next frame. Rows beyond the first few follow in
// later turns of the event loop (see the benchmark below).
// Before the rows were built in batches, measured in a debug build on 2 loaded cores: about
// 0.9 s of CPU for 100 overrides of each kind and 1.7 s for 200 (linear, some 4 ms per
// override row); an edit with the largest plan shown took 13 ms of CPU.
void switchToLargePlan(benchmark::State& state)
{
    FormWindow form;
    const SimulationParams small = planWithOverrides(2);
    const SimulationParams large = planWithOverrides(static_cast<int>(state.range(0)));
    bool toLarge = true;
    for (auto _ : state) {
        form.context.calculator().setParams(toLarge ? large : small);
        toLarge = !toLarge;
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
    }
    state.counters["overrides"] = static_cast<double>(state.range(0) * 2);
}
BENCHMARK(switchToLargePlan)
    ->Arg(100)
    ->Arg(MaxPlanOverrides)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same switch until every row of the large plan is shown: the whole work, spread over
// turns of the event loop. Rows the small plan hid are shown again, not built anew; half
// the iterations switch back to the small plan.
void switchToLargePlanEveryRow(benchmark::State& state)
{
    FormWindow form;
    const int count = static_cast<int>(state.range(0));
    const SimulationParams small = planWithOverrides(2);
    const SimulationParams large = planWithOverrides(count);
    const auto showWhole = [&](const SimulationParams& plan, int expected) {
        form.context.calculator().setParams(plan);
        do {
            QCoreApplication::sendPostedEvents();
            QApplication::processEvents();
        } while (!everyRowShown(*form.form, expected));
    };
    // Every row built once, as after the first switch.
    showWhole(large, count);
    showWhole(small, 2);
    bool toLarge = true;
    for (auto _ : state) {
        form.context.calculator().setParams(toLarge ? large : small);
        const int expected = toLarge ? count : 2;
        toLarge = !toLarge;
        do {
            QCoreApplication::sendPostedEvents();
            QApplication::processEvents();
        } while (!everyRowShown(*form.form, expected));
    }
}
BENCHMARK(switchToLargePlanEveryRow)
    ->Arg(MaxPlanOverrides)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The first switch of a fresh form to the large plan, until every row is built and shown.
void firstSwitchToLargePlan(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const SimulationParams large = planWithOverrides(count);
    // The switch and one turn of the event loop, as before the next frame.
    double untilFirstFrame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto form = std::make_unique<FormWindow>();
        state.ResumeTiming();
        QElapsedTimer firstPass;
        firstPass.start();
        form->context.calculator().setParams(large);
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
        untilFirstFrame += static_cast<double>(firstPass.nsecsElapsed()) / 1e6;
        do {
            QCoreApplication::sendPostedEvents();
            QApplication::processEvents();
        } while (!everyRowShown(*form->form, count));
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
    state.counters["firstFrameMs"] =
        untilFirstFrame /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
BENCHMARK(firstSwitchToLargePlan)
    ->Arg(MaxPlanOverrides)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One edit while the large plan is shown: a change of the initial deposit.
void editWithLargePlan(benchmark::State& state)
{
    FormWindow form;
    form.context.calculator().setParams(planWithOverrides(static_cast<int>(state.range(0))));
    while (!everyRowShown(*form.form, static_cast<int>(state.range(0))))
        QApplication::processEvents();
    bool up = true;
    for (auto _ : state) {
        form.context.calculator().updateParam(ParamField::InitialDeposit, up ? 10001.0 : 10000.0);
        up = !up;
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}
BENCHMARK(editWithLargePlan)
    ->Arg(100)
    ->Arg(MaxPlanOverrides)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
