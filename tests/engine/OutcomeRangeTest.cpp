/*
 * Tests simulateRange, the many-path randomised simulation, together with the percentile selection
 * behind it. Nearest-rank selection is checked against hand cases and against a full sort,
 * including zeros, ties and negatives. With volatility 0, every path must reproduce simulate bit
 * for bit, including the padding years after a run ends and the share of paths that last. With
 * volatility, a deposit-only plan is checked statistically against lognormal percentiles, a fixed
 * seed must give identical results for any thread count, the lasting share must agree with the
 * zeros in the last year, and a stop token requested in advance yields no result. Finally,
 * rangeSettingsFor is checked to take its settings from the plan.
 */
#include "engine/OutcomeRange.h"

#include "engine/Simulation.h"
#include "engine/Validation.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <stop_token>
#include <vector>

namespace vantorel {
namespace {

// The order p10, p25, p50, p75, p90 must match RangePercents, because the tests pair index k with
// RangePercents[k].
std::vector<double> percentilesOf(const Percentiles& p)
{
    return {p.p10, p.p25, p.p50, p.p75, p.p90};
}

// Returns a copy of the plan with its withdrawal phase replaced; the plan defaults to
// defaultParams.
SimulationParams withdrawingFrom(double startYear, std::optional<double> stopYear,
                                 Frequency frequency, double amount,
                                 SimulationParams params = defaultParams())
{
    params.withdrawal = WithdrawalConfig{startYear, stopYear, frequency, amount};
    return params;
}

// Designated initializers have to follow the declaration order of RangeSettings: volatility,
// paths, seed, threads.
RangeSettings settingsWith(double volatility, int paths, int threads = 1, std::uint64_t seed = 1)
{
    return {.volatility = volatility, .paths = paths, .seed = seed, .threads = threads};
}

// --- nearest rank ----------------------------------------------------------------------

TEST(NearestRank, IsTheValueAtRankCeilingOfQTimesN)
{
    // The index is ⌈q·n⌉ - 1 counted from zero; any percentile of a single value picks that value.
    EXPECT_EQ(nearestRankIndex(10, 1), 0u);
    EXPECT_EQ(nearestRankIndex(90, 1), 0u);
    EXPECT_EQ(nearestRankIndex(25, 4), 0u); // ⌈1⌉ = 1: no rounding up of a whole rank
    EXPECT_EQ(nearestRankIndex(50, 4), 1u);
    EXPECT_EQ(nearestRankIndex(75, 4), 2u);
    EXPECT_EQ(nearestRankIndex(90, 4), 3u); // ⌈3.6⌉
    EXPECT_EQ(nearestRankIndex(10, 10), 0u);
    EXPECT_EQ(nearestRankIndex(25, 10), 2u); // ⌈2.5⌉
    EXPECT_EQ(nearestRankIndex(90, 10), 8u);
    // 0.1 · 10,000 is 1000.0000000000001 in floating point; the rank is still 1000.
    EXPECT_EQ(nearestRankIndex(10, 10000), 999u);
    // ⌈0.5 · 3⌉ = ⌈1.5⌉ = 2, which is index 1.
    EXPECT_EQ(nearestRankIndex(50, 3), 1u);
}

TEST(NearestRank, PicksFromASmallHandCase)
{
    struct Case {
        std::vector<double> values;
        std::vector<double> expected;
    };
    // For the ten descending values, the ranks 1, 3, 5, 8 and 9 pick 1, 3, 5, 8 and 9. The last
    // case mixes ties and zeros.
    const std::vector<Case> cases = {
        {{7}, {7, 7, 7, 7, 7}},
        {{40, 10, 30, 20}, {10, 10, 20, 30, 40}},
        {{5, 1, 4, 2, 3}, {1, 2, 3, 4, 5}},
        {{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, {1, 3, 5, 8, 9}},
        {{0, 0, 0, 3, 3, 1, 0, 2, 0, 0}, {0, 0, 0, 2, 3}},
    };
    for (const Case& c : cases) {
        // The caller's values must come back in their original order, so any reordering has to
        // happen on a copy.
        const std::vector<double> before = c.values;
        EXPECT_EQ(percentilesOf(nearestRankPercentiles(c.values)), c.expected);
        EXPECT_EQ(c.values, before) << "the values are left in their order";
    }
}

TEST(NearestRank, AgreesWithSortingOnLargeSetsWithTiesZerosAndNegatives)
{
    // A fixed seed keeps the generated sets the same from one run to the next.
    std::mt19937_64 random(5);
    std::lognormal_distribution<double> spread(10, 2);
    // The counts sit on and around 512, plus a larger round count and a prime.
    for (std::size_t count : {511u, 512u, 513u, 1000u, 10007u}) {
        // Kind 0 is plain lognormal, 1 sets every third value to 0, 2 rounds to create many ties,
        // and 3 negates every other value.
        for (int kind = 0; kind < 4; ++kind) {
            std::vector<double> values(count);
            for (std::size_t i = 0; i < count; ++i) {
                double v = spread(random);
                if (kind == 1 && i % 3 == 0)
                    v = 0; // a third of the paths ran dry
                if (kind == 2)
                    v = std::round(v / 1e4); // many ties
                if (kind == 3 && i % 2 == 0)
                    v = -v; // negative numbers order through their flipped bits
                values[i] = v;
            }
            // The reference picks each rank from a fully sorted copy.
            std::vector<double> sorted = values;
            std::sort(sorted.begin(), sorted.end());
            std::vector<double> expected;
            for (int percent : RangePercents)
                expected.push_back(sorted[nearestRankIndex(percent, count)]);
            EXPECT_EQ(percentilesOf(nearestRankPercentiles(values)), expected)
                << count << " values, kind " << kind;
        }
    }
}

// --- volatility 0 is the plain simulation ------------------------------------------------

struct PlainCase {
    const char* name;
    SimulationParams params;
};

void PrintTo(const PlainCase& plainCase, std::ostream* out)
{
    *out << plainCase.name;
}

// Each plan exercises one edge: duplicate override years, withdrawals that empty the account
// within a year or over several, a stop year past the horizon, an empty account, a margin of -1,
// no growth at all, and a phase that ends while contributions continue.
std::vector<PlainCase> plainCases()
{
    std::vector<PlainCase> cases;
    cases.push_back({"Defaults", defaultParams()});

    SimulationParams monthly = defaultParams();
    monthly.initialDeposit = 10000;
    monthly.recurringContribution = 500;
    monthly.contributionFrequency = Frequency::Monthly;
    monthly.contributionIncrease = 50;
    monthly.profitMargin = 0.06;
    monthly.inflationRate = 0.03;
    monthly.years = 10;
    monthly.contributionOverrides = {{3, 0}, {5, 900}, {5, 100}, {6, std::nullopt}};
    monthly.inflationOverrides = {{2, 0.1}, {4, 0}, {4, 0.5}};
    cases.push_back({"MonthlyWithOverrides", monthly});

    SimulationParams dry = defaultParams();
    dry.initialDeposit = 100000;
    dry.recurringContribution = 0;
    dry.profitMargin = 0.05;
    dry.inflationRate = 0.02;
    dry.years = 5;
    cases.push_back({"YearlyWithdrawalsRunDry",
                     withdrawingFrom(1, std::nullopt, Frequency::Yearly, 20000, dry)});
    cases.push_back({"MonthlyWithdrawalsRunDryWithinAYear",
                     withdrawingFrom(1, std::nullopt, Frequency::Monthly, 2000, dry)});

    SimulationParams ten = defaultParams();
    ten.years = 10;
    ten.contributionOverrides = {{9, 30000}};
    ten.inflationOverrides = {{8, 0.2}};
    cases.push_back(
        {"WithdrawalStopsAfterTheHorizon", withdrawingFrom(8, 15, Frequency::Yearly, 10000, ten)});
    cases.push_back(
        {"WithdrawalStartValues", withdrawingFrom(25, std::nullopt, Frequency::Yearly, 0)});

    SimulationParams empty = defaultParams();
    cases.push_back({"EmptyAccountWithdrawingFromYearOne",
                     withdrawingFrom(1, std::nullopt, Frequency::Yearly, 500, empty)});

    SimulationParams alive = defaultParams();
    alive.recurringContribution = 1000;
    alive.contributionFrequency = Frequency::Monthly;
    alive.years = 5;
    cases.push_back({"MonthlyContributionsKeepThePhaseAlive",
                     withdrawingFrom(1, std::nullopt, Frequency::Monthly, 5000, alive)});

    SimulationParams early = defaultParams();
    early.initialDeposit = 5000;
    early.years = 5;
    early.profitMargin = 0;
    early.inflationRate = 0;
    // A withdrawal of 100000 from a 5000 deposit with no growth empties the account in year 2.
    cases.push_back({"WithdrawalEmptiesBeforeTheYearlyContribution",
                     withdrawingFrom(2, std::nullopt, Frequency::Yearly, 100000, early)});

    SimulationParams loss = defaultParams();
    loss.profitMargin = -1;
    loss.years = 3;
    cases.push_back({"MarginMinusOneHundredPercent", loss});
    cases.push_back({"MarginMinusOneHundredPercentWithdrawing",
                     withdrawingFrom(2, 3, Frequency::Monthly, 10, loss)});

    SimulationParams still = defaultParams();
    still.profitMargin = 0;
    still.inflationRate = 0;
    still.initialDeposit = 1000;
    still.years = 3;
    cases.push_back({"NoGrowthNoInflation", still});

    SimulationParams stopsBeforeContributionsEnd = defaultParams();
    stopsBeforeContributionsEnd.years = 30;
    stopsBeforeContributionsEnd.initialDeposit = 20000;
    stopsBeforeContributionsEnd.recurringContribution = 100;
    stopsBeforeContributionsEnd.contributionFrequency = Frequency::Monthly;
    cases.push_back(
        {"PhaseEndsWhileContributionsGoOn",
         withdrawingFrom(3, 12, Frequency::Monthly, 4000, stopsBeforeContributionsEnd)});
    return cases;
}

class PlainRangeTest : public ::testing::TestWithParam<PlainCase> {};

// Every path of a range without volatility is the plain simulation, to the last bit; the
// years after the money ran out stay at 0 and the share and run-out year follow.
TEST_P(PlainRangeTest, VolatilityZeroGivesTheSimulationInEveryYear)
{
    const SimulationParams& params = GetParam().params;
    ASSERT_THAT(validateParams(params), ::testing::IsEmpty());
    const SimulationResult plain = simulate(params);
    // The range always spans simulationLength years, which can be more than the plain rows when
    // the plain run ended early.
    const auto length = static_cast<std::size_t>(simulationLength(params));
    const YearlyResult& last = plain.yearlyResults.back();
    // The plain run counts as dry only when its last row is a withdrawal year and holds nothing.
    const bool ranDry = params.withdrawal && isWithdrawalYear(last.year, params.withdrawal) &&
                        last.portfolioValue <= 0;

    // One and three threads must both give the plain result.
    for (int threads : {1, 3}) {
        const OutcomeRange range = simulateRange(params, settingsWith(0, 900, threads));
        ASSERT_EQ(range.years.size(), length);
        EXPECT_EQ(range.paths, 900);
        for (std::size_t n = 0; n < length; ++n) {
            const RangeYear& year = range.years[n];
            EXPECT_EQ(year.year, static_cast<int>(n + 1));
            // Years past the plain rows are expected to read 0, both nominal and real.
            const double value =
                n < plain.yearlyResults.size() ? plain.yearlyResults[n].portfolioValue : 0.0;
            const double real =
                n < plain.yearlyResults.size() ? plain.yearlyResults[n].realValue : 0.0;
            // All five percentiles of every year must equal the plain value exactly, since every
            // path is identical.
            EXPECT_THAT(percentilesOf(year.value), ::testing::Each(value)) << "year " << n + 1;
            EXPECT_THAT(percentilesOf(year.realValue), ::testing::Each(real)) << "year " << n + 1;
        }
        if (params.withdrawal) {
            // With identical paths, either all of them last or none do, and the median run-out
            // year is then the plain run's last year.
            EXPECT_EQ(range.lastingShare, ranDry ? 0.0 : 1.0);
            EXPECT_EQ(range.lastingPaths, ranDry ? 0 : 900);
            EXPECT_EQ(range.medianRunOutYear,
                      ranDry ? std::optional<int>(last.year) : std::nullopt);
        } else {
            // Without a withdrawal phase there is neither a lasting share nor a run-out year.
            EXPECT_EQ(range.lastingShare, std::nullopt);
            EXPECT_EQ(range.medianRunOutYear, std::nullopt);
        }
    }
}

// The test name is taken from the case's name.
INSTANTIATE_TEST_SUITE_P(OutcomeRange, PlainRangeTest, ::testing::ValuesIn(plainCases()),
                         [](const ::testing::TestParamInfo<PlainCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(OutcomeRange, APlanThatLastsAndOneThatRunsDryGiveSharesOneAndZero)
{
    SimulationParams lasting = defaultParams();
    lasting.initialDeposit = 100000;
    lasting.years = 10;
    lasting = withdrawingFrom(5, 40, Frequency::Monthly, 500, lasting);
    // 500 a month from a 100000 deposit lasts to the stop year 40, so no path runs out.
    const OutcomeRange lasts = simulateRange(lasting, settingsWith(0, 1000));
    EXPECT_EQ(lasts.lastingShare, 1.0);
    EXPECT_EQ(lasts.medianRunOutYear, std::nullopt);

    SimulationParams dry = lasting;
    dry.withdrawal->amount = 5000;
    // At 5000 a month every path empties, in the year the plain simulation ends, and the final
    // year is 0 at every percentile.
    const OutcomeRange runsDry = simulateRange(dry, settingsWith(0, 1000));
    EXPECT_EQ(runsDry.lastingShare, 0.0);
    EXPECT_EQ(runsDry.medianRunOutYear, static_cast<int>(simulate(dry).yearlyResults.size()));
    EXPECT_THAT(percentilesOf(runsDry.years.back().value), ::testing::Each(0.0));
}

TEST(OutcomeRange, AMarginOfMinusOneHundredPercentLeavesNoRoomForASpread)
{
    // Withdrawals of 100 a year from years 1 to 4 on a 1000 deposit with a margin of -1.
    SimulationParams params = withdrawingFrom(1, 4, Frequency::Yearly, 100);
    params.profitMargin = -1;
    params.initialDeposit = 1000;
    const SimulationResult plain = simulate(params);
    const OutcomeRange range = simulateRange(params, settingsWith(0.5, 300));
    // Even with volatility 0.5, the top percentile of the first year equals the plain value, and
    // every path runs out in the plain run's last year.
    EXPECT_EQ(range.years.front().value.p90, plain.yearlyResults.front().portfolioValue);
    EXPECT_EQ(range.lastingShare, 0.0);
    EXPECT_EQ(range.medianRunOutYear, plain.yearlyResults.back().year);
}

// --- the random paths --------------------------------------------------------------------

double normalCdf(double z)
{
    // Φ(z) = ½ · erfc(-z / √2).
    return 0.5 * std::erfc(-z / std::numbers::sqrt2);
}

// With nothing but a deposit, the value after n years is D · exp(n·m + s·√n·Z): lognormal.
// Each percentile, turned back into the Z it stands for, must sit at its probability within
// four standard errors of a nearest-rank percentile of N draws.
TEST(OutcomeRange, ADepositAloneFollowsTheLognormalPercentiles)
{
    constexpr int Paths = 100000;
    constexpr double Deposit = 10000;
    constexpr double Margin = 0.07;
    constexpr double Volatility = 0.2;
    SimulationParams params = defaultParams();
    params.initialDeposit = Deposit;
    params.recurringContribution = 0;
    params.profitMargin = Margin;
    params.inflationRate = 0.02;
    params.years = 10;

    // Two threads and a fixed seed keep the 100000 paths reproducible.
    const OutcomeRange range = simulateRange(params, settingsWith(Volatility, Paths, 2, 2024));
    ASSERT_EQ(range.years.size(), 10u);

    // Matches a lognormal yearly factor with mean 1 + m and standard deviation s: σ² = ln(1 +
    // s²/(1+m)²) and μ = ln(1+m) - σ²/2. With m = 0.07 and s = 0.2, that gives σ² ≈ 0.0349 and μ ≈
    // 0.0505.
    const double variance = std::log(1 + Volatility * Volatility / ((1 + Margin) * (1 + Margin)));
    const double drift = std::log(1 + Margin) - variance / 2;
    double inflationFactor = 1;
    for (const RangeYear& year : range.years) {
        const double n = year.year;
        inflationFactor *= 1.02;
        const std::vector<double> values = percentilesOf(year.value);
        const std::vector<double> reals = percentilesOf(year.realValue);
        for (std::size_t k = 0; k < RangePercents.size(); ++k) {
            const double q = RangePercents[k] / 100.0;
            // Undoes the lognormal transform: z = (ln(v/D) - n·μ) / √(n·σ²).
            const double z =
                (std::log(values[k] / Deposit) - n * drift) / (std::sqrt(variance * n));
            // The standard error of a sample quantile, in probability terms, is √(q(1-q)/N); the
            // extra 1/N allows for rank rounding.
            const double error = std::sqrt(q * (1 - q) / Paths);
            EXPECT_NEAR(normalCdf(z), q, 4 * error + 1.0 / Paths)
                << "year " << n << ", percentile " << RangePercents[k];
            // The real value is the nominal value divided by 1.02 compounded over n years, within
            // a relative error of 1e-9.
            EXPECT_NEAR(reals[k], values[k] / inflationFactor, 1e-9 * values[k]);
        }
    }
    // The median lies below the plan's own line: the volatility drag.
    EXPECT_LT(range.years.back().value.p50, simulate(params).summary.finalTotal);
    EXPECT_GT(range.years.back().value.p90, simulate(params).summary.finalTotal);
}

// Monthly contributions to year 20, overrides in years 2 and 4, and monthly withdrawals of 1800
// from year 15 to year 45.
SimulationParams retirementPlan()
{
    SimulationParams params = defaultParams();
    params.initialDeposit = 50000;
    params.recurringContribution = 300;
    params.contributionFrequency = Frequency::Monthly;
    params.contributionIncrease = 5;
    params.years = 20;
    params.profitMargin = 0.06;
    params.inflationOverrides = {{2, 0.09}};
    params.contributionOverrides = {{4, 0}};
    return withdrawingFrom(15, 45, Frequency::Monthly, 1800, params);
}

TEST(OutcomeRange, TheSameSeedGivesBitIdenticalResultsOnAnyNumberOfThreads)
{
    const SimulationParams params = retirementPlan();
    // Runs with one thread, two, eight and even zero must all equal the one-thread result exactly.
    const OutcomeRange one = simulateRange(params, settingsWith(0.25, 4000, 1, 77));
    EXPECT_EQ(simulateRange(params, settingsWith(0.25, 4000, 1, 77)), one);
    EXPECT_EQ(simulateRange(params, settingsWith(0.25, 4000, 2, 77)), one);
    EXPECT_EQ(simulateRange(params, settingsWith(0.25, 4000, 8, 77)), one);
    EXPECT_EQ(simulateRange(params, settingsWith(0.25, 4000, 0, 77)), one);

    const OutcomeRange other = simulateRange(params, settingsWith(0.25, 4000, 2, 78));
    // Changing the seed by one must change the final year's percentiles.
    EXPECT_NE(other.years.back().value, one.years.back().value);
}

// The paths that ran dry are exactly the ones at 0 in a last year that withdraws: a
// percentile is 0 precisely when its rank falls among them.
TEST(OutcomeRange, TheShareThatLastsAgreesWithTheValuesOfTheLastYear)
{
    constexpr int Paths = 5000;
    const SimulationParams params = retirementPlan();
    const OutcomeRange range = simulateRange(params, settingsWith(0.2, Paths, 2));
    ASSERT_TRUE(range.lastingPaths.has_value());
    // The plan is chosen so that some paths run dry and some last, and the share is exactly
    // lasting paths divided by all paths.
    const int dry = Paths - *range.lastingPaths;
    EXPECT_GT(dry, 0);
    EXPECT_LT(dry, Paths);
    EXPECT_EQ(range.lastingShare, static_cast<double>(*range.lastingPaths) / Paths);

    const std::vector<double> last = percentilesOf(range.years.back().value);
    for (std::size_t k = 0; k < RangePercents.size(); ++k) {
        // Paths that ran dry sit at 0 and all others above it, so in sorted order the first dry
        // ranks are zeros; a percentile is 0 exactly when its index falls below that count.
        const bool amongDry =
            nearestRankIndex(RangePercents[k], Paths) < static_cast<std::size_t>(dry);
        EXPECT_EQ(last[k] == 0, amongDry) << RangePercents[k];
    }
    ASSERT_TRUE(range.medianRunOutYear.has_value());
    // Money can only run out while withdrawing, which is between years 15 and 45.
    EXPECT_GE(*range.medianRunOutYear, 15);
    EXPECT_LE(*range.medianRunOutYear, 45);

    // Every year's percentiles must be non-decreasing from p10 to p90.
    for (const RangeYear& year : range.years) {
        const std::vector<double> values = percentilesOf(year.value);
        EXPECT_TRUE(std::is_sorted(values.begin(), values.end())) << year.year;
    }
}

TEST(OutcomeRange, AStopRequestedBeforehandGivesNothing)
{
    std::stop_source source;
    // A stop requested before the call makes simulateRange return nullopt, on one thread or
    // several.
    source.request_stop();
    for (int threads : {1, 2})
        EXPECT_EQ(
            simulateRange(retirementPlan(), settingsWith(0.15, 600, threads), source.get_token()),
            std::nullopt);
    // A token that is never stopped must give the same result as a call with no token.
    const std::stop_source idle;
    EXPECT_EQ(simulateRange(retirementPlan(), settingsWith(0.15, 600, 2), idle.get_token()),
              simulateRange(retirementPlan(), settingsWith(0.15, 600, 1)));
}

TEST(OutcomeRange, SettingsComeFromThePlan)
{
    SimulationParams params = defaultParams();
    // A plan left at its defaults gives the default RangeSettings.
    EXPECT_EQ(rangeSettingsFor(params), RangeSettings{});
    params.volatility = 0.3;
    // The seed keeps its value at MaxRangeSeed, 2^53 - 1. Paths come out as 10000, and the thread
    // count is the second argument.
    params.seed = MaxRangeSeed;
    const RangeSettings settings = rangeSettingsFor(params, 2);
    EXPECT_EQ(settings.volatility, 0.3);
    EXPECT_EQ(settings.seed, 9007199254740991ULL);
    EXPECT_EQ(settings.paths, 10000);
    EXPECT_EQ(settings.threads, 2);
}

} // namespace
} // namespace vantorel
