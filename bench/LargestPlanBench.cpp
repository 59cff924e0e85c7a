#include "host/SystemClock.h"
#include "host/SystemUuidSource.h"
#include "host/UnavailablePreferenceStore.h"
#include "localisation/LocaleStore.h"
#include "state/CalculatorStore.h"
#include "state/PlanDocument.h"
#include "ui/form/InputForm.h"
#include "ui/services/AppContext.h"

#include <QAbstractButton>
#include <QApplication>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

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

// The input form with the advanced block open, in a shown window 1280 px wide.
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
        form = new InputForm(context, &window);
        layout->addWidget(form);
        context.viewport().setWidth(1280);
        window.resize(1280, 1400);
        window.show();
        form->findChild<QAbstractButton*>(QStringLiteral("advancedSettingsButton"))->click();
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
    }
};

// Switching between a small plan and the large one, as a plan switch applies it: the form
// builds or drops the override rows, validates, simulates and lays out. Measured in a debug
// build on 2 loaded cores: about 0.9 s of CPU for 100 overrides of each kind and 1.7 s for
// 200 (linear, some 4 ms per override row); an edit with the largest plan shown takes
// 13 ms of CPU.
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

// One edit while the large plan is shown: a change of the initial deposit.
void editWithLargePlan(benchmark::State& state)
{
    FormWindow form;
    form.context.calculator().setParams(planWithOverrides(static_cast<int>(state.range(0))));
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
