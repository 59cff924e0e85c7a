#pragma once

#include "engine/SimulationParams.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stop_token>
#include <vector>

namespace vantorel {

// The range of outcomes: the plan run along many random market paths instead of the one
// path that returns the profit margin every year.
//
// Every path draws one yearly return per simulated year n: 1 + R_n = exp(m + s·Z_n) with
// Z_n standard normal, s² = ln(1 + σ²/(1 + p)²) and m = ln(1 + p) − s²/2, so that R_n has
// the mean p (the profit margin) and the standard deviation σ (the volatility). Year n then
// runs the monthly loop of simulate with the monthly growth factor (1 + R_n)^(1/12), taken
// as exp((m + s·Z_n)/12): contributions, overrides, withdrawals, exhaustion and inflation
// as in simulate. With σ = 0 (or a margin of −100 %, which leaves no room for a spread)
// every path is the plain simulation, to the last bit.

inline constexpr int DefaultRangePaths = 10000;
// Bounds a caller's request; a million paths of 200 years is already minutes of work.
inline constexpr int MaxRangePaths = 1000000;

// What one run of the range needs besides the plan's parameters.
struct RangeSettings {
    double volatility = 0.15;
    int paths = DefaultRangePaths;
    std::uint64_t seed = 1;
    // How many threads share the paths; 0 or less: one per hardware thread. The result
    // does not depend on it.
    int threads = 1;

    bool operator==(const RangeSettings&) const = default;
};

// The volatility and seed stored with the plan, and the default number of paths.
RangeSettings rangeSettingsFor(const SimulationParams& params, int threads = 1);

// The percentiles of one year, by nearest rank: the value at rank ⌈q·N⌉ of the N path
// values in ascending order.
struct Percentiles {
    double p10 = 0;
    double p25 = 0;
    double p50 = 0;
    double p75 = 0;
    double p90 = 0;

    bool operator==(const Percentiles&) const = default;
};

inline constexpr std::array<int, 5> RangePercents = {10, 25, 50, 75, 90};

struct RangeYear {
    int year = 0;
    // Of the portfolio value at the end of the year; a path that ran dry counts as 0.
    Percentiles value;
    // Of the real value: the value over the year's cumulative inflation factor, as
    // simulate computes it. The factor is the same for every path, so these are the
    // value percentiles divided by it.
    Percentiles realValue;

    bool operator==(const RangeYear&) const = default;
};

struct OutcomeRange {
    // One entry per year of simulationLength(params), also after paths ran dry.
    std::vector<RangeYear> years;
    int paths = 0;
    // With a withdrawal phase: how many paths never ran dry within the simulated length,
    // and their share of all paths.
    std::optional<int> lastingPaths;
    std::optional<double> lastingShare;
    // The median year in which the other paths ran dry, by nearest rank (the value at rank
    // ⌈K/2⌉ of the K run-out years in ascending order, so the lower middle one when K is
    // even); absent when no path ran dry.
    std::optional<int> medianRunOutYear;

    bool operator==(const OutcomeRange&) const = default;
};

// The 0-based position of the nearest-rank percentile among count ascending values:
// ⌈percent·count/100⌉ − 1. Precondition: count ≥ 1 and 0 < percent ≤ 100.
std::size_t nearestRankIndex(int percent, std::size_t count);

// The five percentiles of the values. Precondition: values not empty and no NaN.
Percentiles nearestRankPercentiles(std::span<const double> values);

// Preconditions: validateParams reports nothing for params; 0 ≤ volatility ≤ 1 and
// 1 ≤ paths ≤ MaxRangePaths (paths are clamped into that range). Each path's stream
// depends only on the seed and its index, so the result is bit-identical for any number
// of threads.
OutcomeRange simulateRange(const SimulationParams& params, const RangeSettings& settings);

// The same, given up between two years when a stop is requested; nothing then.
std::optional<OutcomeRange> simulateRange(const SimulationParams& params,
                                          const RangeSettings& settings, std::stop_token stop);

} // namespace vantorel
