/*
 * Times two calculator paths on 200-row plans with Google Benchmark: a single parameter edit
 * through CalculatorStore, and referenceContribution on a plan with overrides and a withdrawal
 * phase. Each benchmark builds its plan once, before the timed loop, so only the call itself is
 * measured.
 */
#include "engine/ReferenceContribution.h"
#include "host/UnavailablePreferenceStore.h"
#include "state/CalculatorStore.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vantorel;

// One keystroke on the longest plan the engine allows: validation, simulation and the
// change signals, with one connected receiver standing in for the views.
void updateParamOnLongestPlan(benchmark::State& state)
{
    UnavailablePreferenceStore preferences;
    CalculatorStore store(preferences);
    SimulationParams params = defaultParams();
    params.years = 100;
    // A withdrawal phase from year 100 to 200 with amount 0 lengthens the plan without drawing
    // anything out of it.
    params.withdrawal = WithdrawalConfig{100, 200, Frequency::Yearly, 0};
    store.setParams(params);
    std::size_t rows = 0;
    QObject::connect(&store, &CalculatorStore::resultsChanged,
                     [&] { rows += store.results()->yearlyResults.size(); });
    double deposit = 0;
    for (auto _ : state) {
        // Alternates 1000, 0, 1000, … so each edit carries a value that differs from the one
        // before it.
        deposit = deposit == 0 ? 1000 : 0;
        store.updateParam(ParamField::InitialDeposit, deposit);
    }
    // Marks the receiver's running total as used, so its work in each signal is kept.
    benchmark::DoNotOptimize(rows);
}
BENCHMARK(updateParamOnLongestPlan);

void referenceContributionWithWithdrawal(benchmark::State& state)
{
    SimulationParams params = defaultParams();
    params.initialDeposit = 10000;
    params.contributionOverrides = {{1, 20000}, {2, 100}};
    params.inflationOverrides = {{1, 0.1}};
    // Monthly withdrawals of 200 from year 1, with no stop year.
    params.withdrawal = WithdrawalConfig{1, std::nullopt, Frequency::Monthly, 200};
    for (auto _ : state)
        benchmark::DoNotOptimize(referenceContribution(params));
}
BENCHMARK(referenceContributionWithWithdrawal);

} // namespace
