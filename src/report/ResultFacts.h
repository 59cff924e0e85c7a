#pragma once

#include "engine/SimulationResult.h"
#include "localisation/Translate.h"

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

    bool operator==(const ResultFacts&) const = default;
};

ResultFacts resultFacts(const SimulationResult& result);

} // namespace vantorel
