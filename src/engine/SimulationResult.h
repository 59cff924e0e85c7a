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
    // Costs, taxes and one-off amounts; 0 while those are not used.
    double feesPaid = 0;
    // What the year's one-off amounts moved: deposits positive, withdrawals negative.
    double oneOffApplied = 0;
    double taxPaid = 0;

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
    double totalFees = 0;
    double totalTax = 0;
    // What reached the user: totalWithdrawn less the tax on withdrawals.
    double netWithdrawn = 0;
    // finalTotal less the tax a full withdrawal would pay now, with tax on withdrawal;
    // otherwise finalTotal.
    double afterTaxValue = 0;

    bool operator==(const SimulationSummary&) const = default;
};

struct SimulationResult {
    std::vector<YearlyResult> yearlyResults;
    SimulationSummary summary;
    SimulationParams params;

    bool operator==(const SimulationResult&) const = default;
};

} // namespace vantorel
