/*
 * Checks solveGoal for each unknown (recurring contribution, initial deposit, profit margin, years
 * and withdrawal amount) by simulating its answer again, independently of the solver. A solved
 * answer must meet the goal, and one grid step less must miss it; for a withdrawal the step goes
 * the other way, one step more. A second suite feeds requests that cannot be answered and expects
 * no answer together with a particular GoalFailure. Each case stores a function that builds its
 * plan, so every test starts from a fresh SimulationParams. The two plain tests at the end cover
 * the solver's own helpers, valueAtYear and withGoalValue, which the parameterised checks
 * deliberately avoid.
 */
#include "engine/GoalSolver.h"

#include "engine/Simulation.h"
#include "engine/Validation.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

namespace vantorel {
namespace {

// The checks below set the unknown and read the value at the year on their own, so that a
// fault in the solver's own helpers cannot hide behind them.
SimulationParams with(SimulationParams params, GoalUnknown unknown, double value)
{
    // The WithdrawalAmount branch dereferences params.withdrawal, so it may only be used on plans
    // that have a withdrawal phase; every solved withdrawal case below uses such a plan.
    switch (unknown) {
    case GoalUnknown::RecurringContribution:
        params.recurringContribution = value;
        break;
    case GoalUnknown::InitialDeposit:
        params.initialDeposit = value;
        break;
    case GoalUnknown::ProfitMargin:
        params.profitMargin = value;
        break;
    case GoalUnknown::Years:
        params.years = value;
        break;
    case GoalUnknown::WithdrawalAmount:
        params.withdrawal->amount = value;
        break;
    }
    return params;
}

// The row of the year, or none when the money ran out before it.
const YearlyResult* rowOf(const SimulationResult& result, int year)
{
    const auto& rows = result.yearlyResults;
    // Years are 1-based, so year n reads rows[n - 1]. A year below 1, or past the last row because
    // the run ended when the money ran out, gives nullptr; for example, with 25 rows, year 26 has
    // no row.
    return year >= 1 && year <= static_cast<int>(rows.size()) ? &rows[year - 1] : nullptr;
}

// Simulates the plan and reads either the inflation-adjusted or the nominal value at the year. A
// year with no row counts as 0, so a plan that ran dry before the year measures as 0 rather than
// failing.
double measured(const SimulationParams& params, int year, GoalMeasure measure)
{
    const SimulationResult result = simulate(params);
    const YearlyResult* row = rowOf(result, year);
    if (!row)
        return 0;
    return measure == GoalMeasure::Real ? row->realValue : row->portfolioValue;
}

// The account has to hold strictly more than 0 at the year; a row whose value is exactly 0 counts
// as run out, as does a missing row.
bool lastsThrough(const SimulationParams& params, int year)
{
    const SimulationResult result = simulate(params);
    const YearlyResult* row = rowOf(result, year);
    return row && row->portfolioValue > 0;
}

// Whole multiples of the step, as a field would show them.
bool onGrid(double value, double stepsPerUnit)
{
    // With 100 steps per unit, 123.45 gives 12345 steps and lies on the grid. The 1e-6 tolerance
    // absorbs binary rounding in the product.
    const double steps = value * stepsPerUnit;
    return std::abs(steps - std::round(steps)) < 1e-6;
}

// A short monthly plan with a yearly contribution increase and separate growth and inflation
// rates.
SimulationParams monthlySaver()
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

// A 30-year plan in which some years' contributions and inflation rates are overridden, so the
// unknown does not act evenly across the years.
SimulationParams withOverrides()
{
    SimulationParams p = defaultParams();
    p.years = 30;
    p.contributionIncrease = 250;
    p.contributionOverrides = {{3, 0}, {7, 30000}, {12, std::nullopt}, {20, 1000}};
    p.inflationOverrides = {{1, 0.10}, {2, 0.08}, {15, 0}};
    return p;
}

// Contributions to year 20, and yearly withdrawals from year 20 with no stop year, which
// use the money up in year 31.
SimulationParams retirement()
{
    SimulationParams p = defaultParams();
    p.years = 20;
    p.initialDeposit = 20000;
    // The fields are start year 20, no stop year, yearly frequency and an amount of 90000.
    p.withdrawal = WithdrawalConfig{20, std::nullopt, Frequency::Yearly, 90000};
    return p;
}

// Withdrawals that growth and contributions outweigh.
SimulationParams gentleRetirement()
{
    SimulationParams p = retirement();
    p.withdrawal->amount = 20000;
    return p;
}

// A lump sum drawn down monthly from year 1.
SimulationParams drawdown()
{
    SimulationParams p = defaultParams();
    p.initialDeposit = 500000;
    p.recurringContribution = 0;
    p.profitMargin = 0.05;
    p.inflationRate = 0.02;
    p.years = 1;
    p.withdrawal = WithdrawalConfig{1, std::nullopt, Frequency::Monthly, 1000};
    return p;
}

// The longest run there is: 100 contribution years and 100 more of withdrawals.
SimulationParams longest()
{
    SimulationParams p = defaultParams();
    p.years = 100;
    p.recurringContribution = 300;
    p.contributionFrequency = Frequency::Monthly;
    p.withdrawal = WithdrawalConfig{100, std::nullopt, Frequency::Monthly, 2000};
    return p;
}

// The plan is held as a builder function so that each test run constructs its own params; the name
// is used both for the test name and for printing.
struct SolvedCase {
    std::string name;
    std::function<SimulationParams()> params;
    GoalRequest request;
};

// Lets gtest print a failing case by its name instead of dumping its raw bytes.
void PrintTo(const SolvedCase& c, std::ostream* out)
{
    *out << c.name;
}

class SolvedGoals : public testing::TestWithParam<SolvedCase> {};

// The answer meets the goal when simulated, and one step less (more, for a withdrawal)
// does not; it lies on the grid of its step and reports the value it reaches.
TEST_P(SolvedGoals, MeetTheGoalWhereOneStepLessDoesNot)
{
    const SolvedCase& c = GetParam();
    const SimulationParams params = c.params();
    const GoalRequest& request = c.request;
    // A plan that fails validation would make any solver result meaningless, so the test stops
    // here rather than blaming the solver.
    ASSERT_TRUE(validateParams(params).empty());

    const GoalOutcome outcome = solveGoal(params, request);
    // When there is no answer, the failure reason is streamed as its integer value so the message
    // shows why.
    ASSERT_TRUE(outcome.answer.has_value()) << "failure " << static_cast<int>(outcome.failure);
    const GoalAnswer& answer = *outcome.answer;
    const double value = answer.value;
    // Steps per currency unit: 2 decimals give 100 steps and a step of 0.01, and 0 decimals give a
    // step of 1.
    const double amountSteps = std::pow(10.0, request.amountDecimals);
    const double amountStep = 1 / amountSteps;

    switch (request.unknown) {
    case GoalUnknown::RecurringContribution:
    case GoalUnknown::InitialDeposit: {
        // Amounts must lie on the decimal grid and be at least one step. The answer must reach the
        // target while one step less falls short, which proves it is the smallest such amount.
        EXPECT_TRUE(onGrid(value, amountSteps)) << value;
        EXPECT_GE(value, amountStep);
        EXPECT_GE(measured(with(params, request.unknown, value), request.year, request.measure),
                  request.target);
        EXPECT_LT(measured(with(params, request.unknown, value - amountStep), request.year,
                           request.measure),
                  request.target);
        EXPECT_EQ(answer.year, request.year);
        break;
    }
    case GoalUnknown::ProfitMargin: {
        // Thousandths of a percentage point.
        EXPECT_TRUE(onGrid(value, 100'000)) << value;
        // The margin is accepted only within (-1, 1].
        EXPECT_GT(value, -1);
        EXPECT_LE(value, 1);
        // Moves one grid step lower. For example, 0.06123 gives 6123 - 1 = 6122 steps, then 6.122
        // percent, then 0.06122.
        const double below = std::round(value * 100'000 - 1) / 1000 / 100;
        EXPECT_GE(measured(with(params, request.unknown, value), request.year, request.measure),
                  request.target);
        EXPECT_LT(measured(with(params, request.unknown, below), request.year, request.measure),
                  request.target);
        EXPECT_EQ(answer.year, request.year);
        break;
    }
    case GoalUnknown::Years: {
        // The horizon must be a whole number of years, and the goal year reported must equal that
        // horizon.
        const int years = static_cast<int>(value);
        EXPECT_EQ(years, value);
        EXPECT_EQ(answer.year, years);
        const SimulationParams solved = with(params, request.unknown, years);
        // The solved horizon has to be a valid plan in its own right, and it is measured at its
        // own last year.
        ASSERT_TRUE(validateParams(solved).empty());
        EXPECT_GE(measured(solved, years, request.measure), request.target);
        // One year less either fails the goal or is no valid horizon at all.
        const SimulationParams shorter = with(params, request.unknown, years - 1);
        // A shorter horizon that fails validation, for example one cut off by overrides at later
        // years, is no counterexample and is skipped.
        if (validateParams(shorter).empty()) {
            EXPECT_LT(measured(shorter, years - 1, request.measure), request.target);
        }
        break;
    }
    case GoalUnknown::WithdrawalAmount: {
        EXPECT_TRUE(onGrid(value, amountSteps)) << value;
        // The withdrawal amount is the largest one that still lasts: this value keeps money in the
        // account through the year, and one step more does not.
        EXPECT_GE(value, 0);
        EXPECT_TRUE(lastsThrough(with(params, request.unknown, value), request.year));
        EXPECT_FALSE(lastsThrough(with(params, request.unknown, value + amountStep), request.year));
        EXPECT_EQ(answer.year, request.year);
        break;
    }
    }
    // The reported value is compared exactly, so the solver must report the very figure a plain
    // simulation of its answer produces.
    const SimulationParams solved = with(params, request.unknown, value);
    EXPECT_EQ(answer.reached, measured(solved, answer.year, request.measure));
}

using U = GoalUnknown;
using M = GoalMeasure;

// Builds a request in field order (unknown, target, year, measure, decimals), defaulting to the
// nominal value with two decimals.
GoalRequest goal(U unknown, double target, int year, M measure = M::Nominal, int decimals = 2)
{
    return {unknown, target, year, measure, decimals};
}

// Every case name must be unique and form a valid test name, because the last argument turns each
// name into the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    EveryUnknown, SolvedGoals,
    testing::Values(
        SolvedCase{"ContributionNominal", defaultParams,
                   goal(U::RecurringContribution, 2'000'000, 25)},
        SolvedCase{"ContributionReal", defaultParams,
                   goal(U::RecurringContribution, 500'000, 25, M::Real)},
        SolvedCase{"ContributionMonthlyWithIncrease", monthlySaver,
                   goal(U::RecurringContribution, 200'000, 10)},
        SolvedCase{"ContributionAtAnEarlierYear", monthlySaver,
                   goal(U::RecurringContribution, 30'000, 3, M::Real)},
        SolvedCase{"ContributionWithOverrides", withOverrides,
                   goal(U::RecurringContribution, 1'500'000, 30, M::Real)},
        SolvedCase{"ContributionAfterWithdrawalsBegan", retirement,
                   goal(U::RecurringContribution, 250'000, 35)},
        SolvedCase{"ContributionInWholeYen", monthlySaver,
                   goal(U::RecurringContribution, 3'000'000, 10, M::Nominal, 0)},
        SolvedCase{"ContributionOnTheLongestPlan", longest,
                   goal(U::RecurringContribution, 5'000'000, 150)},
        SolvedCase{"DepositNominal", defaultParams, goal(U::InitialDeposit, 2'000'000, 25)},
        SolvedCase{"DepositRealMonthly", monthlySaver,
                   goal(U::InitialDeposit, 150'000, 10, M::Real)},
        SolvedCase{"DepositWithOverrides", withOverrides, goal(U::InitialDeposit, 3'000'000, 30)},
        SolvedCase{"DepositSoTheMoneyLasts", retirement,
                   goal(U::InitialDeposit, 100'000, 45, M::Real)},
        SolvedCase{"DepositInWholeYen", defaultParams,
                   goal(U::InitialDeposit, 1'234'567, 25, M::Nominal, 0)},
        SolvedCase{"ReturnNominal", defaultParams, goal(U::ProfitMargin, 2'000'000, 25)},
        SolvedCase{"ReturnRealWithOverrides", withOverrides,
                   goal(U::ProfitMargin, 900'000, 30, M::Real)},
        SolvedCase{"ReturnBelowZero", monthlySaver, goal(U::ProfitMargin, 60'000, 10)},
        SolvedCase{"ReturnWithWithdrawals", retirement, goal(U::ProfitMargin, 300'000, 40)},
        SolvedCase{"ReturnMonthlyDrawdown", drawdown, goal(U::ProfitMargin, 100'000, 30, M::Real)},
        SolvedCase{"YearsNominal", defaultParams, goal(U::Years, 1'000'000, 1)},
        SolvedCase{"YearsReal", monthlySaver, goal(U::Years, 250'000, 1, M::Real)},
        // Overrides up to year 20 keep shorter horizons out, and year 20 already reaches it.
        SolvedCase{"YearsNoShorterThanTheOverrides", withOverrides, goal(U::Years, 10'000, 1)},
        SolvedCase{"YearsWithOverrides", withOverrides, goal(U::Years, 1'000'000, 1, M::Real)},
        SolvedCase{"YearsWithAWithdrawalPhase", gentleRetirement, goal(U::Years, 900'000, 1)},
        SolvedCase{"WithdrawalMonthlyDrawdown", drawdown, goal(U::WithdrawalAmount, 0, 30)},
        SolvedCase{"WithdrawalYearlyAfterContributions", retirement,
                   goal(U::WithdrawalAmount, 0, 60)},
        SolvedCase{"WithdrawalUntilTheLastYear", longest, goal(U::WithdrawalAmount, 0, 200)},
        SolvedCase{"WithdrawalInWholeYen", drawdown,
                   goal(U::WithdrawalAmount, 0, 25, M::Nominal, 0)}),
    [](const testing::TestParamInfo<SolvedCase>& info) { return info.param.name; });

// The same fields as SolvedCase, plus the failure reason the solver is expected to give.
struct FailedCase {
    std::string name;
    std::function<SimulationParams()> params;
    GoalRequest request;
    GoalFailure failure;
};

void PrintTo(const FailedCase& c, std::ostream* out)
{
    *out << c.name;
}

class UnanswerableGoals : public testing::TestWithParam<FailedCase> {};

TEST_P(UnanswerableGoals, GiveTheirReasonInsteadOfANumber)
{
    const FailedCase& c = GetParam();
    const GoalOutcome outcome = solveGoal(c.params(), c.request);
    // gtest evaluates the streamed message only when the expectation fails, which is exactly when
    // an answer exists, so the dereference then prints the unexpected value.
    EXPECT_FALSE(outcome.answer.has_value()) << outcome.answer->value;
    EXPECT_EQ(outcome.failure, c.failure);
}

// A large deposit; the case built on it expects AlreadyMet when solving for the contribution.
SimulationParams wealthy()
{
    SimulationParams p = defaultParams();
    p.initialDeposit = 1'000'000;
    return p;
}

// Every contribution up to year 3 is overridden, so the recurring contribution has no say.
SimulationParams overriddenContributions()
{
    SimulationParams p = defaultParams();
    p.years = 3;
    p.contributionOverrides = {{1, 100}, {2, 100}, {3, 100}};
    return p;
}

// A margin of -1 wipes out the whole balance, so the case built on it expects no contribution to
// reach even a target of 1.
SimulationParams totalLoss()
{
    SimulationParams p = defaultParams();
    p.profitMargin = -1;
    return p;
}

// Monthly contributions refill the account after every withdrawal up to the horizon.
SimulationParams refilled()
{
    SimulationParams p = defaultParams();
    p.recurringContribution = 100;
    p.contributionFrequency = Frequency::Monthly;
    p.years = 30;
    p.withdrawal = WithdrawalConfig{1, std::nullopt, Frequency::Monthly, 50};
    return p;
}

// Nothing deposited and a yearly contribution in July: the phase ends in its first month.
SimulationParams emptyAtTheStart()
{
    SimulationParams p = defaultParams();
    p.withdrawal = WithdrawalConfig{1, std::nullopt, Frequency::Yearly, 0};
    return p;
}

// A horizon of 0 fails validation, and the solver reports InvalidParams for it.
SimulationParams invalidParams()
{
    SimulationParams p = defaultParams();
    p.years = 0;
    return p;
}

// The first case whose reason does not depend on the plan (TargetZero and those after it) shows
// that request checks on target and year are made on their own, whatever the unknown.
INSTANTIATE_TEST_SUITE_P(
    Reasons, UnanswerableGoals,
    testing::Values(
        FailedCase{"ContributionAlreadyMetByTheDeposit", wealthy,
                   goal(U::RecurringContribution, 5'000'000, 25), GoalFailure::AlreadyMet},
        FailedCase{"DepositAlreadyMetByTheContributions", defaultParams,
                   goal(U::InitialDeposit, 1'000'000, 25), GoalFailure::AlreadyMet},
        FailedCase{"DepositAlreadyMetInTodaysMoney", defaultParams,
                   goal(U::InitialDeposit, 398'060, 25, M::Real), GoalFailure::AlreadyMet},
        FailedCase{"ContributionOverriddenEveryYear", overriddenContributions,
                   goal(U::RecurringContribution, 1'000, 3), GoalFailure::Unreachable},
        FailedCase{"ContributionAtAReturnOfMinus100", totalLoss,
                   goal(U::RecurringContribution, 1, 25), GoalFailure::Unreachable},
        FailedCase{"DepositBeyondTheLargestAmount", defaultParams, goal(U::InitialDeposit, 1e16, 1),
                   GoalFailure::Unreachable},
        FailedCase{"ReturnAbove100Percent", defaultParams, goal(U::ProfitMargin, 1e12, 25),
                   GoalFailure::Unreachable},
        FailedCase{"YearsBeyond100", defaultParams, goal(U::Years, 1e12, 1),
                   GoalFailure::Unreachable},
        FailedCase{"WithdrawalWithoutAPhase", defaultParams, goal(U::WithdrawalAmount, 0, 25),
                   GoalFailure::NoWithdrawalPhase},
        FailedCase{"WithdrawalRefilledEveryMonth", refilled, goal(U::WithdrawalAmount, 0, 30),
                   GoalFailure::NoLimit},
        FailedCase{"WithdrawalsStartAfterTheYear", retirement, goal(U::WithdrawalAmount, 0, 15),
                   GoalFailure::NoLimit},
        FailedCase{"WithdrawalWhenTheMoneyIsGoneAnyway", emptyAtTheStart,
                   goal(U::WithdrawalAmount, 0, 10), GoalFailure::Unreachable},
        FailedCase{"TargetZero", defaultParams, goal(U::RecurringContribution, 0, 25),
                   GoalFailure::InvalidTarget},
        FailedCase{"TargetNegative", defaultParams, goal(U::Years, -5, 1),
                   GoalFailure::InvalidTarget},
        FailedCase{"TargetNotANumber", defaultParams,
                   goal(U::ProfitMargin, std::numeric_limits<double>::quiet_NaN(), 25),
                   GoalFailure::InvalidTarget},
        FailedCase{"TargetInfinite", defaultParams,
                   goal(U::InitialDeposit, std::numeric_limits<double>::infinity(), 25),
                   GoalFailure::InvalidTarget},
        FailedCase{"YearZero", defaultParams, goal(U::RecurringContribution, 1000, 0),
                   GoalFailure::InvalidYear},
        FailedCase{"YearAfterTheSimulation", defaultParams, goal(U::InitialDeposit, 1000, 26),
                   GoalFailure::InvalidYear},
        FailedCase{"WithdrawalYearAfterTheSimulation", retirement,
                   goal(U::WithdrawalAmount, 0, 121), GoalFailure::InvalidYear},
        FailedCase{"InvalidParams", invalidParams, goal(U::RecurringContribution, 1000, 1),
                   GoalFailure::InvalidParams}),
    [](const testing::TestParamInfo<FailedCase>& info) { return info.param.name; });

// The goal is read in the last simulated years too, after the horizon, where the value of a
// run that ended early is 0.
TEST(GoalSolver, ReadsTheYearsAfterTheHorizonAndAnEmptiedAccountAsZero)
{
    // The retirement plan runs dry before its run can end, so the number of rows is the year it
    // emptied.
    SimulationParams params = retirement();
    const SimulationResult result = simulate(params);
    const int emptied = static_cast<int>(result.yearlyResults.size());
    ASSERT_LT(emptied, 120);
    // The year after the last row reads as 0. In the last row itself the account holds nothing, so
    // its real value is 0 too.
    EXPECT_EQ(valueAtYear(result, emptied + 1, GoalMeasure::Nominal), 0);
    EXPECT_EQ(valueAtYear(result, emptied, GoalMeasure::Real), 0);
    // An ordinary year reads straight from its row, here row index 4 for year 5.
    EXPECT_EQ(valueAtYear(result, 5, GoalMeasure::Real), result.yearlyResults[4].realValue);

    // Lasting ten years longer takes a larger deposit than lasting to the year it ran dry.
    const GoalOutcome sooner = solveGoal(params, goal(U::InitialDeposit, 1, emptied));
    const GoalOutcome later = solveGoal(params, goal(U::InitialDeposit, 1, emptied + 10));
    ASSERT_TRUE(sooner.answer && later.answer);
    EXPECT_GT(later.answer->value, sooner.answer->value);
    EXPECT_GT(sooner.answer->value, params.initialDeposit);
}

// withGoalValue must alter only the field named by the unknown; comparing the whole struct catches
// changes to any other field.
TEST(GoalSolver, ChangesOnlyTheUnknown)
{
    const SimulationParams params = retirement();
    SimulationParams expected = params;
    expected.withdrawal->amount = 12.5;
    EXPECT_EQ(withGoalValue(params, GoalUnknown::WithdrawalAmount, 12.5), expected);
    expected = params;
    expected.years = 30;
    EXPECT_EQ(withGoalValue(params, GoalUnknown::Years, 30), expected);
    // Without a phase there is no amount to set.
    EXPECT_EQ(withGoalValue(defaultParams(), GoalUnknown::WithdrawalAmount, 5), defaultParams());
}

} // namespace
} // namespace vantorel
