/*
 * Builds the descriptions of the growth and profit charts from a simulation's yearly rows.
 * growthChartConfig and profitChartConfig make the plan's own x labels and datasets.
 * withOutcomeRange and withComparedPlans each take a finished config by value and return it with
 * more added. withOutcomeRange sizes its series to the labels present when it runs, so calling it
 * before withComparedPlans lets the latter pad the bands, median and tooltip figures to a longer
 * compared plan. Every label goes through translate for the given locale, and legendEntries reads
 * the finished config to build the legend.
 */
#include "report/ChartConfig.h"

#include <algorithm>
#include <limits>

namespace vantorel {

namespace {

using Field = double YearlyResult::*;

// An empty pattern draws a solid line; the others alternate dash and gap lengths in px.
const std::vector<double> Solid;
const std::vector<double> LongDash{5, 5};
const std::vector<double> ShortDash{2, 2};

// Channels run from 0 to 255 and alpha from 0 to 1; the default is fully opaque.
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
// The fill of unfilled datasets and of the median, which legendEntries passes on as the legend
// circle's fill.
const QColor Transparent = rgba(0, 0, 0, 0);
const QColor DeepBlue = rgba(29, 78, 216);
const std::vector<double> MedianDash{6, 4};
// The bands' opacities; a stale range is drawn at a fraction of them.
constexpr double OuterBandAlpha = 0.12;
constexpr double InnerBandAlpha = 0.16;
// Example: an outer band at 0.12 drawn stale gets 0.12 × 0.35 = 0.042.
constexpr double StaleFade = 0.35;

// The compared plans' lines: Okabe–Ito vermillion and reddish purple, which stay apart from
// the charts' own blue, grey, amber and green also to colour-blind eyes and keep a contrast
// of 3:1 on white; the second is dash-dotted, so the two differ without colour too.
struct ComparedStyle {
    QColor colour;
    std::vector<double> dashes;
};
// Picked by a plan's position in the compared list modulo these two entries, so a third plan
// reuses the first style.
const ComparedStyle ComparedStyles[] = {
    {rgba(213, 94, 0), {10, 4}},
    {rgba(204, 121, 167), {10, 3, 2, 3}},
};
// Opacity of a compared line's fill colour, which only its legend circle shows, since compared
// lines are not filled.
constexpr double ComparedFillAlpha = 0.2;

using Percentile = double Percentiles::*;
using RangeField = Percentiles RangeYear::*;

// One value per result row, matched by year: the plain simulation ends with the year its
// money runs out, while the range runs every year of the simulated length. NaN (a gap)
// where the range has no such year.
// count is the number of x labels, which compared plans may make more than the rows.
std::vector<double> percentileRow(const SimulationResult& result, const OutcomeRange& range,
                                  RangeField field, Percentile which, std::size_t count)
{
    std::vector<double> values;
    values.reserve(std::max(count, result.yearlyResults.size()));
    for (const YearlyResult& row : result.yearlyResults) {
        // Example: the row of year 3 reads range.years[2], and only if that entry is year 3. A
        // year below 1 fails the first test before the index is used, so its wrapped index never
        // reaches the vector.
        const auto index = static_cast<std::size_t>(row.year - 1);
        values.push_back(row.year >= 1 && index < range.years.size() &&
                                 range.years[index].year == row.year
                             ? range.years[index].*field.*which
                             : std::numeric_limits<double>::quiet_NaN());
    }
    // Trailing gaps give the band or median one value per x label even when the labels outnumber
    // the rows.
    if (values.size() < count)
        values.resize(count, std::numeric_limits<double>::quiet_NaN());
    return values;
}

// Works on a copy; a fresh range keeps the alpha it was given.
QColor faded(QColor colour, bool stale)
{
    if (stale)
        colour.setAlphaF(colour.alphaF() * static_cast<float>(StaleFade));
    return colour;
}

// Each label is read from the row's year, not its position.
std::vector<QString> yearLabels(const SimulationResult& result, const LocaleCode& locale)
{
    std::vector<QString> labels;
    labels.reserve(result.yearlyResults.size());
    for (const YearlyResult& row : result.yearlyResults)
        labels.push_back(
            QString::fromStdString(translate(locale, "common.yearNumber", {{"year", row.year}})));
    return labels;
}

// Copies one YearlyResult member from every row, so the dataset has exactly one value per label
// built by yearLabels.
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

// Datasets first, then bands in their stored order; a band with an empty label, like the
// real-value bands of withOutcomeRange, gets no entry.
std::vector<ChartLegendEntry> legendEntries(const ChartConfig& config)
{
    std::vector<ChartLegendEntry> entries;
    for (const ChartDataset& dataset : config.datasets)
        entries.push_back({dataset.label, dataset.lineColour, dataset.fillColour});
    for (const ChartBand& band : config.bands) {
        if (band.label.isEmpty())
            continue;
        // The band's colour, its outline a shade darker so that a light fill still shows.
        QColor outline = band.fillColour;
        // Example: a band filled at 0.12 gets a 0.36 outline, one at 0.16 gets 0.48; the cap keeps
        // alpha at most 1.
        outline.setAlphaF(std::min(1.0f, outline.alphaF() * 3));
        entries.push_back({band.label, outline, band.fillColour});
    }
    return entries;
}

ChartConfig growthChartConfig(const SimulationResult& result, bool hasInflation,
                              const LocaleCode& locale, QStringView currency)
{
    // Every growth label gets the currency as a {currency} placeholder.
    const TranslationArgs args{{"currency", currency.toString().toStdString()}};
    ChartConfig config;
    config.xLabels = yearLabels(result, locale);
    // The portfolio value must stay first: withOutcomeRange clears the front dataset's fill.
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

ChartConfig withOutcomeRange(ChartConfig config, const SimulationResult& result,
                             const OutcomeRange& range, bool hasInflation, bool stale,
                             const LocaleCode& locale)
{
    // The range's series match the labels present now; labels added later are covered by the
    // padding in withComparedPlans.
    const std::size_t count = config.xLabels.size();
    // Builds one band between two percentiles of one RangeYear field. The colour arrives by value,
    // takes the band's alpha, and is then faded when stale.
    const auto band = [&](QString label, RangeField field, Percentile lower, Percentile upper,
                          QColor colour, double alpha) {
        ChartBand entry;
        entry.label = std::move(label);
        entry.lower = percentileRow(result, range, field, lower, count);
        entry.upper = percentileRow(result, range, field, upper, count);
        colour.setAlphaF(static_cast<float>(alpha));
        entry.fillColour = faded(colour, stale);
        return entry;
    };
    // The bands take the place of the value's own fill, which would cloud them; its line
    // stays as it is, on top.
    if (!config.datasets.empty())
        config.datasets.front().filled = false;
    // The real bands first, so the value's bands lie over them; only the value's are listed.
    if (hasInflation) {
        // Their empty labels are what keeps them out of legendEntries.
        config.bands.push_back(band(QString(), &RangeYear::realValue, &Percentiles::p10,
                                    &Percentiles::p90, Amber, OuterBandAlpha));
        config.bands.push_back(band(QString(), &RangeYear::realValue, &Percentiles::p25,
                                    &Percentiles::p75, Amber, InnerBandAlpha));
    }
    // The wider 10–90 band is pushed first, so the narrower 25–75 band is drawn over it and the
    // middle shows both fills.
    config.bands.push_back(band(text(locale, "range.legendOuterBand"), &RangeYear::value,
                                &Percentiles::p10, &Percentiles::p90, Blue, OuterBandAlpha));
    config.bands.push_back(band(text(locale, "range.legendInnerBand"), &RangeYear::value,
                                &Percentiles::p25, &Percentiles::p75, Blue, InnerBandAlpha));

    // The median beneath the plan's lines: the datasets are drawn last to first.
    ChartDataset median;
    median.label = text(locale, "range.legendMedian");
    median.data = percentileRow(result, range, &RangeYear::value, &Percentiles::p50, count);
    median.lineColour = faded(DeepBlue, stale);
    median.fillColour = Transparent;
    median.dashPattern = MedianDash;
    median.pointRadius = 0;
    // A stale median shows no hover point, as the tooltip lists none of the range's figures then.
    median.pointHoverRadius = stale ? 0 : 4;
    // Kept out of the dataset tooltip; a fresh range lists the median among tooltipExtras instead.
    median.inTooltip = false;
    config.datasets.push_back(std::move(median));

    // Listed in order as 90th, 50th and 10th percentile. Their fill colours reuse the outer band's
    // opacity, and the median's is fully opaque.
    if (!stale) {
        const auto extra = [&](std::string_view key, Percentile which, double alpha) {
            ChartDataset entry;
            entry.label = text(locale, key);
            entry.data = percentileRow(result, range, &RangeYear::value, which, count);
            entry.lineColour = DeepBlue;
            entry.fillColour = rgba(59, 130, 246, alpha);
            return entry;
        };
        config.tooltipExtras.push_back(
            extra("range.tooltipP90", &Percentiles::p90, OuterBandAlpha));
        config.tooltipExtras.push_back(extra("range.tooltipP50", &Percentiles::p50, 1.0));
        config.tooltipExtras.push_back(
            extra("range.tooltipP10", &Percentiles::p10, OuterBandAlpha));
    }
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

namespace {

// The name on one line, cut where a legend entry would grow wider than a narrow chart.
QString shortName(const QString& name)
{
    // simplified() collapses whitespace runs and line breaks, so the length is measured on what is
    // shown.
    QString shown = name.simplified();
    if (shown.size() <= ComparedNameLength)
        return shown;
    // Example: a 40-character name keeps 31 characters, loses trailing spaces and gains the
    // ellipsis, so at most 32 are shown.
    qsizetype cut = ComparedNameLength - 1;
    // Never half of a surrogate pair.
    if (shown.at(cut - 1).isHighSurrogate())
        --cut;
    shown.truncate(cut);
    return shown.trimmed() + QChar(0x2026);
}

// Only adds gaps at the end; a series already this long or longer is left as it is.
void padTo(std::vector<double>& values, std::size_t count)
{
    if (values.size() < count)
        values.resize(count, std::numeric_limits<double>::quiet_NaN());
}

} // namespace

ChartConfig withComparedPlans(ChartConfig config, const std::vector<ComparedPlan>& plans,
                              ComparedField field, const LocaleCode& locale)
{
    // count starts at the chart's own label count and grows only for a longer plan. longest stays
    // null when no plan is longer, and then nothing is padded.
    std::size_t count = config.xLabels.size();
    const std::vector<YearlyResult>* longest = nullptr;
    for (const ComparedPlan& plan : plans) {
        if (plan.result && plan.result->yearlyResults.size() > count) {
            longest = &plan.result->yearlyResults;
            count = longest->size();
        }
    }
    if (longest) {
        config.xLabels.reserve(count);
        // New labels come from the longest plan's rows at the same indices, which relies on every
        // result starting in year 1.
        for (std::size_t index = config.xLabels.size(); index < count; ++index)
            config.xLabels.push_back(
                text(locale, "common.yearNumber", {{"year", (*longest)[index].year}}));
        // Everything already in config, the outcome range included, gets gaps so each series keeps
        // one value per label.
        for (ChartDataset& dataset : config.datasets)
            padTo(dataset.data, count);
        for (ChartBand& band : config.bands) {
            padTo(band.lower, count);
            padTo(band.upper, count);
        }
        for (ChartDataset& extra : config.tooltipExtras)
            padTo(extra.data, count);
    }

    std::size_t slot = 0;
    for (const ComparedPlan& plan : plans) {
        // A plan keeps its colour while the other's error comes and goes.
        const ComparedStyle& style = ComparedStyles[slot++ % std::size(ComparedStyles)];
        // slot is incremented before this skip, so a plan with an error still holds its place.
        if (!plan.result)
            continue;
        ChartDataset line;
        // Both name and currency are put on one line and shortened before filling {name} and
        // {currency}.
        line.label = text(locale, "compare.legend",
                          {{"name", shortName(plan.name).toStdString()},
                           {"currency", shortName(plan.currency).toStdString()}});
        line.data.reserve(count);
        for (const YearlyResult& row : plan.result->yearlyResults)
            line.data.push_back(row.*field);
        padTo(line.data, count);
        line.lineColour = style.colour;
        line.fillColour =
            rgba(style.colour.red(), style.colour.green(), style.colour.blue(), ComparedFillAlpha);
        line.dashPattern = style.dashes;
        line.pointRadius = 0;
        line.pointHoverRadius = 4;
        // Lets the tooltip write this plan's values in its own currency instead of the chart's.
        line.currency = plan.currency;
        config.datasets.push_back(std::move(line));
    }
    return config;
}

} // namespace vantorel
