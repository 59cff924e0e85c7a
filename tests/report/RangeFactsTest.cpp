/*
 * Tests the text that summarises a range of outcomes, the helper that gives the typical yearly
 * return under volatility, and the explanation paragraph. Each range comes from rangeOf, which
 * checks that the plan validates and then runs 400 paths with the plan's own range settings. The
 * summary lines are checked in English, German and Romanian, both with and without a withdrawal
 * phase.
 */
#include "report/RangeFacts.h"

#include "engine/Simulation.h"
#include "engine/Validation.h"
#include "localisation/Formatting.h"

#include <gmock/gmock.h>

#include <cmath>

namespace vantorel::test {
namespace {

using ::testing::ElementsAre;

OutcomeRange rangeOf(const SimulationParams& params, int paths = 400)
{
    // Validation is a non-fatal expectation, so an invalid plan is reported and the range is still
    // computed.
    EXPECT_TRUE(validateParams(params).empty());
    RangeSettings settings = rangeSettingsFor(params);
    settings.paths = paths;
    return simulateRange(params, settings);
}

TEST(RangeFacts, SummaryLinesNameTheFinalYearsPercentiles)
{
    SimulationParams params = defaultParams();
    // With zero volatility every path is the plan itself: both the 10th percentile and the median
    // equal the plan's final value of 1061163.98.
    params.volatility = 0;
    // With no spread every path is the plan: each percentile is the plan's final value.
    const OutcomeRange range = rangeOf(params);
    EXPECT_THAT(
        rangeSummaryLines(range, u"EUR", "en"),
        ElementsAre(u"In 9 of 10 outcomes the final value is at least 1.061.163,98\u00A0EUR",
                    u"Median final value: 1.061.163,98\u00A0EUR"));
    EXPECT_THAT(rangeSummaryLines(range, u"RON", "de"),
                ElementsAre(u"In 9 von 10 Ergebnissen beträgt der Endwert mindestens "
                            u"1.061.163,98\u00A0RON",
                            u"Medianer Endwert: 1.061.163,98\u00A0RON"));

    params.volatility = 0.2;
    const OutcomeRange spread = rangeOf(params);
    const std::vector<QString> lines = rangeSummaryLines(spread, u"EUR", "en");
    ASSERT_EQ(lines.size(), 2u);
    // With a spread, the first line ends with the final year's 10th percentile and the second with
    // its median.
    EXPECT_TRUE(lines[0].endsWith(formatCurrency(spread.years.back().value.p10, u"EUR")));
    EXPECT_TRUE(lines[1].endsWith(formatCurrency(spread.years.back().value.p50, u"EUR")));
}

TEST(RangeFacts, WithAWithdrawalPhaseTheChanceTheMoneyLastsAndTheRunOutYear)
{
    SimulationParams params = defaultParams();
    params.volatility = 0.25;
    // Withdrawals of 60000 a year from year 20 to year 60, so some paths run out; the lines grow
    // to four, adding the chance the money lasts and the median run-out year.
    params.withdrawal = WithdrawalConfig{20, 60.0, Frequency::Yearly, 60000};
    const OutcomeRange range = rangeOf(params);
    ASSERT_TRUE(range.lastingShare.has_value());
    ASSERT_TRUE(range.medianRunOutYear.has_value());
    const std::vector<QString> lines = rangeSummaryLines(range, u"EUR", "en");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2],
              QStringLiteral("Chance the money lasts: ") + formatPercent(*range.lastingShare));
    EXPECT_EQ(
        lines[3],
        QStringLiteral("Where the money runs out: year %1 (median)").arg(*range.medianRunOutYear));

    // A phase that always lasts has a share and no run-out year.
    params.volatility = 0;
    // With no volatility and 1000 a year, every path lasts: the share is 1.0 and there is no
    // run-out line, so there are three lines.
    params.withdrawal = WithdrawalConfig{20, 30.0, Frequency::Yearly, 1000};
    const std::vector<QString> lasting = rangeSummaryLines(rangeOf(params), u"EUR", "ro");
    ASSERT_EQ(lasting.size(), 3u);
    EXPECT_EQ(lasting[2], QString::fromUtf8("Șansa ca banii să ajungă: ") + formatPercent(1.0));
}

TEST(RangeFacts, TheTypicalPathCompoundsBelowTheMargin)
{
    struct Case {
        double margin;
        double volatility;
        double typical;
    };
    // The typical return is (1 + margin) / sqrt(1 + volatility² / (1 + margin)²) - 1. Zero
    // volatility gives back the margin, and a margin of -0.2 uses 0.8 as its base.
    const Case cases[] = {
        {0.09, 0.0, 0.09},
        // 1.09 / sqrt(1 + 0.0225 / 1.1881) - 1
        {0.09, 0.15, 0.0798232},
        {0.05, 1.0, 1.05 / std::sqrt(1 + 1 / (1.05 * 1.05)) - 1},
        {-0.2, 0.3, 0.8 / std::sqrt(1 + 0.09 / 0.64) - 1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(typicalYearlyReturn(c.margin, c.volatility), c.typical, 1e-6) << c.volatility;
    // The median of the paths' draws is what the engine compounds: exp(m) - 1.
    const double p = 0.09;
    // Under a lognormal draw, s2 = log(1 + σ² / (1 + p)²) and the median growth is exp(log(1 + p)
    // - s2 / 2). Since exp(-s2 / 2) = 1 / sqrt(1 + σ² / (1 + p)²), this matches the closed form
    // above.
    const double s2 = std::log(1 + 0.15 * 0.15 / ((1 + p) * (1 + p)));
    EXPECT_NEAR(typicalYearlyReturn(p, 0.15), std::exp(std::log(1 + p) - s2 / 2) - 1, 1e-12);
}

TEST(RangeFacts, TheExplanationFollowsTheSwitchAndTheLanguage)
{
    SimulationParams params = defaultParams();
    // With the range switched off, the explanation is empty.
    EXPECT_TRUE(rangeExplanation(params, "en").isEmpty());
    params.showRange = true;
    const QString english = rangeExplanation(params, "en");
    EXPECT_TRUE(english.startsWith(u"Range of outcomes: the plan is run along 10,000"));
    EXPECT_TRUE(english.contains(u"profit margin (9,00\u00A0%)"));
    EXPECT_TRUE(english.contains(u"volatility (15,00\u00A0%)"));
    // For the defaults, 9 % with 15 % volatility gives a typical yearly return of about 7.98 %,
    // which matches the second case above.
    EXPECT_TRUE(english.contains(u"about 7,98\u00A0% a year rather than 9,00\u00A0%"));
    EXPECT_TRUE(rangeExplanation(params, "de").contains(u"Volatilitätsverlust"));
    EXPECT_TRUE(rangeExplanation(params, "ro").contains(u"volatilității"));
}

} // namespace
} // namespace vantorel::test
