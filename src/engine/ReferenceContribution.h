#pragma once

#include "engine/SimulationParams.h"

namespace vantorel {

// The balance at the end of year 1 when `contribution` is paid once, as a yearly
// contribution; the contribution frequency of params plays no part.
double oneYearBalance(const SimulationParams& params, double contribution);

// The extra first-year contribution that would lift the end-of-year-1 balance by that
// year's inflation: per month for a monthly frequency, per year otherwise; never below 0.
double referenceContribution(const SimulationParams& params);

} // namespace vantorel
