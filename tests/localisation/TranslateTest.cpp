/*
 * Checks catalog lookup through translate, the placeholder filler behind it, the plain text used
 * for numeric arguments, and the list of supported locales. A parameterised table runs one lookup
 * per row and names each generated test after its row. Arguments are a TranslationArgs map whose
 * values turn into text through display(). Numbers are written by plainNumber with a decimal point
 * in every locale. The cases show that unknown keys come back as the key itself, unknown or
 * wrongly cased locales get English, and placeholders are filled in one pass, so inserted text is
 * never scanned again.
 */
#include "localisation/Translate.h"

#include <gmock/gmock.h>

#include <charconv>
#include <limits>
#include <string>

namespace vantorel {
namespace {

using ::testing::ElementsAre;

// One lookup. The name becomes the suffix of the generated test's name, so each name must be a
// unique identifier.
struct TranslateCase {
    const char* name;
    std::string locale;
    std::string key;
    TranslationArgs args;
    std::string expected;
};

class TranslateCases : public ::testing::TestWithParam<TranslateCase> {};

TEST_P(TranslateCases, GivesTheFilledText)
{
    const TranslateCase& c = GetParam();
    // The row's locale, key and arguments go straight to translate, and the whole text must match
    // exactly.
    EXPECT_EQ(translate(c.locale, c.key, c.args), c.expected);
}

// The rows show that a missing or empty argument leaves nothing in its place, that there is no
// plural handling (a count of 1 still gives "years"), that German gets "2.5" with a point, and
// that text arguments are inserted as given. A value that looks like a placeholder is not filled
// again. An unknown key comes back unfilled. A section name alone is not a key. Locales match by
// exact case.
INSTANTIATE_TEST_SUITE_P(
    Lookup, TranslateCases,
    ::testing::Values(
        TranslateCase{"plainText", "en", "summary.title", {}, "Summary"},
        TranslateCase{"romanianText", "ro", "summary.title", {}, "Rezumat"},
        TranslateCase{"germanText", "de", "summary.title", {}, "Zusammenfassung"},
        TranslateCase{"integerArgument", "de", "common.yearNumber", {{"year", 3}}, "Jahr 3"},
        TranslateCase{"missingArgument", "de", "common.yearNumber", {}, "Jahr "},
        TranslateCase{"emptyArgument", "en", "common.yearNumber", {{"year", {}}}, "Year "},
        TranslateCase{"noPluralForms", "en", "common.yearsValue", {{"count", 1}}, "1 years"},
        TranslateCase{"noPluralFormsRo", "ro", "common.yearsValue", {{"count", 1}}, "1 ani"},
        TranslateCase{"noPluralFormsDe", "de", "common.yearsValue", {{"count", 1}}, "1 Jahre"},
        TranslateCase{
            "numberWithoutFraction", "en", "common.yearsValue", {{"count", 25.0}}, "25 years"},
        TranslateCase{"decimalPointInGerman",
                      "de",
                      "explanations.exampleText",
                      {{"inflation", 2.5}, {"finalTotal", "A"}, {"realValue", "B"}},
                      "Bei 2.5% jährlicher Inflation hat Ihr Endbetrag von A die Kaufkraft von B "
                      "in heutigem Geld."},
        TranslateCase{
            "textArgumentUnchanged",
            "ro",
            "explanations.exampleText",
            {{"inflation", "4.0"}, {"finalTotal", "1.061.163,98 €"}, {"realValue", "398.060,44 €"}},
            "Cu o inflație anuală de 4.0%, totalul final de 1.061.163,98 € are "
            "puterea de cumpărare a 398.060,44 € în banii de azi."},
        TranslateCase{"percentAndHashStand",
                      "en",
                      "validation.overrideNegative",
                      {{"index", 3}, {"label", "inflation"}},
                      "Override #3 (inflation) cannot be negative"},
        TranslateCase{"twoPlaceholders",
                      "en",
                      "summary.withdrawalPeriodLabel",
                      {{"start", 20}, {"end", "end"}},
                      "Withdrawals: year 20-end"},
        TranslateCase{"unknownArgumentsIgnored",
                      "en",
                      "common.yearNumber",
                      {{"year", 7}, {"month", 2}, {"unused", "x"}},
                      "Year 7"},
        TranslateCase{"insertedValueNotRescanned",
                      "en",
                      "common.yearNumber",
                      {{"year", "{year}"}},
                      "Year {year}"},
        TranslateCase{"insertedValueOtherName",
                      "en",
                      "summary.withdrawalPeriodLabel",
                      {{"start", "{end}"}, {"end", 9}},
                      "Withdrawals: year {end}-9"},
        TranslateCase{"unknownKeyIsTheKey", "de", "summary.noSuchEntry", {}, "summary.noSuchEntry"},
        TranslateCase{
            "unknownKeyNotFilled", "en", "nothing.{year}", {{"year", 1}}, "nothing.{year}"},
        TranslateCase{"sectionAloneIsNoKey", "en", "summary", {}, "summary"},
        TranslateCase{"foreignLocaleFallsBack", "fr", "summary.title", {}, "Summary"},
        TranslateCase{"emptyLocaleFallsBack", "", "common.yearNumber", {{"year", 2}}, "Year 2"},
        TranslateCase{"localeCaseMatters", "DE", "summary.title", {}, "Summary"}),
    [](const ::testing::TestParamInfo<TranslateCase>& info) { return info.param.name; });

// The title of the overrides panel takes its space from the suffix.
TEST(Translate, OverridesTitleWithTheMonthlySuffix)
{
    const struct {
        const char* locale;
        const char* expected;
    } cases[] = {
        {"en", "Contribution Overrides (Monthly)"},
        {"ro", "Suprascrieri contribuții (Lunar)"},
        {"de", "Beitragsüberschreibungen (Monatlich)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // The suffix is looked up in the same locale as the title, so each language pairs with its
        // own word.
        const std::string suffix = translate(c.locale, "advanced.frequencySuffixMonthly");
        EXPECT_EQ(
            translate(c.locale, "advanced.contributionOverridesTitle", {{"frequency", suffix}}),
            c.expected);
    }
}

struct NumberCase {
    double value;
    const char* expected;
};

TEST(PlainNumber, IsTheShortestFixedDecimal)
{
    // Each case must give the shortest decimal that reads back as the same double, never in
    // exponent form. So 1e21 and 1e-7 are written out in full. 0.1 + 0.2 keeps seventeen digits
    // because it is not the double nearest 0.3. Negative zero prints as "0", and non-finite values
    // get their spelled-out names.
    const NumberCase cases[] = {
        {25, "25"},
        {2.5, "2.5"},
        {3, "3"},
        {-0.125, "-0.125"},
        {0.1 + 0.2, "0.30000000000000004"},
        {0.1, "0.1"},
        {1e21, "1000000000000000000000"},
        {1e-7, "0.0000001"},
        {123456789.25, "123456789.25"},
        {-1234567, "-1234567"},
        {0.0, "0"},
        {-0.0, "0"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(plainNumber(c.value), c.expected);
        // A double argument must show the same text as plainNumber.
        EXPECT_EQ(TranslationValue(c.value).display(), c.expected);
    }
}

double parse(const std::string& text)
{
    double value = 0;
    // from_chars reads the text back as a double. The check below makes sure the whole string was
    // consumed, so no trailing characters went unread.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(result.ptr, text.data() + text.size()) << text;
    return value;
}

TEST(PlainNumber, ExtremesKeepEveryDigitAndRoundTrip)
{
    const double largest = std::numeric_limits<double>::max();
    // The largest double is an integer of 309 digits. Its first seventeen significant digits are
    // followed only by zeros, and reading the text back must give that double again.
    const std::string large = plainNumber(largest);
    EXPECT_EQ(large.size(), 309u);
    EXPECT_EQ(large.substr(0, 17), "17976931348623157");
    EXPECT_EQ(parse(large), largest);

    const double smallest = std::numeric_limits<double>::denorm_min();
    const std::string small = plainNumber(-smallest);
    // The smallest subnormal, 5e-324, is written as 323 zeros after the point followed by a 5,
    // here with a minus sign.
    EXPECT_EQ(small, "-0." + std::string(323, '0') + "5");
    EXPECT_EQ(parse(small), -smallest);
}

TEST(TranslationValue, DisplaysEachKind)
{
    // A value built with no arguments shows as empty, which is what the emptyArgument row relies
    // on.
    EXPECT_EQ(TranslationValue().display(), "");
    EXPECT_EQ(TranslationValue("Jahr").display(), "Jahr");
    EXPECT_EQ(TranslationValue(std::string("2.50")).display(), "2.50");
    EXPECT_EQ(TranslationValue(std::string_view("EUR")).display(), "EUR");
    EXPECT_EQ(TranslationValue(7).display(), "7");
    // A float argument shows its shortest form: 2.5f gives "2.5".
    EXPECT_EQ(TranslationValue(2.5f).display(), "2.5");
}

struct FillCase {
    const char* text;
    const char* expected;
};

// The placeholder syntax on texts the catalog does not hold.
TEST(FillPlaceholders, OnlyNamesInBracesArePlaceholders)
{
    // The names include one with an underscore and a digit, and one whose value looks like a
    // placeholder.
    const TranslationArgs args{{"a", "x"}, {"b", 2}, {"a_1", "y"}, {"nested", "{a}"}};
    // The cases show the syntax: a brace, a name and a brace. A digit may begin the name, as "{0}"
    // shows, but a space, a non-ASCII letter or an empty name leaves the text as it is. Unmatched
    // braces stay literal. An unknown name becomes empty. In "{{a}" and "{{a}}" the extra braces
    // remain around the filled value. Percent signs and hashes are left alone.
    const FillCase cases[] = {
        {"{a}", "x"},
        {"{a}{b}", "x2"},
        {"{a_1}", "y"},
        {"{missing}!", "!"},
        {"{", "{"},
        {"}", "}"},
        {"{}", "{}"},
        {"{a", "{a"},
        {"a}", "a}"},
        {"{{a}}", "{x}"},
        {"{a b}", "{a b}"},
        {"{ a}", "{ a}"},
        {"{ä}", "{ä}"},
        {"{a}}", "x}"},
        {"{{a}", "{x"},
        {"{nested}", "{a}"},
        {"100% #{b} %s %d {0}", "100% #2 %s %d "},
        {"", ""},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fillPlaceholders(c.text, args), c.expected);
    }
}

TEST(SupportedLocales, AreEnglishRomanianGerman)
{
    // ElementsAre also checks the order: English first, then Romanian, then German.
    EXPECT_THAT(supportedLocales(), ElementsAre("en", "ro", "de"));
}

} // namespace
} // namespace vantorel
