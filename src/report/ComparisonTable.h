#pragma once

#include "engine/OutcomeRange.h"
#include "engine/SimulationResult.h"
#include "localisation/Translate.h"
#include "state/ComparisonStore.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <string>
#include <vector>

namespace vantorel {

// What the comparison table shows, every text formatted and translated: the current plan's
// headline figures and, per compared plan, its own and their difference to the current one.

enum class ComparisonRow {
    PortfolioValue,
    TotalInvested,
    TotalProfit,
    TotalWithdrawn,
    RealValue,
    MonthlyProfit,
    // While the range of outcomes is shown: the final value's 10th percentile, and the share
    // of paths in which the money lasts.
    ValueP10,
    LastingChance
};

// Better and Worse judge the compared plan against the current one; Neutral where a
// difference is neither (investing more is a cost as much as a gain).
enum class ComparisonVerdict { Equal, Better, Worse, Neutral };

struct ComparisonDifference {
    // "+1.234,56 EUR", "-12,00 EUR" or "0,00 EUR": the sign carries the direction.
    QString text;
    ComparisonVerdict verdict = ComparisonVerdict::Equal;
    // The text with the verdict in words, for screen readers.
    QString spoken;

    bool operator==(const ComparisonDifference&) const = default;
};

struct ComparisonColumn {
    // "Current plan" or the compared plan's name.
    QString heading;
    bool current = false;
    // One per row; empty when the plan does not validate.
    std::vector<QString> values;
    // The plan's first validation message, in the UI language; empty when it simulates.
    QString error;
    // Why there is no difference: the plan is in another currency.
    QString note;
    // One per row while a difference is shown; empty otherwise.
    std::vector<ComparisonDifference> differences;

    bool operator==(const ComparisonColumn&) const = default;
};

struct ComparisonTableData {
    std::vector<ComparisonRow> rows;
    std::vector<QString> rowLabels;
    // The current plan first, then the compared plans in the order chosen.
    std::vector<ComparisonColumn> columns;
    QString differenceHeading;

    bool operator==(const ComparisonTableData&) const = default;
};

// The ranges of outcomes while the form's plan shows its own: the current plan's and, in the
// order of the compared plans, each one's; null where a range is still being drawn.
struct ComparisonRanges {
    const OutcomeRange* current = nullptr;
    std::vector<const OutcomeRange*> compared;
};

// The figure of a row in a summary; 0 for the rows of the range.
double comparisonFigure(const SimulationSummary& summary, ComparisonRow row);

// current is null while the form's parameters do not validate; currentErrors are then its
// canonical messages. With ranges, two rows of the range follow the summary's.
ComparisonTableData
comparisonTable(const SimulationResult* current, const std::vector<std::string>& currentErrors,
                QStringView currentCurrency, const std::vector<ComparedPlan>& compared,
                const LocaleCode& locale, const ComparisonRanges* ranges = nullptr);

} // namespace vantorel
