/*
 * Computes the per-result flags and the period label from a simulation result and its parameters.
 * resultFacts gathers the flags. When a fee is charged, it runs the simulation a second time
 * without that fee to measure what the fee costs.
 */
#include "report/ResultFacts.h"

#include "engine/Simulation.h"

#include <algorithm>

namespace vantorel {

bool hasInflation(const SimulationResult& result)
{
    const SimulationParams& params = result.params;
    // An override without a rate counts as 0, so only a positive rate, global or overridden, makes
    // this true.
    return params.inflationRate > 0 ||
           std::any_of(
               params.inflationOverrides.begin(), params.inflationOverrides.end(),
               [](const InflationOverride& entry) { return entry.inflationRate.value_or(0) > 0; });
}

bool hasWithdrawals(const SimulationResult& result)
{
    return std::any_of(result.yearlyResults.begin(), result.yearlyResults.end(),
                       [](const YearlyResult& row) { return row.withdrawalApplied > 0; });
}

int simulationYears(const SimulationResult& result)
{
    // Uses the last row's year number rather than the row count.
    return result.yearlyResults.empty() ? 0 : result.yearlyResults.back().year;
}

QString simulationPeriodLabel(const SimulationResult& result, const LocaleCode& locale)
{
    std::string label =
        translate(locale, "common.yearsValue", {{"count", simulationYears(result)}});
    if (const auto& withdrawal = result.params.withdrawal) {
        // A set stop year is shown as its number; otherwise the translated word for the end of the
        // simulation is shown.
        const TranslationValue end =
            withdrawal->stopYear
                ? TranslationValue(*withdrawal->stopYear)
                : TranslationValue(translate(locale, "summary.withdrawalPeriodEnd"));
        label += " (";
        label += translate(locale, "summary.withdrawalPeriodLabel",
                           {{"start", withdrawal->startYear}, {"end", end}});
        label += ')';
    }
    return QString::fromStdString(label);
}

ResultFacts resultFacts(const SimulationResult& result)
{
    ResultFacts facts{
        .hasInflation = hasInflation(result),
        .hasWithdrawals = hasWithdrawals(result),
        .simulationYears = simulationYears(result),
        .costs = costColumns(result.params),
    };
    if (facts.costs.fees) {
        SimulationParams free = result.params;
        free.annualFee = 0;
        // Same parameters with the fee at zero. Example: 100000 without the fee against 92000 with
        // it gives a cost of 8000 and a share of 0.08.
        const double freeTotal = simulate(free).summary.finalTotal;
        facts.feesCost = freeTotal - result.summary.finalTotal;
        // A free total of zero or below yields a share of 0 instead of a division by it.
        facts.feesCostShare = freeTotal > 0 ? facts.feesCost / freeTotal : 0.0;
    }
    return facts;
}

} // namespace vantorel
