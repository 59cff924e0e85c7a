#pragma once

#include "engine/SimulationResult.h"
#include "localisation/Translate.h"

#include <QColor>
#include <QString>
#include <QStringView>

#include <vector>

namespace vantorel {

// One line of a chart: what it shows and how it is drawn.
struct ChartDataset {
    QString label;
    // One value per result row, in row order.
    std::vector<double> data;
    QColor lineColour;
    QColor fillColour;
    // Whether the area between the line and zero is filled with fillColour.
    bool filled = false;
    // Dash and gap lengths in px, alternating; empty for a solid line.
    std::vector<double> dashPattern;
    // Cardinal-spline tension of the smoothed line.
    double tension = 0.3;
    double pointRadius = 2;
    double pointHoverRadius = 5;

    bool operator==(const ChartDataset&) const = default;
};

// What a line chart is built from: one x label per result row and the datasets in the
// order they are drawn and listed.
struct ChartConfig {
    std::vector<QString> xLabels;
    std::vector<ChartDataset> datasets;

    bool operator==(const ChartConfig&) const = default;
};

// Portfolio value, total invested and, with inflation, the real value; the labels carry the
// currency.
ChartConfig growthChartConfig(const SimulationResult& result, bool hasInflation,
                              const LocaleCode& locale, QStringView currency);

// Annual profit, monthly profit and, with inflation, the real monthly profit.
ChartConfig profitChartConfig(const SimulationResult& result, bool hasInflation,
                              const LocaleCode& locale);

} // namespace vantorel
