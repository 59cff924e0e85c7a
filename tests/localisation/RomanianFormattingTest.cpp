// The Romanian amounts, table values and percentages are written without ICU for speed;
// here they must agree with ICU's own output, character for character.
#include "localisation/Formatting.h"
#include "support/QtPrinters.h"

#include <gmock/gmock.h>
#include <unicode/numberformatter.h>

#include <cmath>
#include <random>
#include <vector>

namespace vantorel::test {
namespace {

using icu::number::LocalizedNumberFormatter;
using icu::number::NumberFormatter;
using icu::number::Precision;

// Returns the text ICU gives for the value. UnicodeString and QString both hold UTF-16 code units,
// so the buffer is copied across as it is. A failing status marks the test as failed but still
// returns text, so the value comparison is still reported.
QString withIcu(const LocalizedNumberFormatter& formatter, double value)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text = formatter.formatDouble(value, status).toString(status);
    EXPECT_TRUE(U_SUCCESS(status));
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

LocalizedNumberFormatter romanian(int decimals)
{
    // Romanian as used in Romania, with a fixed number of decimals and half-up rounding. Every
    // formatter in this file rounds this way, so the fast formatters must treat ties exactly as
    // ICU does.
    return NumberFormatter::withLocale(icu::Locale("ro", "RO"))
        .precision(Precision::fixedFraction(decimals))
        .roundingMode(UNUM_ROUND_HALFUP);
}

// Values of every size and sign, and many that sit on or next to a rounding half.
std::vector<double> sampleValues()
{
    std::vector<double> values = {0.0,        -0.0,   0.005,      -0.005,        0.015,
                                  1.005,      2.675,  999.995,    -999.995,      1234.5,
                                  0.125,      -0.001, 1e15 + 0.5, 123456789.125, 0.0045,
                                  99999.9951, 1e-7,   5e-324,     1e20};
    // A fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937_64 random(20261215);
    std::uniform_real_distribution<double> exponent(-8, 18);
    std::uniform_int_distribution<int> cents(0, 99999999);
    for (int i = 0; i < 4000; ++i) {
        // Magnitudes range from 1e-8 to 1e18, with the sign alternating on each step.
        const double magnitude = std::pow(10.0, exponent(random));
        values.push_back(i % 2 ? magnitude : -magnitude);
        // A decimal on a half of the last kept place, read into the nearest double.
        const double half = (cents(random) + 0.5) / (i % 3 == 0 ? 100.0 : 1000.0);
        values.push_back(i % 2 ? half : -half);
    }
    return values;
}

TEST(RomanianFormatting, NumbersAgreeWithIcu)
{
    // Each precision from zero to three decimals is checked against the whole sample set.
    for (const int decimals : {0, 1, 2, 3}) {
        const LocalizedNumberFormatter icu = romanian(decimals);
        for (const double value : sampleValues()) {
            SCOPED_TRACE(testing::Message() << decimals << " decimals, " << value);
            // ASSERT stops at the first difference rather than reporting thousands of them.
            ASSERT_EQ(formatNumber(value, decimals), withIcu(icu, value));
        }
    }
}

TEST(RomanianFormatting, PercentagesAgreeWithIcu)
{
    // The formatter multiplies by one hundred before formatting, so formatPercent takes a
    // fraction: 0.125 is shown as twelve and a half percent, with two decimals.
    const LocalizedNumberFormatter icu = NumberFormatter::withLocale(icu::Locale("ro", "RO"))
                                             .unit(icu::NoUnit::percent())
                                             .scale(icu::number::Scale::powerOfTen(2))
                                             .precision(Precision::fixedFraction(2))
                                             .roundingMode(UNUM_ROUND_HALFUP);
    for (const double value : sampleValues()) {
        SCOPED_TRACE(value);
        ASSERT_EQ(formatPercent(value), withIcu(icu, value));
    }
}

TEST(RomanianFormatting, AmountsAgreeWithIcuInEveryCurrency)
{
    // "XYZ" is included as well. The status check below shows ICU accepts it, and with the
    // ISO-code width each code is printed as a code rather than as a symbol.
    for (const char16_t* code : {u"EUR", u"RON", u"USD", u"GBP", u"CHF", u"SEK", u"NOK", u"DKK",
                                 u"PLN", u"CZK", u"CNY", u"JPY", u"CAD", u"AUD", u"XYZ"}) {
        UErrorCode status = U_ZERO_ERROR;
        const LocalizedNumberFormatter icu =
            romanian(2).unit(icu::CurrencyUnit(code, status)).unitWidth(UNUM_UNIT_WIDTH_ISO_CODE);
        ASSERT_TRUE(U_SUCCESS(status));
        for (const double value : sampleValues()) {
            SCOPED_TRACE(testing::Message()
                         << QString::fromUtf16(code).toStdString() << ' ' << value);
            // The same value set is checked in every currency, because the currency code changes
            // the text around the number.
            ASSERT_EQ(formatCurrency(value, QString::fromUtf16(code)), withIcu(icu, value));
        }
    }
}

} // namespace
} // namespace vantorel::test
