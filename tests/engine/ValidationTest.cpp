/*
 * Checks that validateParams reports every broken field of a SimulationParams as an English
 * message in a fixed order, and that translatedErrors and translateError turn those messages into
 * Romanian and German. Each parameterised Case starts from defaultParams, applies its change
 * lambda and compares the whole returned list, so both which messages appear and their order are
 * pinned down. The suites cover inclusive bounds, non-finite numbers and the range-of-outcomes
 * settings (volatility and seed). The translation tests feed real validator output and
 * hand-written strings back through the translators, which only rewrite exact canonical forms.
 */
#include "engine/Validation.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace vantorel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Messages = std::vector<std::string>;

// The NonFinite suite expects NaN and infinity to fail every field, including fields whose message
// names only a lower bound, so each check must also demand a finite number.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

// One row of the table; its name becomes the test's suffix through the name generator given to
// each suite, so it must be unique within a suite and use only letters, digits and underscores.
struct Case {
    std::string name;
    // Edits a fresh copy of the defaults; the no-op lambda in the defaults case shows
    // defaultParams itself yields no messages.
    std::function<void(SimulationParams&)> change;
    // The full list in the order validateParams emits it; an empty list means the parameters are
    // valid.
    Messages expected;
};

// gtest uses this to print a failing parameter, so a failure shows the case name instead of raw
// bytes of the std::function.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class ValidateParams : public testing::TestWithParam<Case> {};

TEST_P(ValidateParams, ListsEveryProblemInOrder)
{
    // Fresh defaults per run, so no change leaks from one case into the next.
    SimulationParams params = defaultParams();
    GetParam().change(params);
    // Comparing whole vectors checks count and order, not just that each message is present.
    EXPECT_EQ(validateParams(params), GetParam().expected);
}

// Builds a WithdrawalConfig from start year, optional stop year, frequency and amount; the cases
// show an unset stop year raises no stop-year message.
WithdrawalConfig phase(double start, std::optional<double> stop, Frequency frequency, double amount)
{
    return {start, stop, frequency, amount};
}

// Shared because several cases, across suites, expect this exact text.
const std::string YearsRange = "Years must be between 1 and 100";

INSTANTIATE_TEST_SUITE_P(
    Bounds, ValidateParams,
    testing::Values(
        Case{"defaults", [](SimulationParams&) {}, {}},
        Case{"zeroYears", [](SimulationParams& p) { p.years = 0; }, {YearsRange}},
        Case{"hundredYears", [](SimulationParams& p) { p.years = 100; }, {}},
        Case{"hundredAndOneYears", [](SimulationParams& p) { p.years = 101; }, {YearsRange}},
        Case{"limitsAreValid",
             [](SimulationParams& p) {
                 // Every value here sits exactly on an inclusive bound; margin and inflation are
                 // fractions, so -1 and 1 stand for -100% and 100%.
                 p.profitMargin = -1;
                 p.inflationRate = 1;
                 p.initialDeposit = 0;
                 p.recurringContribution = 0;
                 p.contributionIncrease = 0;
                 p.years = 1;
                 // With years set to 1, year 1 is the whole simulation period and still accepted.
                 p.contributionOverrides = {{1, 0}};
                 // Two inflation overrides for the same year raise nothing, so duplicate years are
                 // not a validation error.
                 p.inflationOverrides = {{1, 0}, {1, 1}};
                 // The stop-year ceiling is the horizon plus 100: with one year, 101 is the
                 // highest accepted stop year.
                 p.withdrawal = phase(1, 101, Frequency::Monthly, 0);
             },
             {}},
        Case{"upperLimitsAreValid",
             [](SimulationParams& p) {
                 // The default horizon is 25 years (its stop-year ceiling appears as 125 in
                 // messages), so year 25 is the last valid override year and withdrawal start.
                 p.profitMargin = 1;
                 p.inflationRate = 0;
                 p.contributionOverrides = {{25, 1}};
                 // A stop year equal to the start year is accepted; only an earlier one raises the
                 // after-start message.
                 p.withdrawal = phase(25, 25, Frequency::Yearly, 1);
             },
             {}},
        Case{"justOutside",
             [](SimulationParams& p) {
                 // Each field just past its bound yields exactly its own message; the expected
                 // list follows the order the checks run.
                 p.initialDeposit = -0.01;
                 p.recurringContribution = -0.01;
                 p.profitMargin = 1.0001;
                 p.contributionIncrease = -0.01;
                 p.inflationRate = -0.0001;
             },
             {"Initial investment must be 0 or greater",
              "Recurring contribution must be 0 or greater",
              "Profit margin must be between -100% and 100%",
              "Contribution increase cannot be negative",
              "Inflation rate must be between 0% and 100%"}},
        Case{"marginBelowMinusOne",
             [](SimulationParams& p) { p.profitMargin = -1.0001; },
             {"Profit margin must be between -100% and 100%"}},
        Case{"inflationAboveOne",
             [](SimulationParams& p) { p.inflationRate = 1.0001; },
             {"Inflation rate must be between 0% and 100%"}},
        Case{"unknownContributionFrequency",
             [](SimulationParams& p) { p.contributionFrequency = Frequency::Unknown; },
             {"Contribution frequency must be monthly or yearly"}},
        Case{"yearTestsComeFirst",
             [](SimulationParams& p) {
                 // Year 30 is past the default 25-year horizon and year 0 is before year 1. All
                 // year checks for both lists run before any value check, so both year messages
                 // come ahead of both value messages.
                 p.contributionOverrides = {{30, -5}};
                 p.inflationOverrides = {{0, 1.5}};
             },
             {"Override #1 (contribution) year must be within the simulation period",
              "Override #1 (inflation) year must be within the simulation period",
              "Override #1 (contribution) cannot be negative",
              "Override #1 (inflation) must be between 0% and 100%"}},
        Case{"indexIsThePositionInItsOwnList",
             [](SimulationParams& p) {
                 // Numbering is 1-based and counts within each list: year 26 is reported as
                 // contribution #3, value -1 as contribution #2, while 5 for a contribution has no
                 // upper bound and passes.
                 p.contributionOverrides = {{1, 5}, {2, -1}, {26, 1}};
                 // The only inflation override is #1, whatever the contribution list holds; -0.5
                 // is below 0%.
                 p.inflationOverrides = {{3, -0.5}};
             },
             {"Override #3 (contribution) year must be within the simulation period",
              "Override #2 (contribution) cannot be negative",
              "Override #1 (inflation) must be between 0% and 100%"}},
        Case{"overrideWithoutValueChecksOnlyItsYear",
             [](SimulationParams& p) {
                 // An override with no value is checked for its year only: year 0 still fails, and
                 // year 3 with no value raises nothing.
                 p.contributionOverrides = {{0, std::nullopt}};
                 p.inflationOverrides = {{3, std::nullopt}};
             },
             {"Override #1 (contribution) year must be within the simulation period"}},
        Case{"stopYearBelowOneAndBeforeStart",
             [](SimulationParams& p) { p.withdrawal = phase(1, 0, Frequency::Yearly, -1); },
             {"Withdrawal stop year must be between year 1 and year 125",
              "Withdrawal stop year must be after the start year",
              "Withdrawal amount cannot be negative"}},
        Case{"startAndStopBeyondTheirRanges",
             [](SimulationParams& p) { p.withdrawal = phase(26, 126, Frequency::Unknown, 0); },
             {"Withdrawal start year must be within the simulation period",
              "Withdrawal stop year must be between year 1 and year 125",
              "Withdrawal frequency must be monthly or yearly"}},
        Case{"startYearZero",
             [](SimulationParams& p) {
                 // With no stop year both stop-year checks are skipped, leaving only the start
                 // year of 0 reported.
                 p.withdrawal = phase(0, std::nullopt, Frequency::Monthly, 0);
             },
             {"Withdrawal start year must be within the simulation period"}},
        Case{"stopYearRangeFollowsTheHorizon",
             [](SimulationParams& p) {
                 // Seven years lower the stop-year ceiling to 107, so 108 fails while start year 3
                 // lies inside the period.
                 p.years = 7;
                 p.withdrawal = phase(3, 108, Frequency::Yearly, 0);
             },
             {"Withdrawal stop year must be between year 1 and year 107"}},
        Case{"everyTestAtOnce",
             [](SimulationParams& p) {
                 p.initialDeposit = -1;
                 p.recurringContribution = -1;
                 p.profitMargin = 2;
                 p.contributionIncrease = -1;
                 // Zero years empties the period, so override year 1 and withdrawal start 1 both
                 // fall outside it and the stop-year ceiling drops to 100, as the expected
                 // messages show.
                 p.years = 0;
                 p.inflationRate = 2;
                 p.contributionFrequency = Frequency::Unknown;
                 // Each override here fails both its year and its value, giving two messages per
                 // override.
                 p.contributionOverrides = {{1, -5}};
                 p.inflationOverrides = {{1, 2}};
                 // Stop year 0 fails both the range check and the after-start check, and both
                 // messages appear together.
                 p.withdrawal = phase(1, 0, Frequency::Unknown, -1);
             },
             {"Initial investment must be 0 or greater",
              "Recurring contribution must be 0 or greater",
              "Profit margin must be between -100% and 100%",
              "Contribution increase cannot be negative", YearsRange,
              "Inflation rate must be between 0% and 100%",
              "Contribution frequency must be monthly or yearly",
              "Override #1 (contribution) year must be within the simulation period",
              "Override #1 (inflation) year must be within the simulation period",
              "Override #1 (contribution) cannot be negative",
              "Override #1 (inflation) must be between 0% and 100%",
              "Withdrawal start year must be within the simulation period",
              "Withdrawal stop year must be between year 1 and year 100",
              "Withdrawal stop year must be after the start year",
              "Withdrawal amount cannot be negative",
              "Withdrawal frequency must be monthly or yearly"}}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// Stored plans can carry anything; a number that is not finite fails its own field's test.
INSTANTIATE_TEST_SUITE_P(
    NonFinite, ValidateParams,
    testing::Values(
        Case{"nanYears", [](SimulationParams& p) { p.years = NaN; }, {YearsRange}},
        Case{"infiniteYears", [](SimulationParams& p) { p.years = Infinity; }, {YearsRange}},
        Case{"nanDeposit",
             [](SimulationParams& p) { p.initialDeposit = NaN; },
             {"Initial investment must be 0 or greater"}},
        Case{"infiniteDeposit",
             [](SimulationParams& p) { p.initialDeposit = Infinity; },
             {"Initial investment must be 0 or greater"}},
        Case{"infiniteContribution",
             [](SimulationParams& p) { p.recurringContribution = Infinity; },
             {"Recurring contribution must be 0 or greater"}},
        Case{"nanMargin",
             [](SimulationParams& p) { p.profitMargin = NaN; },
             {"Profit margin must be between -100% and 100%"}},
        Case{"infiniteIncrease",
             [](SimulationParams& p) { p.contributionIncrease = Infinity; },
             {"Contribution increase cannot be negative"}},
        Case{"nanInflation",
             [](SimulationParams& p) { p.inflationRate = NaN; },
             {"Inflation rate must be between 0% and 100%"}},
        Case{"nanOverrideYears",
             [](SimulationParams& p) {
                 // Non-finite years fail the year check; the values 1 and 0.1 are valid and add no
                 // message of their own.
                 p.contributionOverrides = {{NaN, 1}};
                 p.inflationOverrides = {{-Infinity, 0.1}};
             },
             {"Override #1 (contribution) year must be within the simulation period",
              "Override #1 (inflation) year must be within the simulation period"}},
        Case{"nonFiniteOverrideValues",
             [](SimulationParams& p) {
                 // Year 1 is valid; infinity is not negative yet fails the contribution value
                 // check, and NaN fails the inflation range.
                 p.contributionOverrides = {{1, Infinity}};
                 p.inflationOverrides = {{1, NaN}};
             },
             {"Override #1 (contribution) cannot be negative",
              "Override #1 (inflation) must be between 0% and 100%"}},
        Case{"nanWithdrawal",
             [](SimulationParams& p) { p.withdrawal = phase(NaN, NaN, Frequency::Yearly, NaN); },
             {"Withdrawal start year must be within the simulation period",
              "Withdrawal stop year must be between year 1 and year 125",
              "Withdrawal amount cannot be negative"}},
        Case{"infiniteWithdrawalAmount",
             [](SimulationParams& p) {
                 // An infinite amount fails the amount check even though it is not negative.
                 p.withdrawal = phase(1, std::nullopt, Frequency::Yearly, Infinity);
             },
             {"Withdrawal amount cannot be negative"}}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// Shared by every case in the Range suite and by the translation test below.
const std::string VolatilityRange = "Volatility must be between 0% and 100%";
// The limit in this text is the one MaxRangeSeed must equal: the upper-limit case accepts
// MaxRangeSeed and the case beyond it expects this message.
const std::string SeedRange = "Seed must be a whole number from 0 to 9007199254740991";

// The settings of the range of outcomes: checked after everything else, since the plain
// simulation needs none of them.
INSTANTIATE_TEST_SUITE_P(
    Range, ValidateParams,
    testing::Values(
        Case{"limitsAreValid",
             [](SimulationParams& p) {
                 // Zero for both volatility and seed is accepted, so their lower bounds are
                 // inclusive.
                 p.volatility = 0;
                 p.seed = 0;
             },
             {}},
        Case{"upperLimitsAreValid",
             [](SimulationParams& p) {
                 // Volatility 1 means 100%; MaxRangeSeed itself is accepted, so the seed's upper
                 // bound is inclusive.
                 p.volatility = 1;
                 p.seed = MaxRangeSeed;
             },
             {}},
        Case{"negativeVolatility",
             [](SimulationParams& p) { p.volatility = -0.01; },
             {VolatilityRange}},
        Case{"volatilityAboveOne",
             [](SimulationParams& p) { p.volatility = 1.01; },
             {VolatilityRange}},
        Case{"nanVolatility", [](SimulationParams& p) { p.volatility = NaN; }, {VolatilityRange}},
        Case{"infiniteVolatility",
             [](SimulationParams& p) { p.volatility = Infinity; },
             {VolatilityRange}},
        Case{"negativeSeed", [](SimulationParams& p) { p.seed = -1; }, {SeedRange}},
        Case{"fractionalSeed", [](SimulationParams& p) { p.seed = 1.5; }, {SeedRange}},
        Case{"seedBeyondExactNumbers",
             [](SimulationParams& p) { p.seed = MaxRangeSeed + 1; },
             {SeedRange}},
        Case{"nanSeed", [](SimulationParams& p) { p.seed = NaN; }, {SeedRange}},
        Case{"afterTheOtherMessages",
             [](SimulationParams& p) {
                 // Seed and volatility are assigned first yet their messages come last, after the
                 // years and withdrawal messages, so the order follows the checks, not the
                 // assignments.
                 p.seed = Infinity;
                 p.volatility = 2;
                 p.years = 0;
                 // An unset stop year with zero years still reports the start year, since year 1
                 // lies outside an empty period.
                 p.withdrawal = phase(1, std::nullopt, Frequency::Yearly, -1);
             },
             {YearsRange, "Withdrawal start year must be within the simulation period",
              "Withdrawal amount cannot be negative", VolatilityRange, SeedRange}}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(TranslateError, TheRangeMessagesInEveryLanguage)
{
    SimulationParams params = defaultParams();
    // Both fields below their ranges, so the list holds exactly the two range-of-outcomes
    // messages.
    params.volatility = -1;
    params.seed = -1;
    const Messages messages = validateParams(params);
    // ASSERT stops the test if the validator output changes, so the translations below are only
    // compared against known inputs.
    ASSERT_THAT(messages, ElementsAre(VolatilityRange, SeedRange));
    // For English the list comes back unchanged.
    EXPECT_EQ(translatedErrors(messages, "en"), messages);
    EXPECT_THAT(translatedErrors(messages, "ro"),
                ElementsAre("Volatilitatea trebuie să fie între 0% și 100%",
                            "Sămânța trebuie să fie un număr întreg între 0 și 9007199254740991"));
    EXPECT_THAT(translatedErrors(messages, "de"),
                ElementsAre("Volatilität muss zwischen 0% und 100% liegen",
                            "Startwert muss eine ganze Zahl von 0 bis 9007199254740991 sein"));
}

// Sixteen messages, one of every kind.
SimulationParams everyProblem()
{
    // Built so that every kind of message appears once, giving sixteen in all.
    SimulationParams p = defaultParams();
    p.initialDeposit = -1;
    p.recurringContribution = -1;
    p.profitMargin = 2;
    p.contributionIncrease = -1;
    // 101 fails the years range yet still sets the horizon: override year 1 passes, 102 fails, and
    // the stop-year ceiling becomes 201.
    p.years = 101;
    p.inflationRate = 2;
    p.contributionFrequency = Frequency::Unknown;
    // Two contribution overrides so that index #2, not #1, reaches the translated year and value
    // messages at positions 7 and 9.
    p.contributionOverrides = {{1, 5}, {102, -5}};
    p.inflationOverrides = {{0, 2}};
    // Start 102 is past the 101-year period and stop 0 is both below year 1 and before the start.
    p.withdrawal = phase(102, 0, Frequency::Unknown, -1);
    return p;
}

TEST(TranslateError, EnglishReturnsEveryKindOfMessageUnchanged)
{
    const Messages messages = validateParams(everyProblem());
    // ASSERT so the positional checks in the next test can rely on this count.
    ASSERT_EQ(messages.size(), 16u);
    EXPECT_EQ(translatedErrors(messages, "en"), messages);
}

TEST(TranslateError, RomanianAndGermanFillInNumbersAndTranslatedLabels)
{
    const Messages messages = validateParams(everyProblem());
    // Positions follow the fixed message order: 0 initial deposit, 4 years, 7 to 10 override years
    // then values, 12 and 13 the stop-year checks, 15 the withdrawal frequency.
    const Messages romanian = translatedErrors(messages, "ro");
    const Messages german = translatedErrors(messages, "de");
    // ASSERT so the indexed reads below stay within the list.
    ASSERT_EQ(romanian.size(), 16u);
    EXPECT_EQ(romanian[0], "Investiția inițială trebuie să fie 0 sau mai mare");
    EXPECT_EQ(romanian[7],
              "Anul suprascrierii #2 (contribuție) trebuie să fie în perioada simulării");
    EXPECT_EQ(romanian[8], "Anul suprascrierii #1 (inflație) trebuie să fie în perioada simulării");
    EXPECT_EQ(romanian[9], "Suprascrierea #2 (contribuție) nu poate fi negativă");
    EXPECT_EQ(romanian[10], "Suprascrierea #1 (inflație) trebuie să fie între 0% și 100%");
    // The ceiling of 201 is copied from the English message into the translation.
    EXPECT_EQ(romanian[12],
              "Anul de oprire al retragerilor trebuie să fie între anul 1 și anul 201");
    EXPECT_EQ(romanian[15], "Frecvența retragerilor trebuie să fie lunară sau anuală");
    EXPECT_EQ(german[4], "Anzahl der Jahre muss zwischen 1 und 100 liegen");
    EXPECT_EQ(german[9], "Überschreibung #2 (Beitrag) darf nicht negativ sein");
    EXPECT_EQ(german[10], "Überschreibung #1 (Inflation) muss zwischen 0% und 100% liegen");
    EXPECT_EQ(german[12], "Endjahr der Entnahmen muss zwischen Jahr 1 und Jahr 201 liegen");
    EXPECT_EQ(german[13], "Endjahr der Entnahmen muss nach dem Startjahr liegen");
}

// One hand-written message, the locale to translate it into, and the exact text expected back.
struct Recognition {
    std::string message;
    std::string locale;
    std::string expected;
};

class TranslateErrorRecognition : public testing::TestWithParam<Recognition> {};

TEST_P(TranslateErrorRecognition, ReadsTheMessageText)
{
    // Numbers are read as numbers, so leading zeros are dropped (#007 becomes #7, 0042 becomes
    // 42); labels other than the lowercase "contribution" read as inflation; an unknown locale
    // such as "fr" returns the text unchanged; and any change in spacing, case, brackets or
    // trailing characters leaves the message as it is.
    EXPECT_EQ(translateError(GetParam().message, GetParam().locale), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, TranslateErrorRecognition,
    testing::Values(
        // The index is read as a number; any label but "contribution" reads as inflation.
        Recognition{"Override #007 (contribution) cannot be negative", "de",
                    "Überschreibung #7 (Beitrag) darf nicht negativ sein"},
        Recognition{"Override #12 (anything else) cannot be negative", "ro",
                    "Suprascrierea #12 (inflație) nu poate fi negativă"},
        Recognition{"Override #3 (Contribution) must be between 0% and 100%", "de",
                    "Überschreibung #3 (Inflation) muss zwischen 0% und 100% liegen"},
        Recognition{"Withdrawal stop year must be between year 1 and year 0042", "ro",
                    "Anul de oprire al retragerilor trebuie să fie între anul 1 și anul 42"},
        Recognition{"Years must be between 1 and 100", "fr", "Years must be between 1 and 100"},
        // Anything that is not exactly a canonical form stays as it is.
        Recognition{"Override # (contribution) cannot be negative", "de",
                    "Override # (contribution) cannot be negative"},
        Recognition{"Override #1 () cannot be negative", "de", "Override #1 () cannot be negative"},
        Recognition{"Override #1 (contribution) cannot be negative!", "de",
                    "Override #1 (contribution) cannot be negative!"},
        Recognition{"Override #1(contribution) cannot be negative", "de",
                    "Override #1(contribution) cannot be negative"},
        Recognition{"Override #1 (contribution cannot be negative", "de",
                    "Override #1 (contribution cannot be negative"},
        Recognition{"Withdrawal stop year must be between year 1 and year 12a", "de",
                    "Withdrawal stop year must be between year 1 and year 12a"},
        Recognition{"Withdrawal stop year must be between year 1 and year ", "de",
                    "Withdrawal stop year must be between year 1 and year "},
        Recognition{"years must be between 1 and 100", "de", "years must be between 1 and 100"},
        Recognition{"Something else entirely", "ro", "Something else entirely"}));

} // namespace
} // namespace vantorel
