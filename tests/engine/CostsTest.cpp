/*
 * Checks the simulation's costs: yearly fees, one-off deposits and withdrawals, and tax taken
 * either on withdrawals or on each year's gain. A frozen copy of the cost-free simulation pins
 * every plan without costs to the same figures bit for bit. Small worked accounts check each cost
 * on its own, and CostLedger is also driven directly year by year. Further cases cover the
 * reference contribution and the goal solver under costs, validation messages with their order and
 * translations, and tax mode names. Parameterised suites pair each named case with PrintTo and a
 * name generator, so test names and failures show the case's name.
 */
#include "engine/Costs.h"

#include "engine/GoalSolver.h"
#include "engine/ReferenceContribution.h"
#include "engine/Simulation.h"
#include "engine/Validation.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace vantorel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Tolerance for figures that are exact in decimal but carry rounding in binary, such as 980.1.
constexpr double Exact = 1e-9;
// Fed in as a fee, a tax rate or a one-off year or amount, to check that such input is reported or
// skipped.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The simulation as it was before costs, taxes and one-offs existed, kept verbatim: a plan
// that uses none of them must give exactly these figures, bit for bit.
SimulationResult plainSimulation(const SimulationParams& params)
{
    // Monthly growth factor; twelve months compound it into the yearly margin.
    const double growth = 1.0 + monthlyRate(params.profitMargin);
    // The run can outlast the contribution years when a withdrawal phase ends later. Contributions
    // stop after params.years while the loop goes on.
    const double length = simulationLength(params);
    SimulationResult result;
    result.params = params;
    std::vector<YearlyResult>& rows = result.yearlyResults;
    double balance = params.initialDeposit;
    double invested = params.initialDeposit;
    double withdrawn = 0;
    double inflationFactor = 1;
    for (int year = 1; year <= length; ++year) {
        const double inflation = inflationForYear(year, params);
        const bool withdrawing = isWithdrawalYear(year, params.withdrawal);
        // Cumulative, so real values divide by the whole price rise since the start, not just this
        // year's.
        inflationFactor *= 1.0 + inflation;
        const bool contributing = year <= params.years;
        const double contribution = contributing ? contributionForYear(year, params) : 0.0;
        const double startBalance = balance;
        double contributed = 0;
        double taken = 0;
        // Each month first withdraws, then pays in, then grows. Any other order would change the
        // figures and break the bit-for-bit comparison.
        for (int month = 0; month < 12; ++month) {
            if (withdrawing) {
                const double amount = withdrawalForMonth(params.withdrawal, balance, month);
                if (amount > 0) {
                    // The balance is floored at zero, while taken and withdrawn add the full
                    // amount withdrawalForMonth returned.
                    balance = std::max(balance - amount, 0.0);
                    taken += amount;
                    withdrawn += amount;
                }
            }
            if (contributing) {
                const double payment =
                    contributionForMonth(params.contributionFrequency, contribution, month);
                if (payment > 0) {
                    balance += payment;
                    contributed += payment;
                    invested += payment;
                }
            }
            balance *= growth;
            // Only a withdrawing year ends on an empty balance. The month loop stops here, and the
            // year loop stops after the row is written, so the last row shows the emptied year.
            if (withdrawing && balance <= 0) {
                balance = 0;
                break;
            }
        }
        // Growth alone: the end balance minus the start, with money paid in removed and money
        // taken out added back. Example: start 1000, 100 paid in, 50 out, end 1100 gives 1100 −
        // 1000 − 100 + 50 = 50.
        const double annualProfit = balance - startBalance - contributed + taken;
        YearlyResult row;
        row.year = year;
        row.contributionApplied = contributed;
        row.withdrawalApplied = taken;
        row.yearInflationRate = inflation;
        row.annualProfit = annualProfit;
        row.portfolioValue = balance;
        row.totalInvested = invested;
        // Adds everything withdrawn so far to the value, so a withdrawal is never counted as a
        // loss.
        row.totalProfit = balance + withdrawn - invested;
        row.monthlyProfit = annualProfit / 12;
        row.monthlyRealProfit = annualProfit / inflationFactor / 12;
        row.realValue = balance / inflationFactor;
        rows.push_back(row);
        if (withdrawing && balance <= 0)
            break;
    }
    // Needs at least one row, which any run of one year or more produces.
    const YearlyResult& last = rows.back();
    result.summary.finalTotal = last.portfolioValue;
    result.summary.totalProfit = last.totalProfit;
    result.summary.totalWithdrawn = withdrawn;
    result.summary.totalInvested = last.totalInvested;
    result.summary.finalMonthlyProfit = last.monthlyProfit;
    result.summary.finalRealValue = last.realValue;
    result.summary.realRateOfReturn =
        last.totalInvested > 0 ? last.realValue / last.totalInvested - 1 : 0.0;
    // The figures a plan without costs reports for the new fields.
    result.summary.netWithdrawn = withdrawn;
    // Without tax, the after-tax value is simply the final value.
    result.summary.afterTaxValue = last.portfolioValue;
    return result;
}

// A named change to defaultParams; the name labels the generated test and is what PrintTo shows.
struct Plan {
    std::string name;
    std::function<void(SimulationParams&)> change;
};

// Lets gtest print a case by its name; a std::function member has no printer of its own.
void PrintTo(const Plan& plan, std::ostream* out)
{
    *out << plan.name;
}

SimulationParams planOf(const Plan& plan)
{
    SimulationParams params = defaultParams();
    plan.change(params);
    return params;
}

class PlansWithoutCosts : public testing::TestWithParam<Plan> {};

TEST_P(PlansWithoutCosts, GiveExactlyThePlainFigures)
{
    const SimulationParams params = planOf(GetParam());
    // Guards the case itself: a plan that turned on a cost would make the exact comparison
    // meaningless.
    ASSERT_FALSE(usesCosts(params));
    const SimulationResult result = simulate(params);
    // operator== on doubles: bit-identical, not merely close.
    EXPECT_EQ(result, plainSimulation(params));
    for (const YearlyResult& row : result.yearlyResults) {
        EXPECT_EQ(row.feesPaid, 0);
        EXPECT_EQ(row.oneOffApplied, 0);
        EXPECT_EQ(row.taxPaid, 0);
    }
}

// A costed run whose costs are all zero must land on the same figures too: the hooks move
// nothing when there is nothing to move.
TEST_P(PlansWithoutCosts, ATaxModeAtRateZeroChangesNoFigure)
{
    for (const TaxMode mode : {TaxMode::OnWithdrawal, TaxMode::Yearly}) {
        SimulationParams params = planOf(GetParam());
        // Setting any mode makes usesCosts true, so the costed path runs with the rate and fees
        // the plan already has.
        params.taxMode = mode;
        ASSERT_TRUE(usesCosts(params));
        SimulationResult result = simulate(params);
        // Both the reported params and the local ones go back to the plan without the mode.
        // Otherwise result.params would differ in taxMode alone, and plainSimulation has to run on
        // the plan as it was.
        result.params = params = planOf(GetParam());
        EXPECT_EQ(result, plainSimulation(params)) << taxModeName(mode);
    }
}

// Each plan exercises a path of the month loop: rising contributions, a phase that empties the
// balance by yearly or by monthly payments, a phase reaching past the contribution years, the
// longest run, a margin of −1, zero rates, duplicate and empty overrides, and losses under
// withdrawals.
INSTANTIATE_TEST_SUITE_P(
    Costs, PlansWithoutCosts,
    testing::Values(
        Plan{"Defaults", [](SimulationParams&) {}},
        Plan{"MonthlyWithIncrease",
             [](SimulationParams& p) {
                 p.initialDeposit = 10000;
                 p.recurringContribution = 500;
                 p.contributionFrequency = Frequency::Monthly;
                 p.contributionIncrease = 50;
                 p.profitMargin = 0.06;
                 p.inflationRate = 0.03;
                 p.years = 10;
             }},
        Plan{"YearlyWithdrawalsRunDry",
             [](SimulationParams& p) {
                 p.initialDeposit = 100000;
                 p.recurringContribution = 0;
                 p.profitMargin = 0.05;
                 p.inflationRate = 0.02;
                 p.years = 5;
                 // Start year, end year (empty for an open end), frequency and amount, as the
                 // worked cases below read them.
                 p.withdrawal = WithdrawalConfig{1, std::nullopt, Frequency::Yearly, 20000};
             }},
        Plan{"MonthlyWithdrawalsRunDry",
             [](SimulationParams& p) {
                 p.initialDeposit = 100000;
                 p.recurringContribution = 0;
                 p.profitMargin = 0.05;
                 p.inflationRate = 0.02;
                 p.years = 5;
                 p.withdrawal = WithdrawalConfig{1, std::nullopt, Frequency::Monthly, 2000};
             }},
        Plan{"PhaseBeyondTheHorizon",
             [](SimulationParams& p) {
                 p.years = 10;
                 // Withdrawals from year 8 overlap the last contribution years and carry the run
                 // on to year 15.
                 p.withdrawal = WithdrawalConfig{8, 15, Frequency::Yearly, 10000};
             }},
        Plan{"LongestRun",
             [](SimulationParams& p) {
                 p.years = 100;
                 // A phase opening at year 100 with no end takes the run past the 100 contribution
                 // years.
                 p.withdrawal = WithdrawalConfig{100, std::nullopt, Frequency::Monthly, 50000};
             }},
        Plan{"MarginMinusOne", [](SimulationParams& p) { p.profitMargin = -1; }},
        Plan{"NoGrowthNoInflation",
             [](SimulationParams& p) {
                 p.profitMargin = 0;
                 p.inflationRate = 0;
                 p.initialDeposit = 1000;
                 p.years = 3;
             }},
        Plan{"Overrides",
             [](SimulationParams& p) {
                 p.contributionIncrease = 1000;
                 // Year 2 appears twice and year 4 has an empty override. Whatever rule simulate
                 // applies, the frozen copy must give the same result.
                 p.contributionOverrides = {{2, 5000}, {2, 7000}, {4, std::nullopt}};
                 p.inflationOverrides = {{1, 0.1}, {3, 0}};
                 p.years = 6;
             }},
        Plan{"LossesWithMonthlyWithdrawals",
             [](SimulationParams& p) {
                 p.profitMargin = -0.07;
                 p.initialDeposit = 50000;
                 p.withdrawal = WithdrawalConfig{3, 40, Frequency::Monthly, 300};
             }}),
    [](const testing::TestParamInfo<Plan>& info) { return info.param.name; });

// A plain account: money only grows at the margin, nothing else moves.
SimulationParams account(double deposit, double margin, double years)
{
    // With no contributions and zero inflation, each worked figure below follows from the deposit,
    // the margin and whatever the test adds.
    SimulationParams params = defaultParams();
    params.initialDeposit = deposit;
    params.recurringContribution = 0;
    params.profitMargin = margin;
    params.inflationRate = 0;
    params.years = years;
    return params;
}

TEST(Costs, AFeeAloneTakesItsRateOfTheBalanceEachYear)
{
    SimulationParams params = account(1000, 0, 2);
    params.annualFee = 0.01;
    const SimulationResult result = simulate(params);
    ASSERT_EQ(result.yearlyResults.size(), 2u);
    const YearlyResult& first = result.yearlyResults[0];
    const YearlyResult& second = result.yearlyResults[1];
    // Twelve monthly fees compound to 1 %: 1000 × 0.99, then × 0.99 again.
    EXPECT_NEAR(first.portfolioValue, 990, Exact);
    EXPECT_NEAR(first.feesPaid, 10, Exact);
    // Fees count against profit, so the year's profit is exactly minus the fee.
    EXPECT_NEAR(first.annualProfit, -10, Exact);
    EXPECT_NEAR(second.portfolioValue, 980.1, Exact);
    EXPECT_NEAR(second.feesPaid, 9.9, Exact);
    // 980.1 − 1000 = −19.9: over the run, the fees are the whole loss.
    EXPECT_NEAR(second.totalProfit, -19.9, Exact);
    EXPECT_NEAR(result.summary.totalFees, 19.9, Exact);
    EXPECT_EQ(result.summary.totalTax, 0);
    EXPECT_EQ(second.taxPaid, 0);
    EXPECT_EQ(second.oneOffApplied, 0);
}

TEST(Costs, AFeeIsChargedAfterEachMonthsGrowth)
{
    SimulationParams params = account(1000, 0.1, 1);
    params.annualFee = 0.01;
    const SimulationResult result = simulate(params);
    // Growth and fee multiply month by month: 1000 × 1.1 × 0.99.
    EXPECT_NEAR(result.summary.finalTotal, 1089, Exact);
    // Month k charges on 1000 × (g q)^k × g, g = 1.1^(1/12), q = 0.99^(1/12).
    const double g = std::pow(1.1, 1.0 / 12);
    const double q = std::pow(0.99, 1.0 / 12);
    // The sum over k = 0 to 11 of 1000 (gq)^k g (1 − q), written as a geometric series.
    const double fees = 1000 * g * (1 - q) * (1 - std::pow(g * q, 12)) / (1 - g * q);
    EXPECT_NEAR(result.yearlyResults[0].feesPaid, fees, Exact);
    // Profit is counted after fees: 1089 − 1000 = 89.
    EXPECT_NEAR(result.yearlyResults[0].annualProfit, 89, Exact);
}

// Expected year-2 figures for a list of one-offs applied to a 1000 account without growth.
struct OneOffCase {
    std::string name;
    std::vector<OneOff> oneOffs;
    double endOfYear2;
    double withdrawnInYear2;
    double oneOffInYear2;
    double investedAfterYear2;
};

void PrintTo(const OneOffCase& c, std::ostream* out)
{
    *out << c.name;
}

class OneOffsInOneYear : public testing::TestWithParam<OneOffCase> {};

// The cases differ only in order, and the order decides how much a withdrawal can take.
TEST_P(OneOffsInOneYear, ApplyInListOrderAtTheStartOfTheYear)
{
    const OneOffCase& c = GetParam();
    SimulationParams params = account(1000, 0, 3);
    params.oneOffs = c.oneOffs;
    const SimulationResult result = simulate(params);
    ASSERT_EQ(result.yearlyResults.size(), 3u);
    const YearlyResult& year2 = result.yearlyResults[1];
    EXPECT_EQ(year2.portfolioValue, c.endOfYear2);
    EXPECT_EQ(year2.withdrawalApplied, c.withdrawnInYear2);
    // oneOffApplied nets what actually moved. In one order that is 500 − 1200 = −700; in the other
    // it is 500 − 1000 = −500, because only the 1000 present could go out.
    EXPECT_EQ(year2.oneOffApplied, c.oneOffInYear2);
    // Deposits raise the invested total. Withdrawals are recorded in withdrawalApplied and leave
    // it at 1500.
    EXPECT_EQ(year2.totalInvested, c.investedAfterYear2);
    // A deposit is never profit, a withdrawal never a loss.
    EXPECT_EQ(year2.annualProfit, 0);
    EXPECT_EQ(year2.contributionApplied, 0);
    // Value plus withdrawn minus invested: 300 + 1200 − 1500 and 500 + 1000 − 1500 are both 0.
    EXPECT_EQ(year2.totalProfit, 0);
    // The one-off at year 1.5 is not applied in year 1.
    EXPECT_EQ(result.yearlyResults[0].oneOffApplied, 0);
}

// Fields: year-2 end value, year-2 withdrawal, year-2 net one-off, and invested total after year
// 2.
INSTANTIATE_TEST_SUITE_P(
    Costs, OneOffsInOneYear,
    testing::Values(
        // 1000 + 500 = 1500, then 1200 out: 300 left.
        OneOffCase{"DepositFirst", {{2, 500}, {2, -1200}}, 300, 1200, -700, 1500},
        // 1200 asked from 1000 takes 1000, then 500 in.
        OneOffCase{"WithdrawalFirst", {{2, -1200}, {2, 500}}, 500, 1000, -500, 1500},
        // Later years listed first change nothing about year 2.
        OneOffCase{
            "OtherYearsAround", {{3, 50}, {2, 500}, {1.5, 7}, {2, -1200}}, 300, 1200, -700, 1500}),
    [](const testing::TestParamInfo<OneOffCase>& info) { return info.param.name; });

TEST(Costs, OneOffsComeBeforeTheMonthsWithdrawalAndTheExhaustionRuleHolds)
{
    SimulationParams params = account(1000, 0, 3);
    params.withdrawal = WithdrawalConfig{2, 3, Frequency::Yearly, 300};
    params.oneOffs = {{3, 50}, {2, 500}, {2, -1000}};
    const SimulationResult result = simulate(params);
    // Year 2: 1500, 1000 out by the one-off, 300 by the phase: 200 left.
    // Year 3: 250 after the deposit, the phase takes all of it and the run ends.
    ASSERT_EQ(result.yearlyResults.size(), 3u);
    const YearlyResult& year2 = result.yearlyResults[1];
    EXPECT_EQ(year2.portfolioValue, 200);
    EXPECT_EQ(year2.withdrawalApplied, 1300);
    // The 500 in and 1000 out net to −500. The phase's 300 comes on top in withdrawalApplied,
    // making 1300 in all.
    EXPECT_EQ(year2.oneOffApplied, -500);
    const YearlyResult& year3 = result.yearlyResults[2];
    EXPECT_EQ(year3.portfolioValue, 0);
    EXPECT_EQ(year3.withdrawalApplied, 250);
    EXPECT_EQ(year3.oneOffApplied, 50);
    // 1000 + 500 + 50 invested and 1000 + 300 + 250 withdrawn; with no tax, net withdrawn equals
    // gross.
    EXPECT_EQ(year3.totalInvested, 1550);
    EXPECT_EQ(result.summary.totalWithdrawn, 1550);
    EXPECT_EQ(result.summary.netWithdrawn, 1550);
}

TEST(Costs, ADepositGrowsForTheWholeYear)
{
    SimulationParams params = account(0, 0.1, 2);
    params.oneOffs = {{2, 1000}};
    const SimulationResult result = simulate(params);
    const YearlyResult& year2 = result.yearlyResults[1];
    // A deposit at the start of year 2 gets all twelve months of growth: 1000 × 1.1 = 1100.
    EXPECT_NEAR(year2.portfolioValue, 1100, Exact);
    EXPECT_NEAR(year2.annualProfit, 100, Exact);
    EXPECT_EQ(year2.totalInvested, 1000);
    EXPECT_EQ(year2.oneOffApplied, 1000);
}

TEST(Costs, AnEmptyingOneOffOutsideTheWithdrawalPhaseDoesNotEndTheRun)
{
    SimulationParams params = account(1000, 0, 3);
    params.recurringContribution = 100;
    params.oneOffs = {{2, -5000}};
    const SimulationResult result = simulate(params);
    ASSERT_EQ(result.yearlyResults.size(), 3u);
    // Year 2 opens at the 1000 deposit plus year 1's 100. The one-off takes those 1100, then year
    // 2's 100 is paid in. Outside a withdrawal phase the run continues, and year 3 adds another
    // 100.
    EXPECT_EQ(result.yearlyResults[1].withdrawalApplied, 1100);
    EXPECT_EQ(result.yearlyResults[1].portfolioValue, 100);
    EXPECT_EQ(result.yearlyResults[2].portfolioValue, 200);
}

struct WithdrawalTaxCase {
    std::string name;
    double margin;
    double taxInYear2;
    double finalValue;
    double afterTaxValue;
};

void PrintTo(const WithdrawalTaxCase& c, std::ostream* out)
{
    *out << c.name;
}

class TaxOnWithdrawal : public testing::TestWithParam<WithdrawalTaxCase> {};

// 1000 paid in grows (or shrinks) for a year, then 500 is withdrawn in month 0 of year 2.
TEST_P(TaxOnWithdrawal, TaxesTheGainShareOfEachWithdrawal)
{
    const WithdrawalTaxCase& c = GetParam();
    // A margin of 1 doubles the balance in a year; a margin of −0.2 cuts it by a fifth.
    SimulationParams params = account(1000, c.margin, 2);
    params.withdrawal = WithdrawalConfig{2, 2, Frequency::Yearly, 500};
    params.taxMode = TaxMode::OnWithdrawal;
    params.taxRate = 0.25;
    const SimulationResult result = simulate(params);
    ASSERT_EQ(result.yearlyResults.size(), 2u);
    // Nothing is withdrawn in year 1, so no tax falls due there.
    EXPECT_EQ(result.yearlyResults[0].taxPaid, 0);
    EXPECT_NEAR(result.yearlyResults[1].taxPaid, c.taxInYear2, Exact);
    EXPECT_EQ(result.yearlyResults[1].withdrawalApplied, 500);
    EXPECT_NEAR(result.summary.totalTax, c.taxInYear2, Exact);
    EXPECT_NEAR(result.summary.netWithdrawn, 500 - c.taxInYear2, Exact);
    EXPECT_NEAR(result.summary.finalTotal, c.finalValue, Exact);
    // afterTaxValue also deducts the tax the remaining gain would pay if it were all withdrawn;
    // with no gain it equals the final value.
    EXPECT_NEAR(result.summary.afterTaxValue, c.afterTaxValue, Exact);
}

// The gain share of a withdrawal is (V − basis) / V, and the basis falls in proportion to the
// share of value taken out: 1000 × (1 − 500/2000) = 750. In the loss case, 1000 × (1 − 500/800) =
// 375, and the 300 left shrinks to 240.
INSTANTIATE_TEST_SUITE_P(
    Costs, TaxOnWithdrawal,
    testing::Values(
        // V 2000, basis 1000: half of 500 is gain, taxed at 25 %: 62.50. The basis falls to
        // 750; 1500 doubles to 3000, whose gain share 2250 would pay 562.50.
        WithdrawalTaxCase{"Gain", 1, 62.5, 3000, 2437.5},
        // V 800 below the basis: no tax; the basis falls to 375 and stays above the 240 left.
        WithdrawalTaxCase{"Loss", -0.2, 0, 240, 240}),
    [](const testing::TestParamInfo<WithdrawalTaxCase>& info) { return info.param.name; });

TEST(Costs, ContributionsAndDepositsRaiseTheCostBasis)
{
    // 1000 in, no growth: withdrawing is tax-free however it is paid in.
    SimulationParams params = account(400, 0, 3);
    params.recurringContribution = 300;
    params.oneOffs = {{2, 300}};
    params.withdrawal = WithdrawalConfig{3, 3, Frequency::Yearly, 100};
    params.taxMode = TaxMode::OnWithdrawal;
    params.taxRate = 0.5;
    const SimulationResult result = simulate(params);
    // With zero margin the value never rises above what was paid in, so no withdrawal carries a
    // gain share and the after-tax value equals the final value.
    EXPECT_EQ(result.summary.totalTax, 0);
    EXPECT_EQ(result.summary.afterTaxValue, result.summary.finalTotal);
}

TEST(Costs, YearlyTaxTakesTheRateOfEachYearsGainAfterFees)
{
    SimulationParams params = account(1000, 0.1, 2);
    params.taxMode = TaxMode::Yearly;
    params.taxRate = 0.3;
    const SimulationResult result = simulate(params);
    // Year 1: gain 100, tax 30, 1070 left. Year 2: gain 107, tax 32.10, 1144.90 left.
    ASSERT_EQ(result.yearlyResults.size(), 2u);
    EXPECT_NEAR(result.yearlyResults[0].taxPaid, 30, Exact);
    // Tax comes out of the balance at the end of the year, and annualProfit is reported after it:
    // 100 − 30 = 70 and 107 − 32.10 = 74.90.
    EXPECT_NEAR(result.yearlyResults[0].annualProfit, 70, Exact);
    EXPECT_NEAR(result.yearlyResults[1].taxPaid, 32.1, Exact);
    EXPECT_NEAR(result.yearlyResults[1].portfolioValue, 1144.9, Exact);
    EXPECT_NEAR(result.yearlyResults[1].annualProfit, 74.9, Exact);
    EXPECT_NEAR(result.summary.totalTax, 62.1, Exact);
    EXPECT_EQ(result.summary.afterTaxValue, result.summary.finalTotal);

    // With a 1 % fee the gain is 1089 − 1000 = 89 before tax.
    params.annualFee = 0.01;
    const SimulationResult charged = simulate(params);
    EXPECT_NEAR(charged.yearlyResults[0].taxPaid, 0.3 * 89, Exact);
    // The fee is taken before the gain is measured, so tax falls on 89, not on 100.
    EXPECT_NEAR(charged.yearlyResults[0].portfolioValue, 1089 - 0.3 * 89, Exact);
}

TEST(Costs, YearlyTaxIsNotDueOnLosses)
{
    SimulationParams params = account(1000, -0.1, 3);
    params.taxMode = TaxMode::Yearly;
    params.taxRate = 0.3;
    const SimulationResult result = simulate(params);
    EXPECT_EQ(result.summary.totalTax, 0);
    // 1000 × 0.9³ = 729, with no tax taken.
    EXPECT_NEAR(result.summary.finalTotal, 729, Exact);
}

// With one margin for every year, every year's gain has the same sign; the carried loss
// shows once returns vary, so the ledger is driven year by year here.
TEST(CostLedger, CarriesALossAcrossTwoYears)
{
    SimulationParams params = account(1000, 0, 4);
    params.taxMode = TaxMode::Yearly;
    params.taxRate = 0.5;
    CostLedger ledger(params);
    // Runs one year through the ledger alone, with nothing paid in or taken out, and returns the
    // year's tax together with the balance left after it.
    const auto year = [&ledger](double start, double end) {
        ledger.startYear(start);
        // The arguments are the end balance, the amount contributed and the amount withdrawn.
        const double left = ledger.closeYear(end, 0, 0);
        return std::pair(ledger.yearTax(), left);
    };
    // Loss of 200: carried.
    EXPECT_EQ(year(1000, 800), std::pair(0.0, 800.0));
    // Gain of 100 against 200 carried: no tax, 100 still carried.
    EXPECT_EQ(year(800, 900), std::pair(0.0, 900.0));
    // Gain of 200: the first 100 offsets the rest of the loss, 100 is taxed.
    EXPECT_EQ(year(900, 1100), std::pair(50.0, 1050.0));
    // Nothing left to offset.
    EXPECT_EQ(year(1050, 1250), std::pair(100.0, 1150.0));
    // 50 + 100.
    EXPECT_EQ(ledger.totalTax(), 150);
}

TEST(CostLedger, YearlyGainCountsMoneyInAndOutAndNeverTakesMoreThanTheBalance)
{
    SimulationParams params = account(0, 0, 1);
    params.taxMode = TaxMode::Yearly;
    params.taxRate = 1;
    CostLedger ledger(params);
    // 1000 start, 300 contributed, 500 withdrawn, 900 at the end: gain 100.
    ledger.startYear(1000);
    // 900 − 1000 − 300 + 500 = 100, all of it taxed at a rate of 1.
    EXPECT_EQ(ledger.closeYear(900, 300, 500), 800);
    EXPECT_EQ(ledger.yearTax(), 100);
    // A year that ended empty with gains withdrawn pays what is there: nothing.
    ledger.startYear(100);
    // The gain is 0 − 100 − 0 + 150 = 50, but the tax is capped at the empty balance.
    EXPECT_EQ(ledger.closeYear(0, 0, 150), 0);
    EXPECT_EQ(ledger.yearTax(), 0);
}

TEST(Costs, YearlyTaxAlsoClosesAYearThatEndsEarly)
{
    // 100000 at 5 %: the yearly phase of 20000 runs dry in year 6 (see the plain figures);
    // each full year's gain is taxed, and so is the last, shortened one.
    SimulationParams params = account(100000, 0.05, 5);
    params.withdrawal = WithdrawalConfig{1, std::nullopt, Frequency::Yearly, 20000};
    params.taxMode = TaxMode::Yearly;
    params.taxRate = 0.2;
    const SimulationResult result = simulate(params);
    const YearlyResult& first = result.yearlyResults.front();
    // 80000 grows by 4000; 800 tax.
    EXPECT_NEAR(first.taxPaid, 800, Exact);
    // Month 0 takes 20000, leaving 80000, which grows by 5 % to 84000. Twenty per cent of the 4000
    // gain is 800, leaving 83200.
    EXPECT_NEAR(first.portfolioValue, 83200, Exact);
    const YearlyResult& last = result.yearlyResults.back();
    EXPECT_EQ(last.portfolioValue, 0);
    // The last year ends empty, so its tax, capped at the balance, is 0.
    EXPECT_EQ(last.taxPaid, 0);
    double taxes = 0;
    for (const YearlyResult& row : result.yearlyResults)
        taxes += row.taxPaid;
    // The summary must equal the sum of the rows, including the shortened last year.
    EXPECT_EQ(result.summary.totalTax, taxes);
}

TEST(Costs, FeesSpeedUpExhaustion)
{
    // 1000 without growth, 100 a month out, 1.2 % a year in fees: after nine months
    // 95.50 is left, and month 10 takes it; fees come to 4.50.
    SimulationParams params = account(1000, 0, 1);
    params.withdrawal = WithdrawalConfig{1, std::nullopt, Frequency::Monthly, 100};
    params.annualFee = 0.012;
    const SimulationResult result = simulate(params);
    ASSERT_EQ(result.yearlyResults.size(), 1u);
    const YearlyResult& year = result.yearlyResults[0];
    EXPECT_EQ(year.portfolioValue, 0);
    // Withdrawals and fees add up to the 1000 paid in, since without growth nothing else enters or
    // leaves.
    EXPECT_NEAR(year.withdrawalApplied, 995.4992614026663, 1e-8);
    EXPECT_NEAR(year.feesPaid, 4.500738597333692, 1e-8);
    // Fees are the only thing that changes the value apart from withdrawals, so profit is exactly
    // minus the fees.
    EXPECT_NEAR(year.annualProfit, -4.500738597333692, 1e-8);
    EXPECT_NEAR(result.summary.totalFees, year.feesPaid, Exact);
    // The same plan without fees lasts the full ten months with 1000 taken.
    params.annualFee = 0;
    // Ten payments of 100 take exactly the 1000.
    EXPECT_EQ(simulate(params).yearlyResults[0].withdrawalApplied, 1000);
}

TEST(Costs, EveryFeatureTogetherKeepsTheTotalsConsistent)
{
    SimulationParams params = defaultParams();
    params.years = 30;
    params.withdrawal = WithdrawalConfig{20, 60, Frequency::Monthly, 2500};
    params.annualFee = 0.008;
    params.oneOffs = {{5, 20000}, {25, -15000}, {25, 3000}};
    params.taxMode = TaxMode::OnWithdrawal;
    params.taxRate = 0.19;
    const SimulationResult result = simulate(params);
    double fees = 0;
    double taxes = 0;
    double withdrawn = 0;
    double oneOffs = 0;
    for (const YearlyResult& row : result.yearlyResults) {
        fees += row.feesPaid;
        taxes += row.taxPaid;
        withdrawn += row.withdrawalApplied;
        oneOffs += row.oneOffApplied;
        // Each row's totalProfit must be its value plus everything withdrawn so far minus the
        // invested total. The tolerance scales with the invested sum.
        EXPECT_NEAR(row.totalProfit, row.portfolioValue + withdrawn - row.totalInvested,
                    1e-6 * std::max(1.0, row.totalInvested));
    }
    EXPECT_NEAR(result.summary.totalFees, fees, 1e-6);
    EXPECT_NEAR(result.summary.totalTax, taxes, 1e-6);
    // Net one-offs: every planned amount is applied in full, and none is capped by the balance.
    EXPECT_NEAR(oneOffs, 20000 - 15000 + 3000, 1e-9);
    // OnWithdrawal tax must actually arise in this plan for the other checks to mean anything.
    EXPECT_GT(result.summary.totalTax, 0);
    EXPECT_NEAR(result.summary.netWithdrawn, result.summary.totalWithdrawn - taxes, 1e-6);
    // Row 24 is year 25: 25 yearly contributions of 12000 plus the two deposits. The 15000
    // withdrawn that year does not lower the invested total.
    EXPECT_EQ(result.yearlyResults[24].totalInvested, 12000 * 25 + 20000 + 3000);
}

TEST(Costs, TheReferenceContributionSeesFeesAndYearOneOneOffs)
{
    SimulationParams params = defaultParams();
    params.initialDeposit = 10000;
    params.profitMargin = 0;
    // Without growth the hint is the inflation rate of what year 1 holds: 0.04 × 22000.
    EXPECT_NEAR(referenceContribution(params), 880, 1e-9);
    params.oneOffs = {{1, 5000}};
    // A year-1 deposit raises what year 1 holds to 27000; a year-2 deposit leaves the hint where
    // it was.
    EXPECT_NEAR(referenceContribution(params), 0.04 * 27000, 1e-9);
    params.oneOffs = {{2, 5000}};
    EXPECT_NEAR(referenceContribution(params), 880, 1e-9);
    params.oneOffs.clear();
    params.annualFee = 0.05;
    // A fee eats into year 1's holdings, which lowers the hint.
    EXPECT_LT(referenceContribution(params), 880);
}

TEST(Costs, TheReferenceContributionSurvivesRejectedOneOffs)
{
    // The hint shows while validation reports problems, so it must read them safely.
    SimulationParams params = defaultParams();
    params.profitMargin = 0;
    params.initialDeposit = 10000;
    params.oneOffs = {
        {NaN, 5}, {1, NaN}, {1, 5000}, {-std::numeric_limits<double>::infinity(), 1}, {NaN, 7}};
    // Only {1, 5000} is usable. Entries with a NaN or infinite field are skipped, giving the same
    // 27000 as a single valid year-1 deposit.
    EXPECT_NEAR(referenceContribution(params), 0.04 * 27000, 1e-9);
}

TEST(Costs, TheGoalSolverRunsOnTheCostedSimulation)
{
    GoalRequest request;
    request.unknown = GoalUnknown::RecurringContribution;
    request.target = 500000;
    request.year = 25;
    SimulationParams params = defaultParams();
    const GoalOutcome plain = solveGoal(params, request);
    params.annualFee = 0.02;
    const GoalOutcome charged = solveGoal(params, request);
    // ASSERT, so a missing answer stops the test before either optional is dereferenced.
    ASSERT_TRUE(plain.answer && charged.answer);
    // With a 2 % fee, a higher contribution is needed to reach 500000 by year 25.
    EXPECT_GT(charged.answer->value, plain.answer->value);
}

// A change to defaultParams and the exact list validateParams must return, in order.
struct ValidationCase {
    std::string name;
    std::function<void(SimulationParams&)> change;
    std::vector<std::string> expected;
};

void PrintTo(const ValidationCase& c, std::ostream* out)
{
    *out << c.name;
}

class ValidateCosts : public testing::TestWithParam<ValidationCase> {};

TEST_P(ValidateCosts, ListsEveryProblemInOrderAfterTheOthers)
{
    SimulationParams params = defaultParams();
    GetParam().change(params);
    // Comparing whole vectors checks the order and that nothing else is reported.
    EXPECT_EQ(validateParams(params), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Costs, ValidateCosts,
    testing::Values(
        ValidationCase{"BoundsAreValid",
                       [](SimulationParams& p) {
                           // 0.1 and 1 are inclusive upper ends. Year 25 is the last allowed year
                           // under the defaults, and amounts may be negative or large.
                           p.annualFee = 0.1;
                           p.taxMode = TaxMode::Yearly;
                           p.taxRate = 1;
                           p.oneOffs = {{1, -1}, {25, 1e9}};
                       },
                       {}},
        ValidationCase{"ZeroRateIsValid",
                       [](SimulationParams& p) {
                           p.taxMode = TaxMode::OnWithdrawal;
                           // A zero rate is accepted with a mode set.
                           p.taxRate = 0;
                       },
                       {}},
        ValidationCase{"RateWithoutModeIsIgnored", [](SimulationParams& p) { p.taxRate = 5; }, {}},
        ValidationCase{"FeeAboveTen",
                       [](SimulationParams& p) { p.annualFee = 0.1000001; },
                       {"Annual fee must be between 0% and 10%"}},
        ValidationCase{"FeeNotANumber",
                       [](SimulationParams& p) { p.annualFee = NaN; },
                       {"Annual fee must be between 0% and 10%"}},
        ValidationCase{"UnknownModeAndItsRate",
                       [](SimulationParams& p) {
                           // An unknown mode reports its own error, and the rate is still checked,
                           // so a NaN rate adds a second message.
                           p.taxMode = TaxMode::Unknown;
                           p.taxRate = NaN;
                       },
                       {"Tax mode must be none, on withdrawal or yearly",
                        "Tax rate must be between 0% and 100%"}},
        ValidationCase{"OneOffYearFollowsTheSimulatedLength",
                       [](SimulationParams& p) {
                           // A closed phase ending at 40 sets the last allowed one-off year, so 40
                           // passes and 41 fails; one-offs are numbered from 1.
                           p.withdrawal = WithdrawalConfig{25, 40, Frequency::Yearly, 0};
                           p.oneOffs = {{40, 5}, {41, 5}};
                       },
                       {"One-off #2 year must be between year 1 and year 40"}},
        ValidationCase{"OneOffYearUpToTheOpenPhasesEnd",
                       [](SimulationParams& p) {
                           // An open phase starting at 25 allows one-offs up to year 125.
                           p.withdrawal = WithdrawalConfig{25, std::nullopt, Frequency::Yearly, 0};
                           p.oneOffs = {{125, 5}, {126, 5}};
                       },
                       {"One-off #2 year must be between year 1 and year 125"}},
        ValidationCase{"EverythingInOrder",
                       [](SimulationParams& p) {
                           p.inflationRate = -1;
                           p.annualFee = -0.01;
                           p.taxMode = TaxMode::Yearly;
                           p.taxRate = 1.5;
                           // All year problems come before all amount problems. #3 fails on its
                           // year 2.5, even though it lies between 1 and 25, and on its NaN
                           // amount; #4's amount of −1 is accepted.
                           p.oneOffs = {{0, 100}, {3, 0}, {2.5, NaN}, {26, -1}};
                       },
                       {"Inflation rate must be between 0% and 100%",
                        "Annual fee must be between 0% and 10%",
                        "Tax rate must be between 0% and 100%",
                        "One-off #1 year must be between year 1 and year 25",
                        "One-off #3 year must be between year 1 and year 25",
                        "One-off #4 year must be between year 1 and year 25",
                        "One-off #2 amount must be a number other than 0",
                        "One-off #3 amount must be a number other than 0"}},
        ValidationCase{"TooManyOneOffs",
                       [](SimulationParams& p) {
                           // Only the count is reported here, because every entry is valid.
                           p.oneOffs.assign(MaxOneOffs + 1, OneOff{1, 10});
                       },
                       {"There can be at most 1000 one-off amounts"}},
        ValidationCase{"AsManyAsAllowed",
                       [](SimulationParams& p) {
                           p.oneOffs.assign(MaxOneOffs, OneOff{1, 10});
                       },
                       {}}),
    [](const testing::TestParamInfo<ValidationCase>& info) { return info.param.name; });

TEST(ValidateCosts, EnglishMessagesTranslateUnchanged)
{
    SimulationParams params = defaultParams();
    params.annualFee = 1;
    params.taxMode = TaxMode::Unknown;
    params.oneOffs.assign(MaxOneOffs + 1, OneOff{0, 0});
    const std::vector<std::string> errors = validateParams(params);
    // Fee, mode and count give three messages, and each {0, 0} entry adds a year message and an
    // amount message: entries are still checked when there are too many.
    ASSERT_EQ(errors.size(), 3u + 2 * (MaxOneOffs + 1));
    // English text comes back unchanged, the numbered one-off messages included.
    EXPECT_EQ(translatedErrors(errors, "en"), errors);
}

TEST(ValidateCosts, RomanianAndGermanFillInIndexAndLastYear)
{
    // Templated messages are matched, and the one-off number and last year are carried into the
    // translation.
    EXPECT_EQ(translateError("One-off #3 year must be between year 1 and year 125", "ro"),
              "Suma unică #3: anul trebuie să fie între anul 1 și anul 125");
    EXPECT_EQ(translateError("One-off #12 amount must be a number other than 0", "de"),
              "Einmalbetrag #12 muss eine Zahl ungleich 0 sein");
    EXPECT_EQ(translateError("Annual fee must be between 0% and 10%", "de"),
              "Die jährliche Gebühr muss zwischen 0% und 10% liegen");
    EXPECT_EQ(translateError("Tax rate must be between 0% and 100%", "ro"),
              "Cota de impozit trebuie să fie între 0% și 100%");
    // Near misses stay as they are.
    EXPECT_EQ(translateError("One-off # year must be between year 1 and year 125", "de"),
              "One-off # year must be between year 1 and year 125");
    // A missing index or a year with a non-digit fails the match, so the English text comes back
    // unchanged.
    EXPECT_EQ(translateError("One-off #3 year must be between year 1 and year 12x", "de"),
              "One-off #3 year must be between year 1 and year 12x");
}

TEST(TaxMode, NamesRoundTripAndOtherTextIsUnknown)
{
    for (const TaxMode mode : {TaxMode::None, TaxMode::OnWithdrawal, TaxMode::Yearly})
        EXPECT_EQ(taxModeFromName(taxModeName(mode)), mode);
    EXPECT_EQ(taxModeName(TaxMode::OnWithdrawal), "onWithdrawal");
    // Names are matched case-sensitively, so the capitalised form gives Unknown, as does the empty
    // string.
    EXPECT_EQ(taxModeFromName("OnWithdrawal"), TaxMode::Unknown);
    EXPECT_EQ(taxModeFromName(""), TaxMode::Unknown);
}

} // namespace
} // namespace vantorel
