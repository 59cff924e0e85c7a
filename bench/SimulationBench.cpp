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

} // namespace
