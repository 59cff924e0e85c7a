/*
 * Tests small helpers behind the plan form: finding years entered more than once in override
 * lists, joining years into text, and the localized frequency labels and title suffixes.
 * contributionsIn builds contribution overrides that differ only in their year, so the duplicate
 * checks depend on years alone. The same duplicate rule is checked on inflation overrides, where
 * the rate may be absent.
 */
#include "report/FormFacts.h"

#include "support/QtPrinters.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

namespace vantorel::test {
namespace {

using ::testing::ElementsAreArray;

// Every entry gets the same amount of 100, so any repeat can only come from the year.
std::vector<ContributionOverride> contributionsIn(const std::vector<double>& years)
{
    std::vector<ContributionOverride> entries;
    for (const double year : years)
        entries.push_back({year, 100.0});
    return entries;
}

// In {7, 2, 2, 7} the 2 repeats at index 2 before the 7 repeats at index 3, giving {2, 7}. A year
// seen four times still appears once, and NaN years are never reported because NaN compares
// unequal to itself.
TEST(FormFacts, DuplicateYearsListEachRepeatedYearOnceInTheOrderOfItsSecondOccurrence)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::vector<double> years;
        std::vector<double> duplicates;
    };
    for (const Case& c : std::vector<Case>{
             {{3, 5, 3, 5, 3}, {3, 5}},
             {{7, 2, 2, 7}, {2, 7}},
             {{1, 2, 3}, {}},
             {{}, {}},
             {{4, 4, 4, 4}, {4}},
             // Damaged years: NaN never equals itself, a fraction repeats like any year.
             {{nan, nan, 2.5, 2.5}, {2.5}},
         }) {
        // PrintToString renders the years vector, so a failing case can be told apart from the
        // others in the loop.
        SCOPED_TRACE(::testing::PrintToString(c.years));
        EXPECT_THAT(duplicateYears(contributionsIn(c.years)), ElementsAreArray(c.duplicates));
    }
    // The inflation list follows the same rule, and a missing rate does not matter.
    EXPECT_THAT(duplicateYears(std::vector<InflationOverride>{
                    {9, 0.02}, {1, std::nullopt}, {9, std::nullopt}, {1, 0.5}}),
                ElementsAreArray({9.0, 1.0}));
}

TEST(FormFacts, JoinedYearsAreSeparatedByACommaAndASpace)
{
    EXPECT_EQ(joinedYears({3, 5}), QStringLiteral("3, 5"));
    EXPECT_EQ(joinedYears({12}), QStringLiteral("12"));
    // Fractional years keep their fraction and whole years print without a decimal part; an empty
    // list gives a null QString.
    EXPECT_EQ(joinedYears({2.5, 100}), QStringLiteral("2.5, 100"));
    EXPECT_EQ(joinedYears({}), QString());
}

TEST(FormFacts, FrequencyTextsFollowTheFrequencyAndTheLanguage)
{
    EXPECT_EQ(frequencyOptions("en"),
              (QList<FrequencyOption>{{QStringLiteral("Yearly"), Frequency::Yearly},
                                      {QStringLiteral("Monthly"), Frequency::Monthly}}));
    // Only the first German option is checked, so the order of options holds across languages.
    EXPECT_EQ(frequencyOptions("de").first().label, QStringLiteral("Jährlich"));

    EXPECT_EQ(contributionIncreaseLabel(Frequency::Monthly, "en"),
              QStringLiteral("Monthly Contribution Increase"));
    EXPECT_EQ(contributionIncreaseLabel(Frequency::Yearly, "en"),
              QStringLiteral("Annual Contribution Increase"));
    // An unknown frequency from a damaged plan reads as the yearly default.
    EXPECT_EQ(contributionIncreaseLabel(Frequency::Unknown, "en"),
              QStringLiteral("Annual Contribution Increase"));
    // The suffix begins with a space so it can be appended straight to a title.
    EXPECT_EQ(overrideTitleSuffix(Frequency::Monthly, "ro"), QStringLiteral(" (Lunar)"));
    EXPECT_EQ(overrideTitleSuffix(Frequency::Yearly, "en"), QStringLiteral(" (Yearly)"));
}

} // namespace
} // namespace vantorel::test
