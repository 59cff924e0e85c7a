/*
 * Tests the random layer behind simulated paths. The splitmix64 and xoshiro256** generators are
 * checked against fixed outputs, and the per-path generator is checked for being deterministic and
 * for giving distinct streams. The word-to-open-interval mapping and the inverse normal
 * distribution function are checked, and the normal draws they combine into are checked
 * statistically. The quantile is checked against an erfc-based distribution function written here,
 * so the two computations stay independent.
 */
#include "engine/RandomPaths.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <set>
#include <vector>

namespace vantorel {
namespace {

// The standard normal distribution function, from the library's erfc: independent of the
// quantile under test.
double normalCdf(double z)
{
    // Φ(z) = ½·erfc(−z/√2); using erfc rather than 1 + erf keeps full relative accuracy deep in
    // the lower tail, where the inversion test divides by a tiny u.
    return 0.5 * std::erfc(-z / std::numbers::sqrt2);
}

TEST(RandomPaths, SplitMix64GivesTheReferenceOutputs)
{
    // The first outputs of the reference splitmix64.c started at 1234567.
    std::uint64_t state = 1234567;
    EXPECT_EQ(splitMix64(state), 6457827717110365317ULL);
    EXPECT_EQ(splitMix64(state), 3203168211198807973ULL);
    EXPECT_EQ(splitMix64(state), 9817491932198370423ULL);
}

TEST(RandomPaths, Xoshiro256StarStarGivesTheReferenceOutputs)
{
    // The reference xoshiro256starstar.c from the state {1, 2, 3, 4}.
    Xoshiro256 generator{{1, 2, 3, 4}};
    EXPECT_EQ(generator.next(), 11520ULL);
    EXPECT_EQ(generator.next(), 0ULL);
    EXPECT_EQ(generator.next(), 1509978240ULL);
    EXPECT_EQ(generator.next(), 1215971899390074240ULL);
}

TEST(RandomPaths, APathsStreamDependsOnlyOnTheSeedAndItsIndex)
{
    EXPECT_EQ(pathGenerator(1, 0), pathGenerator(1, 0));
    EXPECT_EQ(pathGenerator(0xfedcba9876543210ULL, 9999),
              pathGenerator(0xfedcba9876543210ULL, 9999));

    // Neighbouring paths and neighbouring seeds all start elsewhere.
    std::set<std::uint64_t> firstOutputs;
    for (std::uint64_t seed : {0ULL, 1ULL, 2ULL}) {
        for (std::uint64_t path = 0; path < 1000; ++path) {
            Xoshiro256 generator = pathGenerator(seed, path);
            firstOutputs.insert(generator.next());
        }
    }
    // 3000 distinct first outputs means no collision across three seeds by 1000 paths, so neither
    // neighbouring indices nor neighbouring seeds share a stream start.
    EXPECT_EQ(firstOutputs.size(), 3000u);
}

TEST(RandomPaths, UniformNumbersStayStrictlyInsideTheUnitInterval)
{
    // The extremes land half a step of 2^-54 inside 0 and 1, so openUniform never yields the 0 or
    // 1 that normalQuantile maps to infinity below.
    EXPECT_EQ(openUniform(0), 0x1.0p-54);
    EXPECT_EQ(openUniform(std::numeric_limits<std::uint64_t>::max()), 1.0 - 0x1.0p-54);
    EXPECT_EQ(openUniform(1ULL << 63), 0.5 + 0x1.0p-54);
}

TEST(RandomPaths, NormalQuantileMatchesKnownValues)
{
    EXPECT_EQ(normalQuantile(0.5), 0.0);
    EXPECT_NEAR(normalQuantile(0.975), 1.959963984540054, 1e-15);
    EXPECT_NEAR(normalQuantile(0.025), -1.959963984540054, 1e-15);
    EXPECT_NEAR(normalQuantile(0.9), 1.2815515655446004, 1e-15);
    EXPECT_NEAR(normalQuantile(0.001), -3.090232306167813, 1e-14);
    EXPECT_NEAR(normalQuantile(1e-10), -6.361340902404056, 1e-13);
    EXPECT_NEAR(normalQuantile(1e-20), -9.262340089798408, 1e-12);
    EXPECT_EQ(normalQuantile(0), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(normalQuantile(1), std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(normalQuantile(-0.1)));
    EXPECT_TRUE(std::isnan(normalQuantile(std::numeric_limits<double>::quiet_NaN())));
}

TEST(RandomPaths, NormalQuantileInvertsTheDistributionFunctionInAllThreeRegions)
{
    // Central (|u − ½| ≤ 0.425), near tail (down to e^-25) and far tail.
    for (double u : {0.5001, 0.1, 0.3, 0.07, 0.074, 0.076, 0.9, 0.01, 1e-5, 1e-9, 1e-11, 1e-12,
                     1e-15, 0x1.0p-54}) {
        const double z = normalQuantile(u);
        // Checking the ratio rather than the difference tests relative accuracy, which still means
        // something at u = 2^-54, where any absolute difference would be negligible.
        EXPECT_NEAR(normalCdf(z) / u, 1.0, 1e-13) << u;
    }
    // Symmetric, where 1 - u loses too little of u to matter.
    for (double u : {0.3, 0.1, 0.07, 0.01})
        EXPECT_NEAR(normalQuantile(1.0 - u), -normalQuantile(u), 1e-13) << u;
}

TEST(RandomPaths, DrawsHaveTheMomentsOfAStandardNormal)
{
    Xoshiro256 generator = pathGenerator(42, 7);
    constexpr int Count = 400000;
    double sum = 0;
    double squares = 0;
    int belowMinusTwo = 0;
    for (int i = 0; i < Count; ++i) {
        const double z = nextStandardNormal(generator);
        sum += z;
        squares += z * z;
        belowMinusTwo += z < -2 ? 1 : 0;
    }
    const double mean = sum / Count;
    const double variance = squares / Count - mean * mean;
    // Four standard errors of each estimate.
    EXPECT_NEAR(mean, 0.0, 4 / std::sqrt(Count));
    EXPECT_NEAR(variance, 1.0, 4 * std::sqrt(2.0 / Count));
    // Φ(−2) ≈ 0.02275, and the count below −2 is binomial, so its share has standard error
    // √(p(1−p)/n) ≈ 0.000236.
    const double tail = normalCdf(-2);
    EXPECT_NEAR(static_cast<double>(belowMinusTwo) / Count, tail,
                4 * std::sqrt(tail * (1 - tail) / Count));
}

} // namespace
} // namespace vantorel
