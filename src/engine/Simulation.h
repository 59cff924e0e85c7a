#pragma once

#include "engine/SimulationParams.h"
#include "engine/SimulationResult.h"

#include <optional>

namespace vantorel {

// The step functions of the monthly simulation; the reference contribution reuses them.
double monthlyRate(double profitMargin);
double simulationLength(const SimulationParams& params);
double inflationForYear(int year, const SimulationParams& params);
double contributionForYear(int year, const SimulationParams& params);
bool isWithdrawalYear(int year, const std::optional<WithdrawalConfig>& withdrawal);
double withdrawalForMonth(const std::optional<WithdrawalConfig>& withdrawal, double balance,
                          int month);
double contributionForMonth(Frequency frequency, double contribution, int month);

// Precondition: validateParams reports nothing for params.
SimulationResult simulate(const SimulationParams& params);

} // namespace vantorel
