/*
 * Checks referenceContribution against expected values to the cent, where each case applies one
 * change to the defaults. Only year-one figures move the result: later inflation overrides and
 * later withdrawals leave it at the default, and a NaN rate or infinite deposit gives 0. A last
 * test checks that oneYearBalance is linear in the contribution.
 */
#include "engine/ReferenceContribution.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace vantorel {
namespace {

struct Case {
    std::string name;
    std::function<void(SimulationParams&)> change;
    double expected;
};

// Lets gtest print the case name for a failing parameter instead of a byte dump of the struct.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class ReferenceContribution : public testing::TestWithParam<Case> {};

TEST_P(ReferenceContribution, MatchesToTheCent)
{
    SimulationParams params = defaultParams();
    GetParam().change(params);
    // A tolerance of 0.005 requires the result to round to the expected cents.
    EXPECT_NEAR(referenceContribution(params), GetParam().expected, 0.005);
}

// The name generator turns each case name into the test suffix, so names must stay unique and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Hint, ReferenceContribution,
    testing::Values(
        Case{"defaults", [](SimulationParams&) {}, 480.00},
        Case{"withDeposit", [](SimulationParams& p) { p.initialDeposit = 10000; }, 897.61},
        Case{"depositOnly",
             [](SimulationParams& p) {
                 p.initialDeposit = 10000;
                 // Deposit alone gives 417.61, and 480 + 417.61 = 897.61 is the withDeposit value:
                 // the deposit and contribution parts add.
                 p.recurringContribution = 0;
             },
             417.61},
        Case{"noGrowth",
             [](SimulationParams& p) {
                 p.initialDeposit = 10000;
                 // Without growth the result is 4% of 10000 + 12000 = 880, as the defaults give 4%
                 // of 12000 = 480.
                 p.profitMargin = 0;
             },
             880.00},
        Case{"monthly",
             [](SimulationParams& p) {
                 p.recurringContribution = 1000;
                 p.contributionFrequency = Frequency::Monthly;
             },
             3.33},
        Case{"monthlyWithDeposit",
             [](SimulationParams& p) {
                 p.recurringContribution = 1000;
                 p.contributionFrequency = Frequency::Monthly;
                 p.initialDeposit = 10000;
             },
             38.13},
        Case{"noInflation", [](SimulationParams& p) { p.inflationRate = 0; }, 0},
        Case{"yearOneInflationOverride",
             [](SimulationParams& p) {
                 // A year-one rate of 10% replaces the 4% default, giving 10% of 12000 = 1200
                 // whether or not global inflation is zero.
                 p.inflationOverrides = {{1, 0.10}};
             },
             1200.00},
        Case{"yearOneOverrideWithoutGlobalInflation",
             [](SimulationParams& p) {
                 p.inflationRate = 0;
                 p.inflationOverrides = {{1, 0.10}};
             },
             1200.00},
        Case{"yearOneOverrideOfZero",
             [](SimulationParams& p) {
                 p.inflationOverrides = {{1, 0}};
             },
             0},
        Case{"laterInflationOverrideIsIgnored",
             [](SimulationParams& p) {
                 p.inflationOverrides = {{2, 0.5}};
             },
             480.00},
        Case{"emptyAccount", [](SimulationParams& p) { p.recurringContribution = 0; }, 0},
        Case{"totalLoss", [](SimulationParams& p) { p.profitMargin = -1; }, 0},
        Case{"yearOneContributionOverride",
             [](SimulationParams& p) {
                 p.contributionOverrides = {{1, 20000}};
                 // The year-one override sets the amount to 20000, giving 4% of it = 800; the
                 // yearly increase doesn't reach year one.
                 p.contributionIncrease = 5000;
             },
             800.00},
        Case{"yearOneWithdrawal",
             [](SimulationParams& p) {
                 p.initialDeposit = 10000;
                 p.withdrawal = WithdrawalConfig{1, std::nullopt, Frequency::Yearly, 2000};
             },
             814.09},
        Case{"laterWithdrawal",
             [](SimulationParams& p) {
                 p.initialDeposit = 10000;
                 p.withdrawal = WithdrawalConfig{2, std::nullopt, Frequency::Yearly, 2000};
             },
             897.61},
        Case{"invalidHorizonStillHints", [](SimulationParams& p) { p.years = 0; }, 480.00},
        Case{
            "damagedInflation",
            [](SimulationParams& p) { p.inflationRate = std::numeric_limits<double>::quiet_NaN(); },
            0},
        Case{
            "damagedDeposit",
            [](SimulationParams& p) { p.initialDeposit = std::numeric_limits<double>::infinity(); },
            0}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(OneYearBalance, IsLinearInTheContributionWithoutWithdrawals)
{
    SimulationParams params = defaultParams();
    params.initialDeposit = 2500;
    params.contributionFrequency = Frequency::Monthly;
    for (const double contribution : {0.0, 1.0, 12000.0}) {
        EXPECT_NEAR(oneYearBalance(params, contribution),
                    2500 * 1.09 + contribution * std::sqrt(1.09), 1e-6);
    }
}

} // namespace
} // namespace vantorel
