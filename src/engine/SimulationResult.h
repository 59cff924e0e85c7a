#pragma once

#include "engine/SimulationParams.h"

#include <vector>

namespace vantorel {

struct YearlyResult {
    int year = 0;
    double contributionApplied = 0;
    double withdrawalApplied = 0;
    double yearInflationRate = 0;
    double annualProfit = 0;
    double portfolioValue = 0;
    double totalInvested = 0;
    double totalProfit = 0;
    double monthlyProfit = 0;
    double monthlyRealProfit = 0;
    double realValue = 0;

    bool operator==(const YearlyResult&) const = default;
};

struct SimulationSummary {
    double finalTotal = 0;
    double totalProfit = 0;
    double totalWithdrawn = 0;
    double totalInvested = 0;
    double finalMonthlyProfit = 0;
    double finalRealValue = 0;
    double realRateOfReturn = 0;

    bool operator==(const SimulationSummary&) const = default;
};

struct SimulationResult {
    std::vector<YearlyResult> yearlyResults;
    SimulationSummary summary;
    SimulationParams params;

    bool operator==(const SimulationResult&) const = default;
};

} // namespace vantorel
