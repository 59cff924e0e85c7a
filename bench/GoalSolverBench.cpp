#include "engine/GoalSolver.h"
#include "engine/Simulation.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vantorel;

constexpr int LastYear = 200;

// The longest plan there is: 100 years of monthly contributions with a yearly increase and
// a monthly withdrawal phase from year 60 without a stop year, 200 simulated years.
SimulationParams longestPlan()
{
    SimulationParams params = defaultParams();
    params.years = 100;
    params.recurringContribution = 300;
    params.contributionFrequency = Frequency::Monthly;
    params.contributionIncrease = 5;
    params.inflationOverrides = {{10, 0.08}, {11, 0.06}};
    params.withdrawal = WithdrawalConfig{60, std::nullopt, Frequency::Monthly, 3000};
    return params;
}

// One simulation of the plan, the unit the solves below are counted in.
void simulateLongestPlan(benchmark::State& state)
{
    const SimulationParams params = longestPlan();
    for (auto _ : state)
        benchmark::DoNotOptimize(simulate(params));
}
BENCHMARK(simulateLongestPlan);

// Every goal is read at the end of the 200th year, so every simulation runs in full; the
// target is half as much again as the plan reaches there now. The horizon, which ends by
// year 100, is asked to reach what the plan has at the end of year 95.
void solve(benchmark::State& state, GoalUnknown unknown, GoalMeasure measure)
{
    const SimulationParams params = longestPlan();
    const SimulationResult now = simulate(params);
    const double target = unknown == GoalUnknown::Years ? valueAtYear(now, 95, measure)
                                                        : 1.5 * valueAtYear(now, LastYear, measure);
    const GoalRequest request{unknown, target, LastYear, measure};
    const GoalOutcome outcome = solveGoal(params, request);
    if (!outcome.answer) {
        state.SkipWithError("the goal has no answer");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(solveGoal(params, request));
    state.counters["answer"] = outcome.answer->value;
}

BENCHMARK_CAPTURE(solve, contribution, GoalUnknown::RecurringContribution, GoalMeasure::Real);
BENCHMARK_CAPTURE(solve, deposit, GoalUnknown::InitialDeposit, GoalMeasure::Nominal);
BENCHMARK_CAPTURE(solve, profitMargin, GoalUnknown::ProfitMargin, GoalMeasure::Real);
BENCHMARK_CAPTURE(solve, years, GoalUnknown::Years, GoalMeasure::Nominal);
// The largest monthly withdrawal that lasts to the end of year 200.
BENCHMARK_CAPTURE(solve, withdrawal, GoalUnknown::WithdrawalAmount, GoalMeasure::Nominal);

} // namespace
