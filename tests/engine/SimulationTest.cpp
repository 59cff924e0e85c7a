/*
 * Tests the deterministic simulation: default parameters, frequency names, the per-year and
 * per-month step functions, and simulate() against hand-worked examples to the cent. Each worked
 * example pairs a parameter builder with an expected row count and chosen row and summary fields
 * reached through pointers to members. The test also checks that rows are numbered from 1 and that
 * the result carries its parameters back. Further tests check the accounting identities every row
 * keeps, that valueless overrides change nothing, and that equal input gives equal results.
 */
#include "engine/Simulation.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <string>

namespace vantorel {
namespace {

// Amounts are checked to two decimals, rates of return to four, as people read them.
constexpr double Cent = 0.005;
// Half of 0.0001, so a rate must match to four decimals.
constexpr double Basis = 0.00005;

// Takes the parameters by value, defaulting to a fresh defaultParams() per call, so the caller's
// set is never modified.
SimulationParams withdrawingFrom(double startYear, std::optional<double> stopYear,
                                 Frequency frequency, double amount,
                                 SimulationParams params = defaultParams())
{
    params.withdrawal = WithdrawalConfig{startYear, stopYear, frequency, amount};
    return params;
}

TEST(DefaultParams, HoldTheDocumentedValues)
{
    const SimulationParams params = defaultParams();
    EXPECT_EQ(params.initialDeposit, 0);
    EXPECT_EQ(params.recurringContribution, 12000);
    EXPECT_EQ(params.contributionFrequency, Frequency::Yearly);
    EXPECT_EQ(params.profitMargin, 0.09);
    EXPECT_EQ(params.contributionIncrease, 0);
    EXPECT_EQ(params.years, 25);
    EXPECT_EQ(params.inflationRate, 0.04);
    EXPECT_TRUE(params.contributionOverrides.empty());
    EXPECT_TRUE(params.inflationOverrides.empty());
    EXPECT_FALSE(params.withdrawal.has_value());
}

TEST(DefaultParams, AreIndependentValues)
{
    SimulationParams first = defaultParams();
    const SimulationParams second = defaultParams();
    EXPECT_EQ(first, second);
    first.contributionOverrides.push_back({1, 500});
    // The two compare equal yet share no storage: adding an override to one leaves the other's
    // vector empty.
    EXPECT_TRUE(second.contributionOverrides.empty());
    EXPECT_NE(first, second);
}

TEST(Frequency, NamesRoundTripAndOtherTextIsUnknown)
{
    EXPECT_EQ(frequencyFromName("monthly"), Frequency::Monthly);
    EXPECT_EQ(frequencyFromName("yearly"), Frequency::Yearly);
    // Matching is exact and case-sensitive, so "Yearly" and the empty string both give Unknown.
    EXPECT_EQ(frequencyFromName("Yearly"), Frequency::Unknown);
    EXPECT_EQ(frequencyFromName(""), Frequency::Unknown);
    EXPECT_EQ(frequencyName(Frequency::Monthly), "monthly");
    EXPECT_EQ(frequencyName(Frequency::Yearly), "yearly");
}

TEST(StepFunctions, MonthlyRateCompoundsToTheAnnualRate)
{
    // The monthly rate is the twelfth root of the yearly growth minus one, 1.09^(1/12) − 1 ≈
    // 0.0072073; −1 stays −1 because 0^(1/12) is 0, a full loss.
    EXPECT_NEAR(monthlyRate(0.09), 0.0072073233, 1e-10);
    EXPECT_EQ(monthlyRate(0), 0);
    EXPECT_EQ(monthlyRate(-1), -1);
    EXPECT_NEAR(std::pow(1 + monthlyRate(0.09), 12), 1.09, 1e-12);
}

TEST(StepFunctions, SimulationLengthFollowsTheWithdrawalPhase)
{
    SimulationParams params = defaultParams();
    params.years = 10;
    EXPECT_EQ(simulationLength(params), 10);
    // Rows run to the later of the horizon and the stop year: 15 here, 10 when the phase ends at
    // 5, and 110 for an open-ended phase on this ten-year horizon.
    EXPECT_EQ(simulationLength(withdrawingFrom(8, 15, Frequency::Yearly, 1, params)), 15);
    EXPECT_EQ(simulationLength(withdrawingFrom(2, 5, Frequency::Yearly, 1, params)), 10);
    EXPECT_EQ(simulationLength(withdrawingFrom(2, std::nullopt, Frequency::Yearly, 1, params)),
              110);
}

TEST(StepFunctions, FirstOverrideWithAValueWins)
{
    SimulationParams params = defaultParams();
    params.contributionIncrease = 1000;
    // Entries without a value are skipped and the first valued entry for a year wins, giving 5000
    // for year 2 and 0.1 for year-one inflation; an override of 0 counts as a value.
    params.contributionOverrides = {{2, std::nullopt}, {2, 5000}, {2, 7000}, {3, 0}};
    params.inflationOverrides = {{1, std::nullopt}, {1, 0.1}, {1, 0.2}, {2, 0}};
    EXPECT_EQ(contributionForYear(1, params), 12000);
    EXPECT_EQ(contributionForYear(2, params), 5000);
    EXPECT_EQ(contributionForYear(3, params), 0);
    // With no override the amount is the base plus one increase per year after the first: 12000 +
    // 3 × 1000 = 15000.
    EXPECT_EQ(contributionForYear(4, params), 15000);
    EXPECT_EQ(inflationForYear(1, params), 0.1);
    EXPECT_EQ(inflationForYear(2, params), 0);
    EXPECT_EQ(inflationForYear(3, params), 0.04);
}

TEST(StepFunctions, WithdrawalYearsIncludeBothBounds)
{
    const std::optional<WithdrawalConfig> none;
    const std::optional<WithdrawalConfig> bounded = WithdrawalConfig{3, 5, Frequency::Yearly, 1};
    const std::optional<WithdrawalConfig> open =
        WithdrawalConfig{3, std::nullopt, Frequency::Yearly, 1};
    // A missing config never withdraws; both bounds are inclusive and an absent stop year leaves
    // the phase open, even at year 200.
    EXPECT_FALSE(isWithdrawalYear(3, none));
    EXPECT_FALSE(isWithdrawalYear(2, bounded));
    EXPECT_TRUE(isWithdrawalYear(3, bounded));
    EXPECT_TRUE(isWithdrawalYear(5, bounded));
    EXPECT_FALSE(isWithdrawalYear(6, bounded));
    EXPECT_TRUE(isWithdrawalYear(200, open));
}

TEST(StepFunctions, MonthlyAmounts)
{
    const std::optional<WithdrawalConfig> yearly = WithdrawalConfig{1, {}, Frequency::Yearly, 500};
    const std::optional<WithdrawalConfig> monthly =
        WithdrawalConfig{1, {}, Frequency::Monthly, 500};
    const std::optional<WithdrawalConfig> zero = WithdrawalConfig{1, {}, Frequency::Monthly, 0};
    // Yearly withdrawals fall in month 0 only and yearly contributions in month 6 only; monthly
    // amounts apply in every month.
    EXPECT_EQ(withdrawalForMonth(yearly, 1000, 0), 500);
    EXPECT_EQ(withdrawalForMonth(yearly, 1000, 1), 0);
    EXPECT_EQ(withdrawalForMonth(monthly, 1000, 7), 500);
    // A withdrawal is capped at the balance, 200 of the 500 asked, and a negative balance gives 0.
    EXPECT_EQ(withdrawalForMonth(monthly, 200, 7), 200);
    EXPECT_EQ(withdrawalForMonth(monthly, -5, 7), 0);
    EXPECT_EQ(withdrawalForMonth(zero, 1000, 0), 0);
    EXPECT_EQ(withdrawalForMonth(std::nullopt, 1000, 0), 0);

    EXPECT_EQ(contributionForMonth(Frequency::Yearly, 100, 6), 100);
    EXPECT_EQ(contributionForMonth(Frequency::Yearly, 100, 0), 0);
    EXPECT_EQ(contributionForMonth(Frequency::Monthly, 100, 0), 100);
    EXPECT_EQ(contributionForMonth(Frequency::Monthly, 0, 6), 0);
    // A negative contribution gives 0, never a withdrawal.
    EXPECT_EQ(contributionForMonth(Frequency::Monthly, -1, 6), 0);
}

// One expected figure of a result: a field of a row (or of the summary when year is 0).
struct Figure {
    int year;
    // Pointer to the YearlyResult field to compare, so one list can check any mix of fields.
    double YearlyResult::*field;
    double expected;
};

struct SummaryFigure {
    double SimulationSummary::*field;
    double expected;
    // Rates pass Basis and exact zeros pass 0 instead of the cent default.
    double tolerance = Cent;
};

struct WorkedExample {
    std::string name;
    // A builder rather than a value: called once to simulate and again to compare with the
    // parameters the result carries.
    std::function<SimulationParams()> params;
    std::size_t rows;
    std::vector<Figure> figures;
    std::vector<SummaryFigure> summary;
};

void PrintTo(const WorkedExample& example, std::ostream* out)
{
    *out << example.name;
}

class WorkedExamples : public testing::TestWithParam<WorkedExample> {};

TEST_P(WorkedExamples, MatchToTheCent)
{
    const WorkedExample& example = GetParam();
    const SimulationResult result = simulate(example.params());
    // ASSERT ends the test on a wrong count before the figures index the rows.
    ASSERT_EQ(result.yearlyResults.size(), example.rows);
    for (std::size_t i = 0; i < result.yearlyResults.size(); ++i)
        EXPECT_EQ(result.yearlyResults[i].year, static_cast<int>(i + 1));
    for (const Figure& figure : example.figures) {
        SCOPED_TRACE("year " + std::to_string(figure.year));
        // The row for a year sits at index year − 1; .at() throws past the last row, which gtest
        // reports as a failure.
        EXPECT_NEAR(result.yearlyResults.at(figure.year - 1).*figure.field, figure.expected, Cent);
    }
    for (const SummaryFigure& figure : example.summary)
        EXPECT_NEAR(result.summary.*figure.field, figure.expected, figure.tolerance);
    // The builder must give equal parameters on each call for this comparison to hold.
    EXPECT_EQ(result.params, example.params());
}

using Y = YearlyResult;
using S = SimulationSummary;

// The deposit is the opening balance: year 1 counts it in totalInvested (16000) but not in
// contributionApplied (12 × 500 = 6000). The increase raises the monthly amount each year, so year
// 2 applies 12 × 550 = 6600 and year 10 applies 12 × 950 = 11400.
SimulationParams monthlyExample()
{
    SimulationParams p = defaultParams();
    p.initialDeposit = 10000;
    p.recurringContribution = 500;
    p.contributionFrequency = Frequency::Monthly;
    p.contributionIncrease = 50;
    p.profitMargin = 0.06;
    p.inflationRate = 0.03;
    p.years = 10;
    return p;
}

// With no contributions, each yearly 20000 leaves in month 0 and the rest grows a full year:
// (100000 − 20000) × 1.05 = 84000, then (84000 − 20000) × 1.05 = 67200. Year 6 takes only the
// 11589.90 left, and the open phase ends there at zero.
SimulationParams drawdownBase()
{
    SimulationParams p = defaultParams();
    p.initialDeposit = 100000;
    p.recurringContribution = 0;
    p.profitMargin = 0.05;
    p.inflationRate = 0.02;
    p.years = 5;
    return p;
}

// In the defaults the yearly 12000 arrives in month 6 and grows six months, 12000 × √1.09 ≈
// 12528.37; year 2 is 12528.37 × 1.09 + 12528.37 = 26184.29. Real value divides by cumulative
// inflation, 12528.37 / 1.04 = 12046.51, and the real rate here is 398060.44 / 300000 − 1 ≈
// 0.3269.
INSTANTIATE_TEST_SUITE_P(
    Simulate, WorkedExamples,
    testing::Values(
        WorkedExample{"defaults",
                      defaultParams,
                      25,
                      {{1, &Y::contributionApplied, 12000},
                       {1, &Y::withdrawalApplied, 0},
                       {1, &Y::yearInflationRate, 0.04},
                       {1, &Y::annualProfit, 528.37},
                       {1, &Y::portfolioValue, 12528.37},
                       {1, &Y::totalInvested, 12000},
                       {1, &Y::totalProfit, 528.37},
                       {1, &Y::monthlyProfit, 44.03},
                       {1, &Y::monthlyRealProfit, 42.34},
                       {1, &Y::realValue, 12046.51},
                       {2, &Y::annualProfit, 1655.92},
                       {2, &Y::portfolioValue, 26184.29},
                       {2, &Y::totalInvested, 24000}},
                      {{&S::finalTotal, 1061163.98},
                       {&S::totalProfit, 761163.98},
                       {&S::totalWithdrawn, 0},
                       {&S::totalInvested, 300000},
                       {&S::finalMonthlyProfit, 7259.41},
                       {&S::finalRealValue, 398060.44},
                       {&S::realRateOfReturn, 0.3269, Basis}}},
        WorkedExample{"monthlyContributions",
                      monthlyExample,
                      10,
                      {{1, &Y::contributionApplied, 6000},
                       {1, &Y::annualProfit, 793.26},
                       {1, &Y::portfolioValue, 16793.26},
                       {1, &Y::totalInvested, 16000},
                       {1, &Y::realValue, 16304.14},
                       {2, &Y::contributionApplied, 6600},
                       {10, &Y::contributionApplied, 11400}},
                      {{&S::finalTotal, 132373.13},
                       {&S::totalInvested, 97000},
                       {&S::totalProfit, 35373.13},
                       {&S::finalRealValue, 98498.04},
                       {&S::realRateOfReturn, 0.0154, Basis}}},
        WorkedExample{"yearlyWithdrawalsRunDry",
                      [] { return withdrawingFrom(1, {}, Frequency::Yearly, 20000, drawdownBase()); },
                      6,
                      {{1, &Y::portfolioValue, 84000},
                       {2, &Y::portfolioValue, 67200},
                       {3, &Y::portfolioValue, 49560},
                       {4, &Y::portfolioValue, 31038},
                       {5, &Y::portfolioValue, 11589.90},
                       {6, &Y::portfolioValue, 0},
                       {6, &Y::withdrawalApplied, 11589.90},
                       {6, &Y::annualProfit, 0},
                       {6, &Y::realValue, 0}},
                      {{&S::finalTotal, 0},
                       {&S::totalWithdrawn, 111589.90},
                       {&S::totalInvested, 100000},
                       {&S::totalProfit, 11589.90},
                       {&S::finalRealValue, 0},
                       {&S::realRateOfReturn, -1, Basis}}},
        WorkedExample{"monthlyWithdrawalsRunDryMidYear",
                      [] { return withdrawingFrom(1, {}, Frequency::Monthly, 2000, drawdownBase()); },
                      5,
                      {{1, &Y::withdrawalApplied, 24000},
                       {1, &Y::portfolioValue, 80354.84},
                       {5, &Y::withdrawalApplied, 15539.39},
                       {5, &Y::portfolioValue, 0},
                       {5, &Y::annualProfit, 212.47},
                       {5, &Y::monthlyProfit, 17.71}},
                      {{&S::totalWithdrawn, 111539.39},
                       {&S::finalMonthlyProfit, 17.71},
                       {&S::realRateOfReturn, -1, Basis}}},
        WorkedExample{"withdrawalsStopAfterTheHorizon",
                      [] {
                          // Withdrawals in years 8 to 15 stretch the run to 15 rows, while
                          // contributions stop after the ten-year horizon. The real rate,
                          // 172655.34 / 1.04^15 / 120000 − 1 ≈ −0.2011, leaves the 80000 withdrawn
                          // out.
                          SimulationParams p = defaultParams();
                          p.years = 10;
                          return withdrawingFrom(8, 15, Frequency::Yearly, 10000, p);
                      },
                      15,
                      {{7, &Y::withdrawalApplied, 0},
                       {8, &Y::annualProfit, 10002.35},
                       {8, &Y::portfolioValue, 127268.78},
                       {8, &Y::withdrawalApplied, 10000},
                       {10, &Y::contributionApplied, 12000},
                       {11, &Y::contributionApplied, 0},
                       {15, &Y::withdrawalApplied, 10000}},
                      {{&S::finalTotal, 172655.34},
                       {&S::totalWithdrawn, 80000},
                       {&S::totalInvested, 120000},
                       {&S::totalProfit, 132655.34},
                       {&S::realRateOfReturn, -0.2011, Basis}}},
        WorkedExample{"startingWithdrawalPhase",
                      [] {
                          SimulationParams p = defaultParams();
                          // Year 25 ends at 1061163.98 and year 26 at exactly 1.09 times that, so
                          // nothing goes in or out that year; totalInvested stays at the 300000 of
                          // 25 contribution years.
                          p.withdrawal = startingWithdrawal(p);
                          return p;
                      },
                      125,
                      {{25, &Y::portfolioValue, 1061163.98},
                       {26, &Y::contributionApplied, 0},
                       {26, &Y::portfolioValue, 1156668.74},
                       {125, &Y::totalInvested, 300000}},
                      {{&S::totalInvested, 300000}}},
        WorkedExample{"emptyAccountEndsAWithdrawalPhaseAtOnce",
                      [] { return withdrawingFrom(1, {}, Frequency::Monthly, 1, defaultParams()); },
                      1,
                      {{1, &Y::contributionApplied, 0},
                       {1, &Y::withdrawalApplied, 0},
                       {1, &Y::yearInflationRate, 0.04},
                       {1, &Y::portfolioValue, 0},
                       {1, &Y::annualProfit, 0}},
                      {{&S::finalTotal, 0},
                       {&S::totalProfit, 0},
                       {&S::totalInvested, 0},
                       {&S::realRateOfReturn, 0, 0}}},
        WorkedExample{"monthlyContributionsKeepAPhaseAlive",
                      [] {
                          // The figures follow a month that withdraws, then contributes, then
                          // grows. Month 0 finds nothing to withdraw and ends at 1000 × 1.0072073
                          // ≈ 1007.21, and each later month withdraws that sum and rebuilds it, so
                          // year 1 takes 11 × 1007.21 and years 2 to 5 take 12 × 1007.21. Year 6
                          // gets no contribution, takes the last 1007.21 and ends the run.
                          SimulationParams p = defaultParams();
                          p.recurringContribution = 1000;
                          p.contributionFrequency = Frequency::Monthly;
                          p.years = 5;
                          return withdrawingFrom(1, {}, Frequency::Monthly, 5000, p);
                      },
                      6,
                      {{1, &Y::portfolioValue, 1007.21},
                       {1, &Y::withdrawalApplied, 11079.28},
                       {2, &Y::withdrawalApplied, 12086.49},
                       {3, &Y::portfolioValue, 1007.21},
                       {5, &Y::portfolioValue, 1007.21},
                       {5, &Y::withdrawalApplied, 12086.49},
                       {6, &Y::withdrawalApplied, 1007.21},
                       {6, &Y::contributionApplied, 0},
                       {6, &Y::portfolioValue, 0}},
                      {{&S::totalWithdrawn, 60432.44},
                       {&S::totalInvested, 60000},
                       {&S::totalProfit, 432.44}}},
        WorkedExample{"withdrawalEmptiesBeforeTheYearlyContribution",
                      [] {
                          // The withdrawal in month 0 of year 2 takes the whole 17000 (5000 +
                          // 12000), so the balance is zero before the month-6 contribution and the
                          // run stops with that year.
                          SimulationParams p = defaultParams();
                          p.initialDeposit = 5000;
                          p.years = 5;
                          p.profitMargin = 0;
                          p.inflationRate = 0;
                          return withdrawingFrom(2, {}, Frequency::Yearly, 100000, p);
                      },
                      2,
                      {{1, &Y::portfolioValue, 17000},
                       {2, &Y::withdrawalApplied, 17000},
                       {2, &Y::contributionApplied, 0},
                       {2, &Y::portfolioValue, 0}},
                      {}},
        WorkedExample{"totalLoss",
                      [] {
                          // A margin of −1 makes the monthly rate −1, so each year's 12000 is lost
                          // within the year: value 0, profit −12000, and −36000 after three years.
                          SimulationParams p = defaultParams();
                          p.profitMargin = -1;
                          p.years = 3;
                          return p;
                      },
                      3,
                      {{1, &Y::contributionApplied, 12000},
                       {1, &Y::portfolioValue, 0},
                       {1, &Y::annualProfit, -12000},
                       {1, &Y::monthlyProfit, -1000},
                       {2, &Y::annualProfit, -12000},
                       {3, &Y::contributionApplied, 12000},
                       {3, &Y::portfolioValue, 0},
                       {3, &Y::annualProfit, -12000},
                       {3, &Y::monthlyProfit, -1000},
                       {3, &Y::totalProfit, -36000}},
                      {{&S::realRateOfReturn, -1, Basis}}},
        WorkedExample{"noGrowthNoInflation",
                      [] {
                          // With no growth or inflation each year adds 12000 to the 1000 deposit,
                          // and the real value equals the nominal one.
                          SimulationParams p = defaultParams();
                          p.profitMargin = 0;
                          p.inflationRate = 0;
                          p.initialDeposit = 1000;
                          p.years = 3;
                          return p;
                      },
                      3,
                      {{1, &Y::portfolioValue, 13000},
                       {2, &Y::portfolioValue, 25000},
                       {3, &Y::portfolioValue, 37000},
                       {1, &Y::annualProfit, 0},
                       {2, &Y::annualProfit, 0},
                       {3, &Y::annualProfit, 0},
                       {1, &Y::realValue, 13000},
                       {3, &Y::realValue, 37000}},
                      {{&S::realRateOfReturn, 0, 0}}},
        WorkedExample{"inflationOverride",
                      [] {
                          SimulationParams p = defaultParams();
                          p.years = 2;
                          // Real value deflates by the product of yearly rates: 12528.37 / 1.10 =
                          // 11389.43, then 26184.29 / (1.10 × 1.04) = 22888.36.
                          p.inflationOverrides = {{1, 0.10}};
                          return p;
                      },
                      2,
                      {{1, &Y::yearInflationRate, 0.10},
                       {1, &Y::realValue, 11389.43},
                       {2, &Y::yearInflationRate, 0.04},
                       {2, &Y::realValue, 22888.36}},
                      {}},
        WorkedExample{"firstOfTwoContributionOverridesApplies",
                      [] {
                          SimulationParams p = defaultParams();
                          p.years = 3;
                          p.contributionOverrides = {{2, 5000}, {2, 7000}};
                          return p;
                      },
                      3,
                      {{1, &Y::contributionApplied, 12000},
                       {2, &Y::contributionApplied, 5000},
                       {3, &Y::contributionApplied, 12000}},
                      {}},
        WorkedExample{"overrideDoesNotCarryTheIncrease",
                      [] {
                          SimulationParams p = defaultParams();
                          p.contributionIncrease = 1000;
                          p.years = 2;
                          // An override replaces the amount for its year only; year 2 returns to
                          // the base plus one increase, 12000 + 1000 = 13000.
                          p.contributionOverrides = {{1, 20000}};
                          return p;
                      },
                      2,
                      {{1, &Y::contributionApplied, 20000}, {2, &Y::contributionApplied, 13000}},
                      {}},
        WorkedExample{"monthlyOverrideOfZero",
                      [] {
                          SimulationParams p = defaultParams();
                          p.recurringContribution = 1000;
                          p.contributionFrequency = Frequency::Monthly;
                          // An override of 0 stops all twelve monthly payments of year 2 rather
                          // than being taken as no override.
                          p.contributionOverrides = {{2, 0}};
                          return p;
                      },
                      25,
                      {{1, &Y::contributionApplied, 12000},
                       {2, &Y::contributionApplied, 0},
                       {3, &Y::contributionApplied, 12000}},
                      {}}),
    [](const testing::TestParamInfo<WorkedExample>& info) { return info.param.name; });

TEST(Simulate, OverrideWithoutValueChangesNothing)
{
    SimulationParams params = defaultParams();
    // Valueless overrides behave as if absent, so rows and summary must equal those of the
    // defaults.
    params.contributionOverrides = {{3, std::nullopt}};
    params.inflationOverrides = {{4, std::nullopt}};
    SimulationResult expected = simulate(defaultParams());
    SimulationResult actual = simulate(params);
    EXPECT_EQ(actual.yearlyResults, expected.yearlyResults);
    EXPECT_EQ(actual.summary, expected.summary);
}

TEST(Simulate, RowsAreConsistentWithTheirDefinitions)
{
    // A mixed case: monthly contributions with an increase, overrides and a bounded phase.
    SimulationParams params = monthlyExample();
    params.years = 30;
    params.contributionOverrides = {{4, 0}, {9, 2500}};
    params.inflationOverrides = {{2, 0.08}, {3, 0}};
    // Withdrawals from year 20 to 45 overlap the last contribution years and stretch the run to 45
    // rows.
    params = withdrawingFrom(20, 45, Frequency::Monthly, 900, params);
    const SimulationResult result = simulate(params);
    ASSERT_EQ(result.yearlyResults.size(), 45u);

    // Running values rebuilt from the rows: cumulative inflation, the previous value starting from
    // the deposit, and the total withdrawn.
    double factor = 1;
    double previousValue = params.initialDeposit;
    double withdrawn = 0;
    for (const YearlyResult& row : result.yearlyResults) {
        SCOPED_TRACE("year " + std::to_string(row.year));
        factor *= 1 + row.yearInflationRate;
        withdrawn += row.withdrawalApplied;
        // Profit is the change in value less contributions plus withdrawals, so money moved in or
        // out never counts as profit.
        EXPECT_NEAR(row.annualProfit,
                    row.portfolioValue - previousValue - row.contributionApplied +
                        row.withdrawalApplied,
                    1e-6);
        // Lifetime profit counts withdrawals as gained: value plus everything withdrawn minus
        // everything invested.
        EXPECT_NEAR(row.totalProfit, row.portfolioValue + withdrawn - row.totalInvested, 1e-6);
        EXPECT_DOUBLE_EQ(row.monthlyProfit, row.annualProfit / 12);
        EXPECT_NEAR(row.realValue, row.portfolioValue / factor, 1e-6);
        // Past the 30-year horizon contributions stop even though the rows go on.
        if (row.year > 30) {
            EXPECT_EQ(row.contributionApplied, 0);
        }
        previousValue = row.portfolioValue;
    }
    EXPECT_EQ(result.yearlyResults[3].contributionApplied, 0);
    // Year 9's override of 2500 applies in every month, 12 × 2500.
    EXPECT_EQ(result.yearlyResults[8].contributionApplied, 12 * 2500);
    EXPECT_EQ(result.yearlyResults[2].yearInflationRate, 0);
    EXPECT_NEAR(result.summary.totalWithdrawn, withdrawn, 1e-6);
}

TEST(Simulate, IsAPureFunction)
{
    const SimulationParams params =
        withdrawingFrom(3, 40, Frequency::Monthly, 700, monthlyExample());
    // Equal results from two calls on one parameter set show that no state carries between calls.
    EXPECT_EQ(simulate(params), simulate(params));
}

} // namespace
} // namespace vantorel
