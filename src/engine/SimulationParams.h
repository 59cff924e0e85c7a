#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace vantorel {

// How often a recurring amount is paid. Unknown stands for any other text a damaged
// stored plan may carry; validation reports it and no simulation runs on it.
enum class Frequency { Monthly, Yearly, Unknown };

std::string_view frequencyName(Frequency frequency);
Frequency frequencyFromName(std::string_view name);

// How gains are taxed: not at all, on the gain share of every withdrawal, or on each
// year's gain. Unknown stands for any other stored text, as for Frequency.
enum class TaxMode { None, OnWithdrawal, Yearly, Unknown };

std::string_view taxModeName(TaxMode mode);
TaxMode taxModeFromName(std::string_view name);

// Every number is a double, years included: stored plans may carry fractions, NaN or
// infinities, and validation must see them as they are rather than a rounded copy.
struct ContributionOverride {
    double year = 1;
    std::optional<double> contribution;

    bool operator==(const ContributionOverride&) const = default;
};

struct InflationOverride {
    double year = 1;
    std::optional<double> inflationRate;

    bool operator==(const InflationOverride&) const = default;
};

struct WithdrawalConfig {
    double startYear = 1;
    std::optional<double> stopYear;
    Frequency frequency = Frequency::Yearly;
    double amount = 0;

    bool operator==(const WithdrawalConfig&) const = default;
};

// A single amount in month 0 of a year: a deposit when positive, a withdrawal when negative.
struct OneOff {
    double year = 1;
    double amount = 0;

    bool operator==(const OneOff&) const = default;
};

struct SimulationParams {
    double initialDeposit = 0;
    double recurringContribution = 12000;
    Frequency contributionFrequency = Frequency::Yearly;
    double profitMargin = 0.09;
    double contributionIncrease = 0;
    double years = 25;
    double inflationRate = 0.04;
    std::vector<ContributionOverride> contributionOverrides;
    std::vector<InflationOverride> inflationOverrides;
    std::optional<WithdrawalConfig> withdrawal;
    // Costs, taxes and one-off amounts; at these defaults the simulation is the plain one.
    double annualFee = 0;
    std::vector<OneOff> oneOffs;
    TaxMode taxMode = TaxMode::None;
    double taxRate = 0;
    // The range of outcomes: the yearly standard deviation of the return, the draw of the
    // random paths, and whether the window shows the range. The seed is a whole number
    // kept as a double like every other stored number; it fits a JSON number exactly
    // because validation keeps it within MaxRangeSeed.
    double volatility = 0.15;
    double seed = 1;
    bool showRange = false;

    bool operator==(const SimulationParams&) const = default;
};

// The largest seed a plan may hold: 2^53 - 1, the largest whole number that every JSON
// reader keeps exactly.
inline constexpr double MaxRangeSeed = 9007199254740991.0;

SimulationParams defaultParams();

// The record the withdrawal phase starts from when the user switches it on.
WithdrawalConfig startingWithdrawal(const SimulationParams& params);

} // namespace vantorel
