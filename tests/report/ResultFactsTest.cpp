/*
 * Tests the free functions that derive facts from a simulation result: whether inflation applies,
 * whether anything was withdrawn, the period label and the number of years. withWithdrawal builds
 * a default plan with yearly withdrawals starting in year 25, with an optional stop year.
 */
#include "report/ResultFacts.h"

#include "engine/Simulation.h"

#include <gmock/gmock.h>

namespace vantorel::test {
namespace {

SimulationResult simulated(const SimulationParams& params)
{
    return simulate(params);
}

SimulationParams withWithdrawal(double amount, std::optional<double> stopYear)
{
    SimulationParams params = defaultParams();
    params.withdrawal = WithdrawalConfig{25, stopYear, Frequency::Yearly, amount};
    return params;
}

TEST(ResultFacts, InflationCountsGlobalRateAndAnyPositiveOverride)
{
    SimulationParams params = defaultParams();
    EXPECT_TRUE(hasInflation(simulated(params)));

    params.inflationRate = 0;
    EXPECT_FALSE(hasInflation(simulated(params)));

    // An override counts even when the horizon never reaches its year; one without a rate
    // counts as 0.
    params.inflationOverrides = {{3, std::nullopt}, {0, 0.0}};
    EXPECT_FALSE(hasInflation(simulated(params)));
    // A positive rate in year 99 counts even though the default plan stops at year 25.
    params.inflationOverrides.push_back({99, 0.03});
    EXPECT_TRUE(hasInflation(simulated(params)));
}

TEST(ResultFacts, WithdrawalsCountOnlyWhatWasTaken)
{
    EXPECT_FALSE(hasWithdrawals(simulated(defaultParams())));
    // A withdrawal phase of 0 a year takes nothing, so it does not count.
    EXPECT_FALSE(hasWithdrawals(simulated(withWithdrawal(0, std::nullopt))));
    EXPECT_TRUE(hasWithdrawals(simulated(withWithdrawal(100000, std::nullopt))));
}

TEST(ResultFacts, PeriodLabel)
{
    struct Case {
        const char* locale;
        SimulationParams params;
        const char* label;
    };
    SimulationParams oneYear = defaultParams();
    oneYear.years = 1;
    // Without a stop year the rows run past the 25-year horizon: to year 43 at 100000, year 34 at
    // 140000, and year 125 at 80000 or 0. A stop year of 40 ends the rows at year 40.
    const Case cases[] = {
        {"en", defaultParams(), "25 years"},
        {"en", oneYear, "1 years"},
        {"en", withWithdrawal(100000, std::nullopt), "43 years (Withdrawals: year 25-end)"},
        {"en", withWithdrawal(100000, 40.0), "40 years (Withdrawals: year 25-40)"},
        {"en", withWithdrawal(140000, std::nullopt), "34 years (Withdrawals: year 25-end)"},
        {"en", withWithdrawal(80000, std::nullopt), "125 years (Withdrawals: year 25-end)"},
        // The withdrawal part follows the configured phase, not what was taken.
        {"en", withWithdrawal(0, std::nullopt), "125 years (Withdrawals: year 25-end)"},
    };
    for (const Case& c : cases) {
        const SimulationResult result = simulated(c.params);
        EXPECT_EQ(simulationPeriodLabel(result, c.locale).toStdString(), c.label);
        // simulationYears always equals the year of the last row.
        EXPECT_EQ(simulationYears(result), result.yearlyResults.back().year);
    }
}

TEST(ResultFacts, EmptyResultHasNoYears)
{
    // An empty result gives 0 years.
    EXPECT_EQ(simulationYears(SimulationResult{}), 0);
}

} // namespace
} // namespace vantorel::test
