#pragma once

#include "engine/SimulationResult.h"
#include "localisation/Translate.h"
#include "report/ResultsColumns.h"

#include <QString>

namespace vantorel {

// Inflation anywhere in the parameters, global or in an override, reached or not.
bool hasInflation(const SimulationResult& result);
// Something was actually withdrawn in at least one year.
bool hasWithdrawals(const SimulationResult& result);
// The year of the last row; 0 for a result without rows.
int simulationYears(const SimulationResult& result);
// "25 years", or "43 years (Withdrawals: year 25-end)" while a withdrawal phase is set.
QString simulationPeriodLabel(const SimulationResult& result, const LocaleCode& locale);

// The flags above, computed once per result and shared by every output view.
struct ResultFacts {
    bool hasInflation = false;
    bool hasWithdrawals = false;
    int simulationYears = 0;
    // Costs, taxes and one-offs in use: each brings its column, summary item and paragraph.
    CostColumns costs{};
    // What the fee takes from the final value, against the same plan without a fee, and that
    // as a share of the value without it; 0 without a fee.
    double feesCost = 0;
    double feesCostShare = 0;

    bool operator==(const ResultFacts&) const = default;
};

// Runs the plan once more without its fee when it has one.
ResultFacts resultFacts(const SimulationResult& result);

} // namespace vantorel
