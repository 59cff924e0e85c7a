/*
 * Produces explanation texts for a simulation result. examplePercent writes a rate as a percentage
 * with one decimal. It decides the rounding from the double's exact decimal expansion, and a value
 * lying exactly on the half rounds up. The other two functions fill translated templates with
 * formatted figures. explanationExample fills a single example paragraph. costExplanations adds a
 * paragraph for each cost the parameters actually include.
 */
#include "report/Explanation.h"

#include "localisation/Formatting.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace vantorel {

// Always writes a dot and exactly one decimal, with no locale formatting.
QString examplePercent(double rate)
{
    const double percent = rate * 100;
    // Checked after multiplying by 100, so a rate that overflows to infinity is written as ∞.
    if (std::isnan(percent))
        return QStringLiteral("NaN");
    if (std::isinf(percent))
        return percent > 0 ? QStringLiteral("∞") : QStringLiteral("-∞");

    // Every double is a finite decimal with at most 1074 fraction digits: written out in
    // full, the digits after the tenths tell exactly whether it lies above, below or on the
    // half.
    std::array<char, 1500> buffer{};
    // 1074 fraction digits, plus at most 309 integer digits and the point, fit within 1500 chars.
    // The sign is dealt with separately.
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                       std::fabs(percent), std::chars_format::fixed, 1074);
    const std::string_view text(buffer.data(), written.ptr);
    const std::size_t point = text.find('.');
    std::string digits(text.substr(0, point));
    digits += text[point + 1];
    const std::string_view rest = text.substr(point + 2);
    // rest holds the digits after the tenths; only a 5 followed by nothing but zeros is exactly on
    // the half.
    const bool aboveHalf =
        rest.front() > '5' ||
        (rest.front() == '5' && rest.find_first_not_of('0', 1) != std::string_view::npos);
    const bool onHalf =
        rest.front() == '5' && rest.find_first_not_of('0', 1) == std::string_view::npos;
    const bool negative = percent < 0;
    // Of two equally near tenths the larger: away from zero above it, towards zero below.
    if (aboveHalf || (onHalf && !negative)) {
        // Carries from the tenths digit leftwards. 9.96 gives digits "99" with rest "6…", which
        // becomes "100" and is written as "10.0". 2.25 is exactly on the half and becomes "2.3",
        // while -2.25 stays at "-2.2".
        for (std::size_t i = digits.size(); i-- > 0;) {
            if (digits[i] != '9') {
                ++digits[i];
                break;
            }
            digits[i] = '0';
            if (i == 0)
                digits.insert(digits.begin(), '1');
        }
    }
    // A value that writes as 0.0, such as -0.04, loses its minus sign.
    const bool zero = std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
    QString result;
    if (negative && !zero)
        result += u'-';
    // Every digit but the last forms the integer part; the last is the tenths.
    result += QString::fromLatin1(digits.data(), static_cast<qsizetype>(digits.size() - 1));
    result += u'.';
    result += QLatin1Char(digits.back());
    return result;
}

QString explanationExample(const SimulationResult& result, QStringView currency,
                           const LocaleCode& locale)
{
    // Fills the example text with the inflation rate and the final nominal and real totals.
    return QString::fromStdString(translate(
        locale, "explanations.exampleText",
        {{"inflation", examplePercent(result.params.inflationRate).toStdString()},
         {"finalTotal", formatCurrency(result.summary.finalTotal, currency).toStdString()},
         {"realValue", formatCurrency(result.summary.finalRealValue, currency).toStdString()}}));
}

std::vector<QString> costExplanations(const SimulationResult& result, QStringView currency,
                                      const LocaleCode& locale)
{
    const SimulationParams& params = result.params;
    const SimulationSummary& summary = result.summary;
    const auto money = [currency](double amount) {
        return formatCurrency(amount, currency).toStdString();
    };
    const auto paragraph = [&locale](std::string_view key, const TranslationArgs& args) {
        return QString::fromStdString(translate(locale, key, args));
    };
    std::vector<QString> paragraphs;
    // The fee paragraph appears only for a positive annual fee.
    if (params.annualFee > 0) {
        paragraphs.push_back(
            paragraph("costs.explainFees", {{"fee", formatPercent(params.annualFee).toStdString()},
                                            {"total", money(summary.totalFees)}}));
    }
    // The one-offs paragraph takes no arguments.
    if (!params.oneOffs.empty())
        paragraphs.push_back(paragraph("costs.explainOneOffs", {}));
    const std::string rate = formatPercent(params.taxRate).toStdString();
    // Each tax mode other than OnWithdrawal and Yearly adds no tax paragraph.
    if (params.taxMode == TaxMode::OnWithdrawal) {
        paragraphs.push_back(
            paragraph("costs.explainTaxOnWithdrawal", {{"rate", rate},
                                                       {"gross", money(summary.totalWithdrawn)},
                                                       {"net", money(summary.netWithdrawn)}}));
    } else if (params.taxMode == TaxMode::Yearly) {
        paragraphs.push_back(paragraph("costs.explainTaxYearly",
                                       {{"rate", rate}, {"total", money(summary.totalTax)}}));
    }
    return paragraphs;
}

} // namespace vantorel
