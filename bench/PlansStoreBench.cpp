#include "host/SettingsPreferenceStore.h"
#include "host/SystemClock.h"
#include "host/SystemUuidSource.h"
#include "localisation/LocaleStore.h"
#include "state/CalculatorStore.h"
#include "state/DocumentDatabase.h"
#include "state/PlanStore.h"
#include "state/PlansStore.h"

#include <QCoreApplication>
#include <QFuture>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace vantorel;

// The plans state continues on the UI thread, so the benchmark turns the event loop
// while it waits, as the application does.
void await(const QFuture<void>& future)
{
    while (!future.isFinished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

const SystemClock clock;
const SystemUuidSource uuids;

// Everything the application builds around the plans, over one data folder.
struct Plans {
    explicit Plans(const QTemporaryDir& folder)
        : preferences(folder.filePath(QStringLiteral("preferences.ini")))
        , locale(preferences)
        , calculator(preferences)
        , database(folder.path())
        , planStore(database, clock, uuids)
        , plans(planStore, clock, calculator, locale, preferences)
    {}

    SettingsPreferenceStore preferences;
    LocaleStore locale;
    CalculatorStore calculator;
    DocumentDatabase database;
    PlanStore planStore;
    PlansStore plans;
};

void fill(const QTemporaryDir& folder, int count)
{
    Plans setup(folder);
    await(setup.plans.initialize());
    for (int index = 1; index < count; ++index) {
        PlanSnapshot snapshot = setup.plans.captureSnapshot();
        snapshot.params.years = 1 + index % 100;
        setup.planStore.createPlan(QStringLiteral("Plan %1").arg(index), snapshot)
            .waitForFinished();
    }
}

// Start-up with 1,000 stored plans: open the database, list them, activate one.
void initializeWithThousandPlans(benchmark::State& state)
{
    QTemporaryDir folder;
    fill(folder, 1000);
    for (auto _ : state) {
        auto plans = std::make_unique<Plans>(folder);
        await(plans->plans.initialize());
        if (plans->plans.plans().size() != 1000 || !plans->plans.activePlanId())
            state.SkipWithError("the plans were not all loaded");
        state.PauseTiming();
        plans.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(initializeWithThousandPlans)->Unit(benchmark::kMillisecond)->UseRealTime();

// Saving the active plan after an edit, until the write is on disk.
void saveActivePlan(benchmark::State& state)
{
    QTemporaryDir folder;
    fill(folder, 100);
    Plans plans(folder);
    await(plans.plans.initialize());
    double deposit = 0;
    for (auto _ : state) {
        plans.calculator.updateParam(ParamField::InitialDeposit, ++deposit);
        await(plans.plans.saveActivePlan());
    }
}
BENCHMARK(saveActivePlan)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
