#include "engine/Simulation.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vantorel;

void simulateDefaults(benchmark::State& state)
{
    const SimulationParams params = defaultParams();
    for (auto _ : state)
        benchmark::DoNotOptimize(simulate(params));
}
BENCHMARK(simulateDefaults);

// The longest run the engine allows: 100 contribution years and a withdrawal phase
// from year 100 to year 200, 2,400 month steps.
void simulateLongest(benchmark::State& state)
{
    SimulationParams params = defaultParams();
    params.years = 100;
    params.withdrawal = WithdrawalConfig{100, 200, Frequency::Yearly, 0};
    for (auto _ : state)
        benchmark::DoNotOptimize(simulate(params));
    state.counters["months"] = 2400;
}
BENCHMARK(simulateLongest);

// Costs, taxes and one-offs against the same 200-year plan without them. The plan withdraws
// every month from year 100 on, so that tax on withdrawal has work in every month.
SimulationParams longestWithdrawing()
{
    SimulationParams params = defaultParams();
    params.years = 100;
    params.withdrawal = WithdrawalConfig{100, 200, Frequency::Monthly, 1000};
    return params;
}

SimulationParams withEveryCost(TaxMode mode)
{
    SimulationParams params = longestWithdrawing();
    params.annualFee = 0.012;
    for (int year = 5; year <= 200; year += 10)
        params.oneOffs.push_back({static_cast<double>(year), year % 20 == 5 ? 25000.0 : -10000.0});
    params.taxMode = mode;
    params.taxRate = 0.19;
    return params;
}

void simulateLongestWithdrawing(benchmark::State& state)
{
    const SimulationParams params = longestWithdrawing();
    for (auto _ : state)
        benchmark::DoNotOptimize(simulate(params));
    state.counters["months"] = 2400;
}
BENCHMARK(simulateLongestWithdrawing);

void simulateLongestWithEveryCost(benchmark::State& state)
{
    const SimulationParams params =
        withEveryCost(state.range(0) == 0 ? TaxMode::OnWithdrawal : TaxMode::Yearly);
    state.SetLabel(state.range(0) == 0 ? "tax on withdrawal" : "yearly tax");
    for (auto _ : state)
        benchmark::DoNotOptimize(simulate(params));
    state.counters["months"] = 2400;
}
BENCHMARK(simulateLongestWithEveryCost)->Arg(0)->Arg(1);

} // namespace
