#pragma once

#include "engine/OutcomeRange.h"
#include "engine/SimulationResult.h"
#include "localisation/Translate.h"
#include "state/ComparisonStore.h"

#include <QColor>
#include <QString>
#include <QStringView>

#include <vector>

namespace vantorel {

// One line of a chart: what it shows and how it is drawn.
struct ChartDataset {
    QString label;
    // One value per x label, in order; a value that is not finite is a gap.
    std::vector<double> data;
    QColor lineColour;
    QColor fillColour;
    // Whether the area between the line and zero is filled with fillColour.
    bool filled = false;
    // Dash and gap lengths in px, alternating; empty for a solid line.
    std::vector<double> dashPattern;
    // Cardinal-spline tension of the smoothed line.
    double tension = 0.3;
    // 0 draws no points along the line.
    double pointRadius = 2;
    double pointHoverRadius = 5;
    // Whether the tooltip lists the dataset's value of the hovered year.
    bool inTooltip = true;
    // The currency the tooltip writes the values in; empty for the chart's own.
    QString currency;

    bool operator==(const ChartDataset&) const = default;
};

// The area between two values of every row, filled and drawn beneath the lines; a row
// where either value is not finite leaves a gap. A band with a label has a legend entry,
// after the datasets'.
struct ChartBand {
    QString label;
    std::vector<double> lower;
    std::vector<double> upper;
    QColor fillColour;
    double tension = 0.3;

    bool operator==(const ChartBand&) const = default;
};

// What a line chart is built from: one x label per result row and the datasets in the
// order they are drawn and listed.
struct ChartConfig {
    std::vector<QString> xLabels;
    std::vector<ChartDataset> datasets;
    // Drawn first, in order, beneath every dataset.
    std::vector<ChartBand> bands;
    // Values the tooltip lists after the datasets', drawn nowhere.
    std::vector<ChartDataset> tooltipExtras;

    bool operator==(const ChartConfig&) const = default;
};

// One entry of a chart's legend: a small circle outlined in lineColour and filled with
// fillColour before the label.
struct ChartLegendEntry {
    QString label;
    QColor lineColour;
    QColor fillColour;

    bool operator==(const ChartLegendEntry&) const = default;
};

// The datasets' entries in order, then those of the bands with a label.
std::vector<ChartLegendEntry> legendEntries(const ChartConfig& config);

// Portfolio value, total invested and, with inflation, the real value; the labels carry the
// currency.
ChartConfig growthChartConfig(const SimulationResult& result, bool hasInflation,
                              const LocaleCode& locale, QStringView currency);

// The range of outcomes over a growth chart: the 10–90 and 25–75 percentile bands of the
// value (and, with inflation, of the real value beneath the real-value line), the median
// as a dashed line beneath the plan's own lines, three legend entries, and the 10th, 50th
// and 90th percentile in the tooltip. The range's years are matched to result's rows by
// year; a year the range lacks is a gap. While stale, the range belongs to older parameters:
// its bands and median are faded and the tooltip lists none of its figures.
ChartConfig withOutcomeRange(ChartConfig config, const SimulationResult& result,
                             const OutcomeRange& range, bool hasInflation, bool stale,
                             const LocaleCode& locale);

// Annual profit, monthly profit and, with inflation, the real monthly profit.
ChartConfig profitChartConfig(const SimulationResult& result, bool hasInflation,
                              const LocaleCode& locale);

// The figure of a compared plan a chart draws: its portfolio value on the growth chart, its
// annual profit on the profit chart.
using ComparedField = double YearlyResult::*;

// Names longer than this many characters are cut, with an ellipsis, in legends and tooltips.
inline constexpr qsizetype ComparedNameLength = 32;

// Each compared plan that simulates as one more dashed line after the datasets of config, in
// a colour of its own, labelled "{name} ({currency})" in the plan's own currency (also in the
// tooltip); a plan with an error draws none. The x labels reach the end of the longest plan:
// every dataset, band and tooltip figure ends with gaps where its plan has no such year.
// Rows are matched to x positions by index, as every result starts in year 1.
ChartConfig withComparedPlans(ChartConfig config, const std::vector<ComparedPlan>& plans,
                              ComparedField field, const LocaleCode& locale);

} // namespace vantorel
