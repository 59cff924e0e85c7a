#include "engine/OutcomeRange.h"
#include "engine/Simulation.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

using namespace vantorel;

constexpr int Paths = DefaultRangePaths;

// A plan simulated for 100 years: 40 years of growing monthly contributions, inflation
// with one override, then monthly withdrawals from year 41 to year 100 that last on the
// plain path, so that simulate, too, runs all 1,200 months.
SimulationParams hundredYearPlan()
{
    SimulationParams params = defaultParams();
    params.initialDeposit = 10000;
    params.recurringContribution = 400;
    params.contributionFrequency = Frequency::Monthly;
    params.contributionIncrease = 10;
    params.profitMargin = 0.07;
    params.years = 40;
    params.inflationRate = 0.025;
    params.inflationOverrides = {{3, 0.08}};
    params.withdrawal = WithdrawalConfig{41, 100, Frequency::Monthly, 2500};
    return params;
}

// The yardstick: as many plain simulations of the plan as the range has paths, on one
// thread. Timed once per benchmark run, best of three, to stand beside the range's time.
double plainMilliseconds(const SimulationParams& params)
{
    double best = 1e300;
    for (int round = 0; round < 3; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < Paths; ++i)
            benchmark::DoNotOptimize(simulate(params));
        const std::chrono::duration<double, std::milli> elapsed =
            std::chrono::steady_clock::now() - start;
        best = std::min(best, elapsed.count());
    }
    return best;
}

// 10,000 paths of the plan, percentiles included, on the given number of threads; the
// counters put the plain simulations' time and the ratio beside the range's own time.
void rangeOfOutcomes(benchmark::State& state)
{
    const SimulationParams params = hundredYearPlan();
    RangeSettings settings = rangeSettingsFor(params, static_cast<int>(state.range(0)));
    settings.paths = Paths;
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(simulateRange(params, settings));
        const std::chrono::duration<double, std::milli> elapsed =
            std::chrono::steady_clock::now() - start;
        total += elapsed.count();
    }
    const double range = total / static_cast<double>(state.iterations());
    const double plain = plainMilliseconds(params);
    state.counters["range_ms"] = range;
    state.counters["plain_10k_ms"] = plain;
    state.counters["ratio"] = range / plain;
}
BENCHMARK(rangeOfOutcomes)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same plain simulations as a benchmark of their own.
void plainSimulations(benchmark::State& state)
{
    const SimulationParams params = hundredYearPlan();
    for (auto _ : state) {
        for (int i = 0; i < Paths; ++i)
            benchmark::DoNotOptimize(simulate(params));
    }
}
BENCHMARK(plainSimulations)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
