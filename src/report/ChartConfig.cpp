#include "report/ChartConfig.h"

namespace vantorel {

namespace {

using Field = double YearlyResult::*;

const std::vector<double> Solid;
const std::vector<double> LongDash{5, 5};
const std::vector<double> ShortDash{2, 2};

QColor rgba(int red, int green, int blue, double alpha = 1.0)
{
    QColor colour(red, green, blue);
    colour.setAlphaF(static_cast<float>(alpha));
    return colour;
}

const QColor Blue = rgba(59, 130, 246);
const QColor Grey = rgba(107, 114, 128);
const QColor Amber = rgba(245, 158, 11);
const QColor Green = rgba(16, 185, 129);
const QColor Transparent = rgba(0, 0, 0, 0);

std::vector<QString> yearLabels(const SimulationResult& result, const LocaleCode& locale)
{
    std::vector<QString> labels;
    labels.reserve(result.yearlyResults.size());
    for (const YearlyResult& row : result.yearlyResults)
        labels.push_back(
            QString::fromStdString(translate(locale, "common.yearNumber", {{"year", row.year}})));
    return labels;
}

ChartDataset dataset(QString label, const SimulationResult& result, Field field, QColor line,
                     QColor fill, bool filled, const std::vector<double>& dashes)
{
    ChartDataset entry;
    entry.label = std::move(label);
    entry.data.reserve(result.yearlyResults.size());
    for (const YearlyResult& row : result.yearlyResults)
        entry.data.push_back(row.*field);
    entry.lineColour = line;
    entry.fillColour = fill;
    entry.filled = filled;
    entry.dashPattern = dashes;
    return entry;
}

QString text(const LocaleCode& locale, std::string_view key, const TranslationArgs& args = {})
{
    return QString::fromStdString(translate(locale, key, args));
}

} // namespace

ChartConfig growthChartConfig(const SimulationResult& result, bool hasInflation,
                              const LocaleCode& locale, QStringView currency)
{
    const TranslationArgs args{{"currency", currency.toString().toStdString()}};
    ChartConfig config;
    config.xLabels = yearLabels(result, locale);
    config.datasets.push_back(dataset(text(locale, "chart.datasetPortfolioValue", args), result,
                                      &YearlyResult::portfolioValue, Blue, rgba(59, 130, 246, 0.1),
                                      true, Solid));
    config.datasets.push_back(dataset(text(locale, "chart.datasetTotalInvested", args), result,
                                      &YearlyResult::totalInvested, Grey, Transparent, false,
                                      LongDash));
    if (hasInflation)
        config.datasets.push_back(dataset(text(locale, "chart.datasetRealValue", args), result,
                                          &YearlyResult::realValue, Amber, Transparent, false,
                                          ShortDash));
    return config;
}

ChartConfig profitChartConfig(const SimulationResult& result, bool hasInflation,
                              const LocaleCode& locale)
{
    ChartConfig config;
    config.xLabels = yearLabels(result, locale);
    config.datasets.push_back(dataset(text(locale, "chart.datasetAnnualProfit"), result,
                                      &YearlyResult::annualProfit, Green, rgba(16, 185, 129, 0.1),
                                      true, Solid));
    config.datasets.push_back(dataset(text(locale, "chart.datasetMonthlyProfit"), result,
                                      &YearlyResult::monthlyProfit, Blue, Transparent, false,
                                      LongDash));
    if (hasInflation)
        config.datasets.push_back(dataset(text(locale, "chart.datasetMonthlyProfitReal"), result,
                                          &YearlyResult::monthlyRealProfit, Amber, Transparent,
                                          false, ShortDash));
    return config;
}

} // namespace vantorel
