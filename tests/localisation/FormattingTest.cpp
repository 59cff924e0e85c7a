/*
 * Checks the localisation formatters and parsers by running table-driven cases through them and
 * comparing the exact text, no-break spaces included. The rows pin fixed conventions for each
 * style. Currency amounts use Romanian digits with the ISO code, compact amounts and axis ticks
 * use an English (US) short style, and money inputs use a German currency style with CLDR symbols.
 * Only the plan date follows the language code it is given, and only the percent input follows
 * Qt's default locale. The parse tests read back what the matching formatter shows, so a formatter
 * change must keep that round trip. Tests that switch Qt's or ICU's default locale put it back,
 * and one test runs the formatters on four threads at once.
 */
#include "localisation/Formatting.h"

#include <QLocale>

#include <gmock/gmock.h>
#include <unicode/locid.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

// Failures show the text readably, with the no-break spaces marked.
void PrintTo(QStringView text, std::ostream* os)
{
    *os << '"' << text.toString().replace(QChar(0x00A0), QStringLiteral("<NBSP>")).toStdString()
        << '"';
}

// GoogleTest picks this overload for QString values, so it forwards to the view version to get the
// same quoted, NBSP-marked output.
void PrintTo(const QString& text, std::ostream* os)
{
    PrintTo(QStringView(text), os);
}

namespace vantorel {
namespace {

// Named constants, since NaN and infinity cannot be written as literals in the case tables.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// One row of a currency table. The views point at string literals, which live for the whole
// program, so the tables can hold views instead of owned strings.
struct AmountCase {
    double amount;
    QStringView currency;
    QStringView expected;
};

// A row for the formatters that take no currency.
struct ValueCase {
    double value;
    QStringView expected;
};

TEST(FormatCurrency, RomanianConventionsWithTwoDecimalsAndTheIsoCode)
{
    // Rounding is half up to two decimals even for 2.675 and 1.005, whose stored doubles lie just
    // below the half, and 999.995 carries into a new group as 1.000,00. JPY still gets two
    // decimals in this style. A negative that rounds to zero keeps its minus, as in -0,00.
    const AmountCase cases[] = {
        {0, u"EUR", u"0,00\u00A0EUR"},
        {1234.5, u"EUR", u"1.234,50\u00A0EUR"},
        {1234567.891, u"EUR", u"1.234.567,89\u00A0EUR"},
        {-1234.5, u"EUR", u"-1.234,50\u00A0EUR"},
        {0.005, u"EUR", u"0,01\u00A0EUR"},
        {999.995, u"EUR", u"1.000,00\u00A0EUR"},
        {2.675, u"EUR", u"2,68\u00A0EUR"},
        {1.005, u"EUR", u"1,01\u00A0EUR"},
        {-0.001, u"EUR", u"-0,00\u00A0EUR"},
        {-2.675, u"EUR", u"-2,68\u00A0EUR"},
        {1234.5, u"JPY", u"1.234,50\u00A0JPY"},
        {0.5, u"JPY", u"0,50\u00A0JPY"},
        {999, u"EUR", u"999,00\u00A0EUR"},
        {1e15, u"EUR", u"1.000.000.000.000.000,00\u00A0EUR"},
        {123456789012.345, u"RON", u"123.456.789.012,35\u00A0RON"},
        {NaN, u"EUR", u"NaN\u00A0EUR"},
        {-Inf, u"EUR", u"-∞\u00A0EUR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << ' ' << c.currency.toString().toStdString());
        EXPECT_EQ(formatCurrency(c.amount, c.currency), c.expected);
    }
}

// Each offered currency in the three amount styles, as the symbol table requires: the ISO
// code in Romanian, the CLDR symbols of English (US) and German, with the spacing of each.
TEST(CurrencySymbols, EveryOfferedCurrencyInEachStyle)
{
    struct Row {
        QStringView currency;
        QStringView romanian;   // formatCurrency(-1234.5)
        QStringView compact;    // formatCompactCurrency(1234567)
        QStringView moneyInput; // formatMoneyInput(1234.5)
    };
    // Only the JPY money input drops the decimals, rounding 1234.5 up to 1.235. CNY, CAD and AUD
    // take prefixed symbols in compact form (CN¥, CA$, A$), while the AUD money input shows AU$
    // instead.
    const Row rows[] = {
        {u"EUR", u"-1.234,50\u00A0EUR", u"€1.2M", u"1.234,50\u00A0€"},
        {u"RON", u"-1.234,50\u00A0RON", u"RON\u00A01.2M", u"1.234,50\u00A0RON"},
        {u"USD", u"-1.234,50\u00A0USD", u"$1.2M", u"1.234,50\u00A0$"},
        {u"GBP", u"-1.234,50\u00A0GBP", u"£1.2M", u"1.234,50\u00A0£"},
        {u"CHF", u"-1.234,50\u00A0CHF", u"CHF\u00A01.2M", u"1.234,50\u00A0CHF"},
        {u"SEK", u"-1.234,50\u00A0SEK", u"SEK\u00A01.2M", u"1.234,50\u00A0SEK"},
        {u"NOK", u"-1.234,50\u00A0NOK", u"NOK\u00A01.2M", u"1.234,50\u00A0NOK"},
        {u"DKK", u"-1.234,50\u00A0DKK", u"DKK\u00A01.2M", u"1.234,50\u00A0DKK"},
        {u"PLN", u"-1.234,50\u00A0PLN", u"PLN\u00A01.2M", u"1.234,50\u00A0PLN"},
        {u"CZK", u"-1.234,50\u00A0CZK", u"CZK\u00A01.2M", u"1.234,50\u00A0CZK"},
        {u"CNY", u"-1.234,50\u00A0CNY", u"CN¥1.2M", u"1.234,50\u00A0CN¥"},
        {u"JPY", u"-1.234,50\u00A0JPY", u"¥1.2M", u"1.235\u00A0¥"},
        {u"CAD", u"-1.234,50\u00A0CAD", u"CA$1.2M", u"1.234,50\u00A0CA$"},
        {u"AUD", u"-1.234,50\u00A0AUD", u"A$1.2M", u"1.234,50\u00A0AU$"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.currency.toString().toStdString());
        EXPECT_EQ(formatCurrency(-1234.5, row.currency), row.romanian);
        EXPECT_EQ(formatCompactCurrency(1234567, row.currency), row.compact);
        EXPECT_EQ(formatMoneyInput(1234.5, row.currency), row.moneyInput);
    }
}

TEST(FormatCompactCurrency, UnitedStatesShortCompactNotation)
{
    // The rows expect the amount to be scaled to the largest suffix that fits and rounded to one
    // decimal, moving to the next suffix when rounding reaches a thousand. For example, 999950
    // would be 999.95K, rounds to 1000.0K, and so is shown as 1.0M, while 999949 stays 999.9K.
    const AmountCase cases[] = {
        // Magnitudes and one decimal, also for whole numbers and below a thousand.
        {0, u"EUR", u"€0.0"},
        {5, u"EUR", u"€5.0"},
        {456.78, u"EUR", u"€456.8"},
        {999, u"EUR", u"€999.0"},
        {1049, u"EUR", u"€1.0K"},
        {1050, u"EUR", u"€1.1K"},
        {12345, u"EUR", u"€12.3K"},
        {123456, u"EUR", u"€123.5K"},
        {1250000, u"EUR", u"€1.3M"},
        {1500000000, u"EUR", u"€1.5B"},
        {2500000000000, u"EUR", u"€2.5T"},
        // Rounding that carries into the next magnitude.
        {999.95, u"EUR", u"€1.0K"},
        {999949, u"EUR", u"€999.9K"},
        {999950, u"EUR", u"€1.0M"},
        {999950000, u"EUR", u"€1.0B"},
        // Beyond the largest suffix the number grows, grouped only past 9,999.
        {15000000000000, u"EUR", u"€15.0T"},
        {9999000000000000, u"EUR", u"€9999.0T"},
        {15000000000000000, u"EUR", u"€15,000.0T"},
        // The minus sign stands before the symbol.
        {-1234, u"EUR", u"-€1.2K"},
        {-999950, u"USD", u"-$1.0M"},
        {-0.01, u"EUR", u"-€0.0"},
        // Symbols ending in a letter keep a no-break space before the number.
        {0, u"RON", u"RON\u00A00.0"},
        {1234567, u"RON", u"RON\u00A01.2M"},
        {-1234, u"CHF", u"-CHF\u00A01.2K"},
        {1234567, u"CNY", u"CN¥1.2M"},
        {1234567, u"AUD", u"A$1.2M"},
        // No minor unit: the decimal only when it is not zero.
        {0, u"JPY", u"¥0"},
        {5, u"JPY", u"¥5"},
        {1000, u"JPY", u"¥1K"},
        {1234, u"JPY", u"¥1.2K"},
        {1050, u"JPY", u"¥1.1K"},
        {999950, u"JPY", u"¥1M"},
        {15000000000000000, u"JPY", u"¥15,000T"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << ' ' << c.currency.toString().toStdString());
        EXPECT_EQ(formatCompactCurrency(c.amount, c.currency), c.expected);
    }
}

TEST(FormatNumber, RomanianDecimalWithFixedDecimals)
{
    // formatNumber defaults to two decimals, so each row is checked both without and with an
    // explicit 2. 0.125 is exact in binary, a true tie, and rounds up to 0,13.
    const ValueCase twoDecimals[] = {
        {0, u"0,00"},
        {1234.5, u"1.234,50"},
        {1234567.891, u"1.234.567,89"},
        {-1234.5, u"-1.234,50"},
        {0.125, u"0,13"},
        {999.995, u"1.000,00"},
        {1.005, u"1,01"},
        {-0.001, u"-0,00"},
        {1e18, u"1.000.000.000.000.000.000,00"},
        {NaN, u"NaN"},
        {Inf, u"∞"},
    };
    for (const auto& c : twoDecimals) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(formatNumber(c.value), c.expected);
        EXPECT_EQ(formatNumber(c.value, 2), c.expected);
    }

    // With zero decimals, 2.5 gives 3, so ties go up, not to the even neighbour.
    EXPECT_EQ(formatNumber(1234.5, 0), u"1.235");
    EXPECT_EQ(formatNumber(2.5, 0), u"3");
    EXPECT_EQ(formatNumber(1.0005, 3), u"1,001");
    EXPECT_EQ(formatNumber(1234.5, 4), u"1.234,5000");
    // Counts outside what a number can show are brought into 0 to 20.
    EXPECT_EQ(formatNumber(1234.5, -3), u"1.235");
    // Here 500 is held at the upper bound, giving twenty digits after the comma.
    EXPECT_EQ(formatNumber(0.5, 500), u"0,50000000000000000000");
}

TEST(FormatPercent, RomanianPercentWithTwoDecimals)
{
    // The argument is a fraction, so 0.12345 is 12.345 % and shows as 12,35 %, and 12.3456 becomes
    // 1.234,56 % with grouping. 0.00005 is 0.005 % and rounds up to 0,01 %, while -0.00001 rounds
    // to zero but keeps its minus.
    const ValueCase cases[] = {
        {0.09, u"9,00\u00A0%"},
        {0.04, u"4,00\u00A0%"},
        {0.07, u"7,00\u00A0%"},
        {1, u"100,00\u00A0%"},
        {-0.5, u"-50,00\u00A0%"},
        {0.12345, u"12,35\u00A0%"},
        {12.3456, u"1.234,56\u00A0%"},
        {0.00005, u"0,01\u00A0%"},
        // The shift by a hundred is exact: 0.01005 is 1.005 %, which rounds up.
        {0.01005, u"1,01\u00A0%"},
        {-0.00001, u"-0,00\u00A0%"},
        {0, u"0,00\u00A0%"},
        {NaN, u"NaN\u00A0%"},
        {Inf, u"∞\u00A0%"},
        {-Inf, u"-∞\u00A0%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(formatPercent(c.value), c.expected);
    }
}

// 0/0 and inf-inf give a NaN with its sign bit set on x86; a NaN has no sign to show.
TEST(NotANumber, IsWrittenWithoutASignWhateverItsSignBit)
{
    // volatile makes each read happen at run time, so 0/0 and inf-inf are computed by the
    // processor rather than taken as constants.
    volatile double zero = 0;
    volatile double infinity = Inf;
    const double nans[] = {NaN, -NaN, std::copysign(NaN, -1.0), zero / zero, infinity - infinity};
    // Guards the premise: without a set sign bit here, the loop would not cover a signed NaN.
    ASSERT_TRUE(std::signbit(nans[2]));
    for (const double nan : nans) {
        SCOPED_TRACE(testing::Message() << "sign bit " << std::signbit(nan));
        EXPECT_EQ(formatNumber(nan), u"NaN");
        EXPECT_EQ(formatNumber(nan, 0), u"NaN");
        EXPECT_EQ(formatPercent(nan), u"NaN\u00A0%");
        EXPECT_EQ(formatCurrency(nan, u"EUR"), u"NaN\u00A0EUR");
        EXPECT_EQ(formatCompactCurrency(nan, u"EUR"), u"€NaN");
        EXPECT_EQ(formatMoneyInput(nan, u"EUR"), u"NaN\u00A0€");
    }
    // Infinities keep their sign.
    EXPECT_EQ(formatCompactCurrency(-Inf, u"EUR"), u"-€∞");
    // The money input places the minus before ∞ and the symbol after, just as for finite negatives
    // such as -1.234,50 €.
    EXPECT_EQ(formatMoneyInput(-Inf, u"EUR"), u"-∞\u00A0€");
}

TEST(FormatAxisTick, MillionsThousandsAndPlainValues)
{
    // Millions get one decimal and thousands none. Values under a thousand are written in full,
    // with a point and the shortest digits that read back as the double, as 0.1 + 0.2 shows.
    // Negatives get no suffix at all, so -20000 stays -20000. Unlike compact currency, 999999
    // stays 1000K rather than becoming 1.0M.
    const ValueCase cases[] = {
        {1500000, u"1.5M"},
        {2000000, u"2.0M"},
        // 1.25 is exact, a tie: the larger candidate.
        {1250000, u"1.3M"},
        {2250000, u"2.3M"},
        // 1.15 is stored just below the half, so it rounds down.
        {1150000, u"1.1M"},
        {1350000, u"1.4M"},
        {1000000, u"1.0M"},
        {123456789, u"123.5M"},
        {20000, u"20K"},
        {250000, u"250K"},
        {1500, u"2K"},
        {2500, u"3K"},
        {1000, u"1K"},
        {1499.999, u"1K"},
        {999999, u"1000K"},
        {500, u"500"},
        {0.5, u"0.5"},
        {0, u"0"},
        {-0.0, u"0"},
        {999.5, u"999.5"},
        {-20000, u"-20000"},
        {-2000000, u"-2000000"},
        {0.1 + 0.2, u"0.30000000000000004"},
        {1e-7, u"0.0000001"},
        {NaN, u"NaN"},
        {Inf, u"∞"},
        {-Inf, u"-∞"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(formatAxisTick(c.value), c.expected);
    }
}

// The tests run with TZ=Europe/Bucharest: UTC+2 in winter, UTC+3 in summer.
TEST(FormatPlanDate, MediumDateOfTheUiLanguageInLocalTime)
{
    struct Case {
        QStringView timestamp;
        LocaleCode locale;
        QStringView expected;
    };
    // Midnight in Bucharest is 22:00 UTC in winter and 21:00 UTC in summer, so 21:59:59.999Z is
    // still the same day there. An explicit offset is converted as well: 01:00+05:00 is 20:00Z,
    // which is 22:00 local on the previous day. Timestamps without milliseconds parse too, while
    // an impossible month or day and a non-ISO text give an empty string.
    const Case cases[] = {
        {u"2025-12-14T10:00:00.000Z", "en", u"Dec 14, 2025"},
        {u"2025-12-14T10:00:00.000Z", "ro", u"14 dec. 2025"},
        {u"2025-12-14T10:00:00.000Z", "de", u"14.12.2025"},
        {u"2025-05-03T10:00:00.000Z", "en", u"May 3, 2025"},
        {u"2025-05-03T10:00:00.000Z", "ro", u"3 mai 2025"},
        {u"2025-05-03T10:00:00.000Z", "de", u"03.05.2025"},
        // Late in the UTC evening it is already the next day in Bucharest.
        {u"2025-12-13T22:30:00.000Z", "en", u"Dec 14, 2025"},
        {u"2025-05-02T21:30:00.000Z", "de", u"03.05.2025"},
        {u"2025-12-14T21:59:59.999Z", "en", u"Dec 14, 2025"},
        {u"2025-12-14T01:00:00+05:00", "en", u"Dec 13, 2025"},
        {u"2025-12-14T10:00:00Z", "ro", u"14 dec. 2025"},
        // A code without a catalog reads as English.
        {u"2025-12-14T10:00:00.000Z", "fr", u"Dec 14, 2025"},
        {u"2025-12-14T10:00:00.000Z", "", u"Dec 14, 2025"},
        // Nothing to show.
        {u"", "en", u""},
        {u"   ", "en", u""},
        {u"not a date", "de", u""},
        {u"2025-13-40T10:00:00.000Z", "en", u""},
        {u"14.12.2025", "de", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timestamp.toString().toStdString() + " " + c.locale);
        EXPECT_EQ(formatPlanDate(c.timestamp, c.locale), c.expected);
    }
}

// Neither Qt's nor ICU's default locale (whatever the UI or the system holds) reaches the
// fixed-convention formatters; only the plan date follows the language it is given. The
// currency XTS and six decimals are used nowhere else, so their formatters are built here,
// under the foreign defaults.
TEST(FixedConventions, DoNotFollowTheDefaultLocale)
{
    // The current defaults are captured first and restored at the end of the test, so later tests
    // start from them.
    const QLocale savedQt;
    const icu::Locale savedIcu = icu::Locale::getDefault();
    // The names cover point and comma decimals and a right-to-left language, and each is set in
    // both Qt and ICU.
    for (const char* name : {"ar_EG", "de_DE", "ro_RO", "en_US", "hi_IN"}) {
        SCOPED_TRACE(name);
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        UErrorCode status = U_ZERO_ERROR;
        // ICU reports failure through the status out-parameter, which must start as U_ZERO_ERROR.
        icu::Locale::setDefault(icu::Locale(name), status);
        ASSERT_TRUE(U_SUCCESS(status));

        EXPECT_EQ(formatCurrency(1234567.891, u"XTS"), u"1.234.567,89\u00A0XTS");
        EXPECT_EQ(formatCompactCurrency(1234567, u"XTS"), u"XTS\u00A01.2M");
        EXPECT_EQ(formatMoneyInput(1234567.891, u"XTS"), u"1.234.567,89\u00A0XTS");
        EXPECT_EQ(formatNumber(1234567.5, 6), u"1.234.567,500000");
        EXPECT_EQ(formatPercent(12.3456), u"1.234,56\u00A0%");
        EXPECT_EQ(formatAxisTick(1250000), u"1.3M");
        EXPECT_EQ(formatAxisTick(0.5), u"0.5");
        // A comma-decimal text with € must read the same under en_US, so parsing ignores the
        // defaults too.
        EXPECT_EQ(parseMoneyInput(u"1.234,50 €"), 1234.5);
        EXPECT_EQ(formatPlanDate(u"2025-12-14T10:00:00.000Z", "en"), u"Dec 14, 2025");
        EXPECT_EQ(formatPlanDate(u"2025-12-14T10:00:00.000Z", "ro"), u"14 dec. 2025");
        EXPECT_EQ(formatPlanDate(u"2025-12-14T10:00:00.000Z", "de"), u"14.12.2025");
    }
    QLocale::setDefault(savedQt);
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(savedIcu, status);
}

TEST(MalformedCurrency, AmountsKeepTheirConventionsWithoutASign)
{
    // Empty, short and long codes, a symbol, digits, a space and a non-ASCII letter are all tried.
    // None of them is shown, the minus stays, and the amount falls back to two decimals.
    for (const QStringView currency : {u"", u"EU", u"EURO", u"€", u"12$", u"E R", u"ÄUR"}) {
        SCOPED_TRACE(currency.toString().toStdString());
        EXPECT_EQ(formatCurrency(-1234.5, currency), u"-1.234,50");
        EXPECT_EQ(formatCompactCurrency(-1234, currency), u"-1.2K");
        EXPECT_EQ(formatCompactCurrency(5, currency), u"5.0");
        EXPECT_EQ(formatMoneyInput(1234.5, currency), u"1.234,50");
        EXPECT_EQ(currencyFractionDigits(currency), 2);
    }
}

TEST(MalformedCurrency, WellFormedCodesAreShownEvenWhenUnknown)
{
    // A three-letter code missing from the tables still gets two decimals and appears as itself in
    // all three styles.
    EXPECT_EQ(formatCurrency(1234.5, u"XYZ"), u"1.234,50\u00A0XYZ");
    EXPECT_EQ(formatCompactCurrency(1234, u"XYZ"), u"XYZ\u00A01.2K");
    EXPECT_EQ(formatMoneyInput(1234.5, u"XYZ"), u"1.234,50\u00A0XYZ");
    EXPECT_EQ(currencyFractionDigits(u"XYZ"), 2);
    // Lower case names the same currency.
    EXPECT_EQ(formatCurrency(1234.5, u"eur"), u"1.234,50\u00A0EUR");
    EXPECT_EQ(formatCompactCurrency(1234, u"jpy"), u"¥1.2K");
    EXPECT_EQ(formatMoneyInput(1234.5, u"jpy"), u"1.235\u00A0¥");
    EXPECT_EQ(currencyFractionDigits(u"jpy"), 0);
}

TEST(CurrencyFractionDigits, IsoMinorUnits)
{
    for (const QStringView currency : {u"EUR", u"RON", u"USD", u"GBP", u"CHF", u"SEK", u"NOK",
                                       u"DKK", u"PLN", u"CZK", u"CNY", u"CAD", u"AUD"}) {
        SCOPED_TRACE(currency.toString().toStdString());
        EXPECT_EQ(currencyFractionDigits(currency), 2);
    }
    // JPY is the one currency here without a minor unit.
    EXPECT_EQ(currencyFractionDigits(u"JPY"), 0);
}

TEST(FormatMoneyInput, GermanCurrencyStyleWithTheMinorUnit)
{
    // The money input rounds to the currency's minor unit: 0.5 JPY becomes 1 ¥ and 1234.5 JPY
    // becomes 1.235 ¥, while 0.005 EUR goes up to 0,01 €.
    const AmountCase cases[] = {
        {12000, u"EUR", u"12.000,00\u00A0€"},   {12000, u"RON", u"12.000,00\u00A0RON"},
        {12000, u"JPY", u"12.000\u00A0¥"},      {1234.5, u"AUD", u"1.234,50\u00A0AU$"},
        {1234.5, u"JPY", u"1.235\u00A0¥"},      {0, u"EUR", u"0,00\u00A0€"},
        {0.005, u"EUR", u"0,01\u00A0€"},        {2.675, u"USD", u"2,68\u00A0$"},
        {999.995, u"EUR", u"1.000,00\u00A0€"},  {0.5, u"JPY", u"1\u00A0¥"},
        {-1234.5, u"EUR", u"-1.234,50\u00A0€"}, {1e12, u"EUR", u"1.000.000.000.000,00\u00A0€"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << ' ' << c.currency.toString().toStdString());
        EXPECT_EQ(formatMoneyInput(c.amount, c.currency), c.expected);
    }
}

TEST(ParseMoneyInput, ReadsWhatUsersType)
{
    struct Case {
        QStringView text;
        double expected;
    };
    // The symbol may stand before or after the number, and a space, a no-break space or an
    // apostrophe may group digits. A point before three digits groups only where it could start a
    // grouped number: " 1.234 " gives 1234, but "0.500" and "1234.567" keep it as a decimal point.
    // U+2212 counts as a minus.
    const Case cases[] = {
        {u"12.000,50 €", 12000.5},
        {u"12.000,50\u00A0€", 12000.5},
        {u"12000", 12000},
        {u"12000,5", 12000.5},
        {u" 1.234 ", 1234},
        {u"1.234.567,89 €", 1234567.89},
        {u"1.234,50 AU$", 1234.5},
        {u"1.235 ¥", 1235},
        {u"12.000,00 RON", 12000},
        {u"€ 12.000", 12000},
        {u"CN¥12.000", 12000},
        {u"12 000,5", 12000.5},
        {u"12\u00A0000", 12000},
        {u"12'000.75", 12000.75},
        // A lone "." with other than three digits after it is a decimal point.
        {u"12000.5", 12000.5},
        {u"1.5", 1.5},
        {u"1.25", 1.25},
        {u"0.500", 0.5},
        {u"1234.567", 1234.567},
        // Both separators: the later one starts the decimals.
        {u"12,000.50", 12000.5},
        {u"1,234,567", 1234567},
        {u"1.234.567", 1234567},
        {u",5", 0.5},
        {u"12,", 12},
        {u"-1.234,50 €", -1234.5},
        {u"\u22125", -5},
        {u"0", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toString().toStdString());
        const auto value = parseMoneyInput(c.text);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, c.expected);
    }

    // A typed negative zero comes back without its sign bit.
    const auto negativeZero = parseMoneyInput(u"-0,00 €");
    ASSERT_TRUE(negativeZero.has_value());
    EXPECT_FALSE(std::signbit(*negativeZero));
}

TEST(ParseMoneyInput, NothingWithoutANumber)
{
    // Four hundred nines exceed the largest double, so too big an input gives no value rather than
    // infinity.
    const std::u16string huge(400, u'9');
    // Letters inside the number, an exponent, a slash and a second decimal after the comma each
    // reject the whole text instead of reading a prefix.
    for (const QStringView text :
         {QStringView(u""), QStringView(u"   "), QStringView(u"€"), QStringView(u"abc"),
          QStringView(u"-"), QStringView(u","), QStringView(u"12a34"), QStringView(u"1e5"),
          QStringView(u"1.234,5.6"), QStringView(u"1/2"), QStringView(huge)}) {
        SCOPED_TRACE(text.toString().toStdString());
        EXPECT_EQ(parseMoneyInput(text), std::nullopt);
    }
}

TEST(ParseMoneyInput, ReadsBackWhatTheInputShows)
{
    for (const QStringView currency : {u"EUR", u"RON", u"JPY", u"AUD", u"CNY", u"CHF"}) {
        for (const double amount : {0.0, 0.5, 7.0, 999.99, 1234.5, 12000.0, 987654321.25}) {
            SCOPED_TRACE(testing::Message() << amount << ' ' << currency.toString().toStdString());
            const QString shown = formatMoneyInput(amount, currency);
            // The expected value is the amount rounded to the minor unit, because that is all the
            // input shows: 0.5 JPY is shown as 1 ¥ and reads back as 1.
            const double scale = std::pow(10, currencyFractionDigits(currency));
            EXPECT_EQ(parseMoneyInput(shown), std::round(amount * scale) / scale);
        }
    }
}

// Percentage inputs follow the environment's default locale; each case pins it.
class PercentInput : public testing::Test {
protected:
    // Runs after each test, even one stopped by a failed ASSERT, since the cases below switch the
    // default row by row.
    void TearDown() override { QLocale::setDefault(m_saved); }

private:
    // Default-constructed, so it holds the default locale as it was before the test body ran.
    QLocale m_saved;
};

TEST_F(PercentInput, AtMostThreeDecimalsInTheDefaultConventions)
{
    struct Case {
        QLocale::Language language;
        QLocale::Territory territory;
        double percent;
        QStringView expected;
    };
    // At most three decimals are kept, with trailing zeros dropped and the default locale's
    // grouping applied, so 1234.5 shows as 1,234.5 in en_US and 1.234,5 in de_DE. A value that
    // rounds to zero loses its sign: -0.0001 shows 0.
    const Case cases[] = {
        {QLocale::English, QLocale::UnitedStates, 9, u"9"},
        {QLocale::English, QLocale::UnitedStates, 4.5, u"4.5"},
        {QLocale::English, QLocale::UnitedStates, -2.5, u"-2.5"},
        {QLocale::English, QLocale::UnitedStates, 0.07 * 100, u"7"},
        {QLocale::English, QLocale::UnitedStates, 1.23456, u"1.235"},
        // Halves round away from zero from the shortest decimal, below-half doubles included.
        {QLocale::English, QLocale::UnitedStates, 1.2345, u"1.235"},
        {QLocale::English, QLocale::UnitedStates, -1.2345, u"-1.235"},
        {QLocale::English, QLocale::UnitedStates, 0.0045, u"0.005"},
        {QLocale::English, QLocale::UnitedStates, 2.0005, u"2.001"},
        {QLocale::English, QLocale::UnitedStates, 0.0004999, u"0"},
        {QLocale::English, QLocale::UnitedStates, 12.3, u"12.3"},
        {QLocale::English, QLocale::UnitedStates, 100, u"100"},
        {QLocale::English, QLocale::UnitedStates, 1234.5, u"1,234.5"},
        {QLocale::English, QLocale::UnitedStates, 0.0001, u"0"},
        {QLocale::English, QLocale::UnitedStates, -0.0001, u"0"},
        {QLocale::English, QLocale::UnitedStates, 0, u"0"},
        {QLocale::German, QLocale::Germany, 4.5, u"4,5"},
        {QLocale::German, QLocale::Germany, 0.07 * 100, u"7"},
        {QLocale::German, QLocale::Germany, -2.5, u"-2,5"},
        {QLocale::German, QLocale::Germany, 1234.5, u"1.234,5"},
        {QLocale::German, QLocale::Germany, 0.0125 * 100, u"1,25"},
        {QLocale::Romanian, QLocale::Romania, 4.5, u"4,5"},
        {QLocale::Romanian, QLocale::Romania, 9, u"9"},
    };
    for (const auto& c : cases) {
        const QLocale locale(c.language, c.territory);
        SCOPED_TRACE(testing::Message() << locale.name().toStdString() << ' ' << c.percent);
        QLocale::setDefault(locale);
        EXPECT_EQ(formatPercentInput(c.percent), c.expected);
    }
}

TEST_F(PercentInput, ParsesTheDefaultConventionsAndTheSuffix)
{
    struct Case {
        QLocale::Language language;
        QStringView text;
        double expected;
    };
    // Surrounding spaces and a percent sign with or without a space before it are accepted, and
    // the default locale's grouping separator is skipped.
    const Case cases[] = {
        {QLocale::English, u"4.5 %", 4.5},
        {QLocale::English, u"4.5", 4.5},
        {QLocale::English, u"  9 %  ", 9},
        {QLocale::English, u"-2.5 %", -2.5},
        {QLocale::English, u"1,234.5 %", 1234.5},
        {QLocale::English, u"7%", 7},
        {QLocale::German, u"4,5 %", 4.5},
        {QLocale::German, u"-2,5\u00A0%", -2.5},
        {QLocale::German, u"1.234,5 %", 1234.5},
        // A point typed under German conventions is still a decimal point.
        {QLocale::German, u"4.5", 4.5},
        {QLocale::Romanian, u"4,5 %", 4.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toString().toStdString());
        QLocale::setDefault(QLocale(c.language));
        const auto value = parsePercentInput(c.text);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, c.expected);
    }

    QLocale::setDefault(QLocale(QLocale::English));
    // A percent sign alone, two decimal points and the texts inf and nan are all refused.
    for (const QStringView text : {u"", u" % ", u"abc", u"4.5.6 %", u"inf", u"nan"}) {
        SCOPED_TRACE(text.toString().toStdString());
        EXPECT_EQ(parsePercentInput(text), std::nullopt);
    }
}

TEST_F(PercentInput, ReadsBackWhatItShows)
{
    for (const auto language : {QLocale::English, QLocale::German, QLocale::Romanian}) {
        QLocale::setDefault(QLocale(language));
        for (const double percent : {9.0, 4.5, -2.5, 0.07 * 100, 12.345, -100.0, 1234.5}) {
            SCOPED_TRACE(testing::Message() << language << ' ' << percent);
            const auto value =
                parsePercentInput(formatPercentInput(percent) + QStringLiteral(" %"));
            ASSERT_TRUE(value.has_value());
            // EXPECT_DOUBLE_EQ allows a few units in the last place, since the parsed text may
            // name a neighbouring double of the three-decimal value.
            EXPECT_DOUBLE_EQ(*value, std::round(percent * 1000) / 1000);
        }
    }
}

// Locales whose minus sign carries a direction mark, and those with digits of their own.
TEST_F(PercentInput, ReadsBackWhatItShowsUnderEveryLocale)
{
    // Each shown text is read back both bare and with " %" appended. Every percent here has at
    // most three decimals, so it must come back unrounded.
    for (const char* name : {"he_IL", "ar_EG", "fa_IR", "ur_PK", "ar_SA", "de_CH", "fr_FR"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        for (const double percent : {-4.5, 4.5, -100.0, 12.345, -1234.5, 0.0}) {
            SCOPED_TRACE(testing::Message() << name << ' ' << percent);
            const QString shown = formatPercentInput(percent);
            for (const QString& text : {shown, shown + QStringLiteral(" %")}) {
                const auto value = parsePercentInput(text);
                ASSERT_TRUE(value.has_value()) << text.toStdString();
                EXPECT_DOUBLE_EQ(*value, percent);
            }
        }
    }
}

// Either separator reads as the decimal one, unless it groups three digits.
TEST_F(PercentInput, ReadsTheOtherDecimalSeparatorToo)
{
    struct Case {
        const char* locale;
        QStringView text;
        double expected;
    };
    // In en_US, "4,5" is a decimal comma but "1,234" groups, while "0,500" reads as 0.5 because a
    // leading zero cannot start a group. The C locale takes a comma as a decimal too.
    const Case cases[] = {
        {"en_US", u"4,5", 4.5},           {"en_US", u"4,25 %", 4.25}, {"en_US", u"1,234", 1234},
        {"en_US", u"1,234,567", 1234567}, {"en_US", u"0,500", 0.5},   {"en_US", u"1.234,5", 1234.5},
        {"de_DE", u"4.5", 4.5},           {"de_DE", u"1.234", 1234},  {"C", u"4,5", 4.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.locale << ' ' << c.text.toString().toStdString());
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        const auto value = parsePercentInput(c.text);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, c.expected);
    }
}

// The formatters are shared between threads; each thread must read the same texts.
TEST(Formatters, GiveTheSameTextsOnEveryThread)
{
    // Six currencies times five formatters give thirty texts per round, including one currency
    // with no minor unit.
    const QStringView currencies[] = {u"EUR", u"SEK", u"CAD", u"PLN", u"JPY", u"NOK"};
    const auto texts = [&] {
        QStringList out;
        for (const QStringView currency : currencies) {
            out << formatCurrency(4321.5, currency) << formatCompactCurrency(4321.5, currency)
                << formatMoneyInput(4321.5, currency) << formatNumber(4321.5, 5)
                << formatPercent(0.4321);
        }
        return out;
    };
    // Each thread writes only its own list, and the lists are read only after every join, so no
    // locking is needed.
    std::vector<QStringList> results(4);
    std::vector<std::thread> threads;
    for (auto& result : results) {
        threads.emplace_back([&result, &texts] {
            // Fifty rounds per thread give the calls time to overlap.
            for (int round = 0; round < 50; ++round) {
                result = texts();
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // The reference texts are computed on the main thread once the others have finished.
    const QStringList expected = texts();
    // Anchors the reference to a known text, so a formatter that was wrong the same way on every
    // thread still fails.
    EXPECT_EQ(expected.first(), u"4.321,50\u00A0EUR");
    for (const auto& result : results) {
        EXPECT_EQ(result, expected);
    }
}

} // namespace
} // namespace vantorel
