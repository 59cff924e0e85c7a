/*
 * Turns simulation summaries into a fully formatted comparison table. The rows are the six summary
 * figures, plus two outcome-range rows when ranges are given. The current plan forms the first
 * column, followed by one column per compared plan in the given order. Values are formatted in
 * each plan's own currency. Differences, always the compared figure minus the current one, are
 * rounded as written and judged by their sign. They are added only when the current plan simulated
 * and both plans share a currency. Every label and message is translated for the given locale.
 */
#include "report/ComparisonTable.h"

#include "engine/Validation.h"
#include "localisation/Formatting.h"

#include <array>

namespace vantorel {

namespace {

// The summary rows in the order they appear; values() and the difference loop both follow it, so
// it has to match the start of table.rows.
constexpr std::array Rows{ComparisonRow::PortfolioValue, ComparisonRow::TotalInvested,
                          ComparisonRow::TotalProfit,    ComparisonRow::TotalWithdrawn,
                          ComparisonRow::RealValue,      ComparisonRow::MonthlyProfit};

QString text(const LocaleCode& locale, std::string_view key, const TranslationArgs& args = {})
{
    return QString::fromStdString(translate(locale, key, args));
}

// Returns an empty key only for a value outside the enum.
std::string_view labelKey(ComparisonRow row)
{
    switch (row) {
    case ComparisonRow::PortfolioValue:
        return "compare.rowPortfolioValue";
    case ComparisonRow::TotalInvested:
        return "compare.rowTotalInvested";
    case ComparisonRow::TotalProfit:
        return "compare.rowTotalProfit";
    case ComparisonRow::TotalWithdrawn:
        return "compare.rowTotalWithdrawn";
    case ComparisonRow::RealValue:
        return "compare.rowRealValue";
    case ComparisonRow::MonthlyProfit:
        return "compare.rowMonthlyProfit";
    case ComparisonRow::ValueP10:
        return "compare.rowValueP10";
    case ComparisonRow::LastingChance:
        return "compare.rowLastingChance";
    }
    return {};
}

// Putting more money in is what the plan costs, not what it earns: its difference is shown
// without a verdict.
bool judged(ComparisonRow row)
{
    return row != ComparisonRow::TotalInvested;
}

// Only the first message is shown, translated; no errors yields an empty string.
QString firstError(const std::vector<std::string>& errors, const LocaleCode& locale)
{
    if (errors.empty())
        return {};
    return QString::fromStdString(translateError(errors.front(), locale));
}

// One formatted amount per entry of Rows, in the plan's own currency.
std::vector<QString> values(const SimulationSummary& summary, QStringView currency)
{
    std::vector<QString> out;
    out.reserve(Rows.size());
    for (ComparisonRow row : Rows)
        out.push_back(formatCurrency(comparisonFigure(summary, row), currency));
    return out;
}

// The difference of the figures as written with digits decimals, so that it matches them and
// one that rounds to nothing is none (+ 0.0 turns -0 into 0).
double writtenDelta(double current, double compared, int digits)
{
    // Both figures are rounded as they are written before subtracting. With digits 2, current
    // 10.004 and compared 10.006 become 10.00 and 10.01, so the result is 0.01, even though the
    // raw difference of 0.002 would round to 0. Rounding again removes binary residue from the
    // subtraction.
    return roundHalfAwayFromZero(roundHalfAwayFromZero(compared, digits) -
                                     roundHalfAwayFromZero(current, digits),
                                 digits) +
           0.0;
}

// A difference written as text, judged and spoken.
ComparisonDifference judgedDifference(ComparisonRow row, double delta, QString written,
                                      const LocaleCode& locale)
{
    // Zero is Equal for every row; otherwise a non-judged row is Neutral; otherwise a larger
    // compared figure is Better and a smaller one Worse.
    ComparisonDifference out;
    out.text = std::move(written);
    if (delta == 0)
        out.verdict = ComparisonVerdict::Equal;
    else if (!judged(row))
        out.verdict = ComparisonVerdict::Neutral;
    else
        out.verdict = delta > 0 ? ComparisonVerdict::Better : ComparisonVerdict::Worse;
    // Only Better and Worse add words to the spoken text; Equal and Neutral speak the written
    // difference as it is.
    switch (out.verdict) {
    case ComparisonVerdict::Better:
        out.spoken = text(locale, "compare.better", {{"difference", out.text.toStdString()}});
        break;
    case ComparisonVerdict::Worse:
        out.spoken = text(locale, "compare.worse", {{"difference", out.text.toStdString()}});
        break;
    case ComparisonVerdict::Equal:
    case ComparisonVerdict::Neutral:
        out.spoken = out.text;
        break;
    }
    return out;
}

ComparisonDifference difference(ComparisonRow row, double current, double compared,
                                QStringView currency, const LocaleCode& locale)
{
    // Rounded to the current currency's fraction digits, the same precision formatCurrency writes.
    const double delta = writtenDelta(current, compared, currencyFractionDigits(currency));
    // An explicit plus is added only for a positive difference; zero and negative get no prefix
    // here.
    return judgedDifference(
        row, delta, (delta > 0 ? QStringLiteral("+") : QString()) + formatCurrency(delta, currency),
        locale);
}

// A row of the range for one plan: its figure, "…" while its paths run, or a dash where the
// plan has none (no withdrawal phase, no money that could run out).
QString rangeValue(ComparisonRow row, const OutcomeRange* range, QStringView currency,
                   const LocaleCode& locale)
{
    // A null range means still pending, and this check comes before the row is looked at.
    if (!range)
        return text(locale, "compare.rangePending");
    // The 10th percentile is taken from the last year of the range.
    if (row == ComparisonRow::ValueP10 && !range->years.empty())
        return formatCurrency(range->years.back().value.p10, currency);
    if (row == ComparisonRow::LastingChance && range->lastingShare)
        return formatPercent(*range->lastingShare);
    return text(locale, "compare.noFigure");
}

// The difference of two plans' rows of the range, when both have the figure.
std::optional<ComparisonDifference> rangeDifference(ComparisonRow row, const OutcomeRange* current,
                                                    const OutcomeRange* compared,
                                                    QStringView currency, const LocaleCode& locale)
{
    if (!current || !compared)
        return std::nullopt;
    // Every row other than ValueP10 is handled below as LastingChance.
    if (row == ComparisonRow::ValueP10) {
        if (current->years.empty() || compared->years.empty())
            return std::nullopt;
        return difference(row, current->years.back().value.p10, compared->years.back().value.p10,
                          currency, locale);
    }
    if (!current->lastingShare || !compared->lastingShare)
        return std::nullopt;
    // In percentage points, as the shares are written.
    const double points =
        writtenDelta(*current->lastingShare * 100, *compared->lastingShare * 100, 2);
    return judgedDifference(
        row, points,
        text(locale, "compare.points",
             {{"points", ((points > 0 ? QStringLiteral("+") : QString()) + formatNumber(points, 2))
                             .toStdString()}}),
        locale);
}

} // namespace

// The two range rows have no summary figure and return 0.
double comparisonFigure(const SimulationSummary& summary, ComparisonRow row)
{
    switch (row) {
    case ComparisonRow::PortfolioValue:
        return summary.finalTotal;
    case ComparisonRow::TotalInvested:
        return summary.totalInvested;
    case ComparisonRow::TotalProfit:
        return summary.totalProfit;
    case ComparisonRow::TotalWithdrawn:
        return summary.totalWithdrawn;
    case ComparisonRow::RealValue:
        return summary.finalRealValue;
    case ComparisonRow::MonthlyProfit:
        return summary.finalMonthlyProfit;
    case ComparisonRow::ValueP10:
    case ComparisonRow::LastingChance:
        break;
    }
    return 0;
}

ComparisonTableData comparisonTable(const SimulationResult* current,
                                    const std::vector<std::string>& currentErrors,
                                    QStringView currentCurrency,
                                    const std::vector<ComparedPlan>& compared,
                                    const LocaleCode& locale, const ComparisonRanges* ranges)
{
    // The range rows follow the summary rows only when ranges are given.
    constexpr std::array RangeRows{ComparisonRow::ValueP10, ComparisonRow::LastingChance};
    ComparisonTableData table;
    table.rows.assign(Rows.begin(), Rows.end());
    if (ranges)
        table.rows.insert(table.rows.end(), RangeRows.begin(), RangeRows.end());
    for (ComparisonRow row : table.rows)
        table.rowLabels.push_back(text(locale, labelKey(row)));
    table.differenceHeading = text(locale, "compare.difference");

    ComparisonColumn currentColumn;
    currentColumn.heading = text(locale, "compare.currentPlan");
    currentColumn.current = true;
    // A current plan that did not simulate gets its error and no values.
    if (current) {
        currentColumn.values = values(current->summary, currentCurrency);
        if (ranges) {
            for (ComparisonRow row : RangeRows)
                currentColumn.values.push_back(
                    rangeValue(row, ranges->current, currentCurrency, locale));
        }
    } else {
        currentColumn.error = firstError(currentErrors, locale);
    }
    table.columns.push_back(std::move(currentColumn));

    for (std::size_t index = 0; index < compared.size(); ++index) {
        const ComparedPlan& plan = compared[index];
        ComparisonColumn column;
        column.heading = plan.name;
        // A failing compared plan shows only its error, with no values and no differences.
        if (!plan.result) {
            column.error = firstError(plan.errors, locale);
            table.columns.push_back(std::move(column));
            continue;
        }
        const SimulationSummary& summary = plan.result->summary;
        // A missing or short ranges->compared leaves range null, which rangeValue shows as
        // pending.
        const OutcomeRange* range =
            ranges && index < ranges->compared.size() ? ranges->compared[index] : nullptr;
        column.values = values(summary, plan.currency);
        if (ranges) {
            for (ComparisonRow row : RangeRows)
                column.values.push_back(rangeValue(row, range, plan.currency, locale));
        }
        // When the currencies differ, the column gets a note instead of differences. When they
        // match but current is null, it gets neither.
        if (plan.currency != currentCurrency) {
            // Amounts are never converted: two currencies cannot be subtracted.
            column.note = text(locale, "compare.otherCurrency",
                               {{"currency", plan.currency.toStdString()},
                                {"current", currentCurrency.toString().toStdString()}});
        } else if (current) {
            // One difference per summary row, in the same order as Rows.
            for (ComparisonRow row : Rows) {
                column.differences.push_back(
                    difference(row, comparisonFigure(current->summary, row),
                               comparisonFigure(summary, row), currentCurrency, locale));
            }
            if (ranges) {
                // A figure still being drawn, or one neither plan has, differs by nothing
                // that can be written.
                for (ComparisonRow row : RangeRows) {
                    // An empty Neutral difference stands in for one that cannot be written, so
                    // there is still one difference per row.
                    column.differences.push_back(
                        rangeDifference(row, ranges->current, range, currentCurrency, locale)
                            .value_or(ComparisonDifference{QString(), ComparisonVerdict::Neutral,
                                                           QString()}));
                }
            }
        }
        table.columns.push_back(std::move(column));
    }
    return table;
}

} // namespace vantorel
