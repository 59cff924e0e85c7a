#include "host/SystemClock.h"
#include "host/SystemUuidSource.h"
#include "state/PlanStore.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace vantorel;

const SystemClock clock;
const SystemUuidSource uuids;

// A plan as the application saves it: overrides and a withdrawal phase included.
PlanSnapshot typicalSnapshot()
{
    SimulationParams params = defaultParams();
    for (int year = 1; year <= 5; ++year) {
        params.contributionOverrides.push_back({static_cast<double>(year), 1000.0 * year});
        params.inflationOverrides.push_back({static_cast<double>(year), 0.02 + 0.01 * year});
    }
    params.withdrawal = WithdrawalConfig{25, 60, Frequency::Monthly, 2500};
    return {params, QStringLiteral("EUR"), "en"};
}

// Start-up with a well-filled database: open the file and list 1,000 plans.
void openAndListPlans(benchmark::State& state)
{
    QTemporaryDir dir;
    {
        DocumentDatabase database(dir.path());
        PlanStore store(database, clock, uuids);
        for (int index = 0; index < 1000; ++index)
            store.createPlan(QStringLiteral("Plan %1").arg(index), typicalSnapshot())
                .waitForFinished();
    }
    for (auto _ : state) {
        auto database = std::make_unique<DocumentDatabase>(dir.path());
        PlanStore store(*database, clock, uuids);
        const QList<InvestmentPlan> plans = store.listPlans().result();
        if (plans.size() != 1000)
            state.SkipWithError("the plans were not all listed");
        state.PauseTiming();
        database.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(openAndListPlans)->Unit(benchmark::kMillisecond)->UseRealTime();

// One save of the active plan's parameters, durable on disk when it completes.
void savePlanParams(benchmark::State& state)
{
    QTemporaryDir dir;
    DocumentDatabase database(dir.path());
    PlanStore store(database, clock, uuids);
    for (int index = 0; index < 100; ++index)
        store.createPlan(QStringLiteral("Plan %1").arg(index), typicalSnapshot()).waitForFinished();
    const QString id = store.createPlan(QStringLiteral("Active"), typicalSnapshot()).result().id;
    SimulationParams params = typicalSnapshot().params;
    for (auto _ : state) {
        params.initialDeposit += 1;
        store.updatePlan(id, {.params = params}).waitForFinished();
    }
}
BENCHMARK(savePlanParams)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
