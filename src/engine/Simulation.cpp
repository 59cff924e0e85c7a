/*
 * Projects a plan month by month and supplies the per-year and per-month rules the projection is
 * built from. simulate walks years 1 to simulationLength, and in each month it takes any
 * withdrawal, adds any contribution, then grows the balance. When costs are in use, a CostLedger
 * wraps those steps and also applies one-offs at the start of each year and tax at its close. Each
 * year gives one row, and the last row yields the summary.
 */
#include "engine/Simulation.h"

#include "engine/Costs.h"

#include <algorithm>
#include <cmath>

namespace vantorel {

namespace {

constexpr int MonthsPerYear = 12;
// Months are zero-based: a yearly contribution lands in the seventh month, and a yearly withdrawal
// in the first.
constexpr int YearlyContributionMonth = 6;
constexpr int YearlyWithdrawalMonth = 0;

} // namespace

double monthlyRate(double profitMargin)
{
    // The twelfth root, so that twelve months compound to the yearly margin: 0.09 gives about
    // 0.0072 a month.
    return std::pow(1.0 + profitMargin, 1.0 / 12.0) - 1.0;
}

double simulationLength(const SimulationParams& params)
{
    // Without withdrawals the plan ends with its contribution years; an open-ended withdrawal runs
    // 100 years more (25 becomes 125), and a later stop year extends the plan to that year.
    if (!params.withdrawal)
        return params.years;
    if (params.withdrawal->stopYear)
        return std::max(params.years, *params.withdrawal->stopYear);
    return params.years + 100;
}

double inflationForYear(int year, const SimulationParams& params)
{
    // The first override for the year that carries a rate wins; entries without one are skipped.
    for (const InflationOverride& entry : params.inflationOverrides) {
        if (entry.year == year && entry.inflationRate)
            return *entry.inflationRate;
    }
    return params.inflationRate;
}

double contributionForYear(int year, const SimulationParams& params)
{
    for (const ContributionOverride& entry : params.contributionOverrides) {
        if (entry.year == year && entry.contribution)
            return *entry.contribution;
    }
    // Otherwise the amount rises linearly: 12000 with an increase of 500 gives 13000 in year 3.
    return params.recurringContribution + params.contributionIncrease * (year - 1);
}

bool isWithdrawalYear(int year, const std::optional<WithdrawalConfig>& withdrawal)
{
    return withdrawal && year >= withdrawal->startYear &&
           (!withdrawal->stopYear || year <= *withdrawal->stopYear);
}

double withdrawalForMonth(const std::optional<WithdrawalConfig>& withdrawal, double balance,
                          int month)
{
    if (!withdrawal || withdrawal->amount <= 0)
        return 0;
    if (withdrawal->frequency == Frequency::Yearly && month != YearlyWithdrawalMonth)
        return 0;
    // Never more than the balance: 1000 asked of 600 yields 600, and a negative balance yields 0.
    return std::min(withdrawal->amount, std::max(balance, 0.0));
}

double contributionForMonth(Frequency frequency, double contribution, int month)
{
    if (contribution <= 0)
        return 0;
    return frequency == Frequency::Monthly || month == YearlyContributionMonth ? contribution : 0;
}

SimulationResult simulate(const SimulationParams& params)
{
    // Growth by exactly 1 leaves any balance as it is, so the rule "no growth of an empty
    // balance at a rate of 0" needs no branch of its own.
    const double growth = 1.0 + monthlyRate(params.profitMargin);
    const double length = simulationLength(params);

    SimulationResult result;
    result.params = params;
    std::vector<YearlyResult>& rows = result.yearlyResults;
    // At most 200 rows, the longest a validated plan runs (100 years plus 100).
    if (length >= 1)
        rows.reserve(static_cast<std::size_t>(std::min(length, 200.0)));

    double balance = params.initialDeposit;
    double invested = params.initialDeposit;
    double withdrawn = 0;
    double inflationFactor = 1;
    // Costs, taxes and one-offs hook in at marked points, only when used: a plan without
    // them runs exactly the plain arithmetic.
    const bool costed = usesCosts(params);
    std::optional<CostLedger> costs;
    if (costed)
        costs.emplace(params);

    for (int year = 1; year <= length; ++year) {
        const double inflation = inflationForYear(year, params);
        const bool withdrawing = isWithdrawalYear(year, params.withdrawal);
        // Compounded before the row is written, so year 1 is already deflated: at 4% the factor is
        // 1.04, then 1.0816.
        inflationFactor *= 1.0 + inflation;
        // Contributions stop after params.years; later years only withdraw and grow.
        const bool contributing = year <= params.years;
        const double contribution = contributing ? contributionForYear(year, params) : 0.0;

        // A year pays one amount in every month but the seventh, and one in the seventh;
        // asking once per year keeps the month loop down to the balance itself.
        const double otherMonthPayment =
            contributing ? contributionForMonth(params.contributionFrequency, contribution, 0)
                         : 0.0;
        const double midYearPayment =
            contributing ? contributionForMonth(params.contributionFrequency, contribution,
                                                YearlyContributionMonth)
                         : 0.0;
        const bool takes = withdrawing && params.withdrawal->amount > 0;

        // Taken before the one-offs, so one-off deposits are subtracted from the profit
        // separately, and one-off withdrawals, counted in taken, are added back.
        const double startBalance = balance;
        double contributed = 0;
        double taken = 0;
        if (costed) {
            costs->startYear(balance);
            // One-offs come first in month 0, before anything else of that month, so they
            // may as well come before the month loop, which then calls nothing.
            if (costs->hasOneOffsBy(year)) {
                const CostLedger::OneOffMoves moves = costs->applyOneOffs(year, balance);
                balance = moves.balance;
                invested += moves.in;
                taken += moves.out;
                withdrawn += moves.out;
            }
        }
        // Withdrawal, then contribution, then growth: money paid in a month grows in that same
        // month.
        for (int month = 0; month < MonthsPerYear; ++month) {
            if (takes) {
                const double amount = withdrawalForMonth(params.withdrawal, balance, month);
                if (amount > 0) {
                    if (costed)
                        costs->withdrawing(amount, balance);
                    balance = std::max(balance - amount, 0.0);
                    taken += amount;
                    withdrawn += amount;
                }
            }
            if (contributing) {
                const double payment =
                    month == YearlyContributionMonth ? midYearPayment : otherMonthPayment;
                if (payment > 0) {
                    balance += payment;
                    contributed += payment;
                    invested += payment;
                    if (costed)
                        costs->deposited(payment);
                }
            }
            if (costed)
                balance = costs->grownLessFee(balance, growth);
            else
                balance *= growth;
            // An exhausted balance in a withdrawal year ends this year's months and, after its
            // row, the whole run; without withdrawals an empty balance simply continues.
            if (withdrawing && balance <= 0) {
                balance = 0;
                break;
            }
        }

        // With costs, one-off deposits are money in like contributions, and the profit is
        // taken after the yearly tax.
        double annualProfit = 0;
        if (costed) {
            balance = costs->closeYear(balance, contributed, taken);
            annualProfit = balance - startBalance - contributed - costs->yearDeposits() + taken;
        } else {
            // Change in balance less money in plus money out: a start of 1000, contributions of
            // 12000 and an end of 13500 give 500.
            annualProfit = balance - startBalance - contributed + taken;
        }
        // totalProfit adds back all withdrawals, so money taken out still counts as gained; the
        // monthly figures spread the year's profit evenly.
        rows.push_back({
            .year = year,
            .contributionApplied = contributed,
            .withdrawalApplied = taken,
            .yearInflationRate = inflation,
            .annualProfit = annualProfit,
            .portfolioValue = balance,
            .totalInvested = invested,
            .totalProfit = balance + withdrawn - invested,
            .monthlyProfit = annualProfit / 12,
            .monthlyRealProfit = annualProfit / inflationFactor / 12,
            .realValue = balance / inflationFactor,
            .feesPaid = costed ? costs->yearFees() : 0.0,
            .oneOffApplied = costed ? costs->yearOneOff() : 0.0,
            .taxPaid = costed ? costs->yearTax() : 0.0,
        });
        if (withdrawing && balance <= 0)
            break;
    }

    // A length below 1 writes no rows and leaves the summary at zero.
    if (rows.empty())
        return result;
    const YearlyResult& last = rows.back();
    // Read off the last row; the real rate of return is 0 when nothing was invested, which avoids
    // a division by zero.
    result.summary = {
        .finalTotal = last.portfolioValue,
        .totalProfit = last.totalProfit,
        .totalWithdrawn = withdrawn,
        .totalInvested = last.totalInvested,
        .finalMonthlyProfit = last.monthlyProfit,
        .finalRealValue = last.realValue,
        .realRateOfReturn = last.totalInvested > 0 ? last.realValue / last.totalInvested - 1 : 0.0,
        .totalFees = costed ? costs->totalFees() : 0.0,
        .totalTax = costed ? costs->totalTax() : 0.0,
        .netWithdrawn = costed ? withdrawn - costs->withdrawalTax() : withdrawn,
        .afterTaxValue = costed ? costs->afterTax(last.portfolioValue) : last.portfolioValue,
    };
    return result;
}

} // namespace vantorel
