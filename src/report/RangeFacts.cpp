/*
 * Turns an outcome range and a plan's parameters into translated, formatted lines of text. The two
 * helpers wrap translation and currency formatting so each line is one call. rangeSummaryLines
 * reads only the last year's percentiles and the range's two optional facts. rangeExplanation also
 * reports the typical yearly return, which typicalYearlyReturn computes from the margin and the
 * volatility.
 */
#include "report/RangeFacts.h"

#include "localisation/Formatting.h"

#include <cmath>

namespace vantorel {

namespace {

QString text(const LocaleCode& locale, std::string_view key, const TranslationArgs& args = {})
{
    return QString::fromStdString(translate(locale, key, args));
}

std::string amount(double value, QStringView currency)
{
    return formatCurrency(value, currency.toString()).toStdString();
}

} // namespace

std::vector<QString> rangeSummaryLines(const OutcomeRange& range, QStringView currency,
                                       const LocaleCode& locale)
{
    std::vector<QString> lines;
    if (range.years.empty())
        return lines;
    // Only the final year counts: p10 feeds the "at least" line and p50 the median line, always in
    // that order.
    const Percentiles& final = range.years.back().value;
    lines.push_back(
        text(locale, "range.summaryAtLeast", {{"amount", amount(final.p10, currency)}}));
    lines.push_back(text(locale, "range.summaryMedian", {{"amount", amount(final.p50, currency)}}));
    // Each optional fact adds its line only when present, so a range without a withdrawal phase
    // yields just two lines.
    if (range.lastingShare) {
        lines.push_back(text(locale, "range.summaryLasting",
                             {{"share", formatPercent(*range.lastingShare).toStdString()}}));
    }
    if (range.medianRunOutYear) {
        lines.push_back(text(locale, "range.summaryRunOut",
                             {{"year", std::to_string(*range.medianRunOutYear)}}));
    }
    return lines;
}

double typicalYearlyReturn(double profitMargin, double volatility)
{
    const double growth = 1 + profitMargin;
    // When the margin is −100% or below, the margin comes back unchanged, which also keeps a
    // growth of zero out of the division. Example: p = 0.07, σ = 0.15 gives 1.07 / sqrt(1 + 0.0225
    // / 1.1449) − 1 ≈ 1.07 / 1.00978 − 1 ≈ 5.96%.
    if (growth <= 0)
        return profitMargin;
    return growth / std::sqrt(1 + volatility * volatility / (growth * growth)) - 1;
}

QString rangeExplanation(const SimulationParams& params, const LocaleCode& locale)
{
    if (!params.showRange)
        return {};
    return text(
        locale, "range.explanation",
        {{"margin", formatPercent(params.profitMargin).toStdString()},
         {"volatility", formatPercent(params.volatility).toStdString()},
         {"typical", formatPercent(typicalYearlyReturn(params.profitMargin, params.volatility))
                         .toStdString()}});
}

} // namespace vantorel
