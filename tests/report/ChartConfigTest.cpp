/*
 * Checks how chart descriptions are built from simulation results. growthChartConfig and
 * profitChartConfig make the plan's own lines, withComparedPlans appends one dashed line for each
 * compared plan that has a result, and withOutcomeRange adds percentile bands, a median line and
 * tooltip figures taken from simulateRange. The tests chain these steps in that order. Each result
 * is compared row by row with the simulation, and the tests also check colours, dashes, legend
 * order, label language and currency, and how series of unequal length are padded with NaN gaps.
 * legendEntries reads the legend order from the finished config.
 */
#include "report/ChartConfig.h"

#include "engine/Simulation.h"
#include "report/ResultFacts.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

namespace vantorel::test {
namespace {

using ::testing::ElementsAre;
using namespace Qt::StringLiterals;

SimulationParams threeYears()
{
    // Three years gives three rows in every chart. The first-year value checked below depends on
    // the other default parameters.
    SimulationParams params = defaultParams();
    params.years = 3;
    return params;
}

std::vector<QString> labelsOf(const ChartConfig& config)
{
    // Labels are listed in dataset order, which is the order the lines are drawn.
    std::vector<QString> labels;
    for (const ChartDataset& dataset : config.datasets)
        labels.push_back(dataset.label);
    return labels;
}

QColor rgba(int red, int green, int blue, double alpha)
{
    // Channels run from 0 to 255 and alpha runs from 0 to 1. setAlphaF takes a float, hence the
    // cast.
    QColor colour(red, green, blue);
    colour.setAlphaF(static_cast<float>(alpha));
    return colour;
}

// The expected look of one plan line. An empty dash list means a solid line.
struct Style {
    QColor line;
    QColor fill;
    bool filled;
    std::vector<double> dashes;
};

// Colours are compared through rgba(), so a difference in alpha alone fails. The curve tension and
// point radii are the same for every plan line.
void expectStyle(const ChartDataset& dataset, const Style& style)
{
    SCOPED_TRACE(dataset.label.toStdString());
    EXPECT_EQ(dataset.lineColour.rgba(), style.line.rgba());
    EXPECT_EQ(dataset.fillColour.rgba(), style.fill.rgba());
    EXPECT_EQ(dataset.filled, style.filled);
    EXPECT_EQ(dataset.dashPattern, style.dashes);
    EXPECT_EQ(dataset.tension, 0.3);
    EXPECT_EQ(dataset.pointRadius, 2);
    EXPECT_EQ(dataset.pointHoverRadius, 5);
}

// All channels and alpha are zero. An unfilled line must carry exactly this fill colour.
const QColor Transparent = rgba(0, 0, 0, 0);

TEST(ChartConfig, GrowthChartWithInflation)
{
    const SimulationResult result = simulate(threeYears());
    // hasInflation decides whether the real-value line is added, and the currency code goes into
    // the growth labels.
    const ChartConfig config = growthChartConfig(result, hasInflation(result), "en", u"EUR");

    EXPECT_THAT(config.xLabels, ElementsAre(u"Year 1", u"Year 2", u"Year 3"));
    EXPECT_THAT(labelsOf(config), ElementsAre(u"Portfolio Value (EUR)", u"Total Invested (EUR)",
                                              u"Real Value (EUR)"));
    // A filled solid blue line for the value, a grey line dashed 5-5 for the amount invested, and
    // an amber line dashed 2-2 for the real value.
    expectStyle(config.datasets[0], {rgba(59, 130, 246, 1), rgba(59, 130, 246, 0.1), true, {}});
    expectStyle(config.datasets[1], {rgba(107, 114, 128, 1), Transparent, false, {5, 5}});
    expectStyle(config.datasets[2], {rgba(245, 158, 11, 1), Transparent, false, {2, 2}});

    const auto& rows = result.yearlyResults;
    // Each dataset takes its figures from yearlyResults row for row, with nothing rounded.
    for (std::size_t row = 0; row < rows.size(); ++row) {
        EXPECT_EQ(config.datasets[0].data.at(row), rows[row].portfolioValue);
        EXPECT_EQ(config.datasets[1].data.at(row), rows[row].totalInvested);
        EXPECT_EQ(config.datasets[2].data.at(row), rows[row].realValue);
    }
    // Pins the first-year portfolio value for the default parameters to within half a cent.
    EXPECT_NEAR(config.datasets[0].data[0], 12528.37, 0.005);
}

TEST(ChartConfig, TheRangeAddsBandsBeneathAndTheMedianAfterThePlansLines)
{
    SimulationParams params = threeYears();
    params.showRange = true;
    const SimulationResult result = simulate(params);
    RangeSettings settings = rangeSettingsFor(params);
    // The band and median checks below read their figures from this same range, so they hold for
    // any path count.
    settings.paths = 200;
    const OutcomeRange range = simulateRange(params, settings);
    const ChartConfig plain = growthChartConfig(result, true, "en", u"EUR");
    // The first flag asks for the real-value bands and the second marks the range as not stale.
    const ChartConfig config = withOutcomeRange(plain, result, range, true, false, "en");

    // The plan's own lines come first, unchanged, so that they are drawn on top; the value's
    // fill gives way to the bands.
    ASSERT_EQ(config.datasets.size(), 4u);
    EXPECT_FALSE(config.datasets[0].filled);
    // Copies the plain chart's value line with its fill turned off. Apart from that, the line must
    // come through unchanged.
    ChartDataset unfilled = plain.datasets[0];
    unfilled.filled = false;
    EXPECT_EQ(config.datasets[0], unfilled);
    for (std::size_t index = 1; index < plain.datasets.size(); ++index)
        EXPECT_EQ(config.datasets[index], plain.datasets[index]);
    // The median comes after the plan's lines, with dashes and no points. It stays out of the
    // tooltip, where the percentile figures below include the median on their own.
    const ChartDataset& median = config.datasets[3];
    EXPECT_EQ(median.label, u"Median outcome");
    EXPECT_FALSE(median.dashPattern.empty());
    EXPECT_EQ(median.pointRadius, 0);
    EXPECT_FALSE(median.inTooltip);

    // The real bands lie beneath the value's; only the value's two have legend entries.
    ASSERT_EQ(config.bands.size(), 4u);
    std::vector<QString> legend;
    for (const ChartLegendEntry& entry : legendEntries(config))
        legend.push_back(entry.label);
    EXPECT_THAT(legend,
                ElementsAre(u"Portfolio Value (EUR)", u"Total Invested (EUR)", u"Real Value (EUR)",
                            u"Median outcome", u"10th–90th percentile", u"25th–75th percentile"));
    // The inner band a shade darker than the outer.
    EXPECT_GT(config.bands[3].fillColour.alphaF(), config.bands[2].fillColour.alphaF());

    // The tooltip lists the value's percentiles from top to bottom: 90th, 50th, then 10th.
    ASSERT_EQ(config.tooltipExtras.size(), 3u);
    EXPECT_EQ(config.tooltipExtras[0].label, u"90th percentile");
    EXPECT_EQ(config.tooltipExtras[1].label, u"Median");
    EXPECT_EQ(config.tooltipExtras[2].label, u"10th percentile");
    for (std::size_t row = 0; row < 3; ++row) {
        const RangeYear& year = range.years[row];
        // Band order is real outer, real inner, value outer, value inner, so the value's bands are
        // drawn over the real ones.
        EXPECT_EQ(config.bands[0].lower[row], year.realValue.p10);
        EXPECT_EQ(config.bands[0].upper[row], year.realValue.p90);
        EXPECT_EQ(config.bands[1].lower[row], year.realValue.p25);
        EXPECT_EQ(config.bands[1].upper[row], year.realValue.p75);
        EXPECT_EQ(config.bands[2].lower[row], year.value.p10);
        EXPECT_EQ(config.bands[2].upper[row], year.value.p90);
        EXPECT_EQ(config.bands[3].lower[row], year.value.p25);
        EXPECT_EQ(config.bands[3].upper[row], year.value.p75);
        EXPECT_EQ(median.data[row], year.value.p50);
        EXPECT_EQ(config.tooltipExtras[0].data[row], year.value.p90);
        EXPECT_EQ(config.tooltipExtras[1].data[row], year.value.p50);
        EXPECT_EQ(config.tooltipExtras[2].data[row], year.value.p10);
    }

    // Without inflation there is no real band.
    EXPECT_EQ(withOutcomeRange(plain, result, range, false, false, "en").bands.size(), 2u);
    // German texts.
    const ChartConfig german = withOutcomeRange(plain, result, range, false, false, "de");
    // Switching the locale to "de" changes the labels, not the figures.
    EXPECT_EQ(german.datasets.back().label, u"Medianes Ergebnis");
    // Without inflation, the first band is the value's outer band.
    EXPECT_EQ(german.bands[0].label, u"10.–90. Perzentil");
}

TEST(ChartConfig, AStaleRangeIsFadedListsNoFiguresAndFitsOnlyMatchingYears)
{
    SimulationParams params = threeYears();
    const SimulationResult result = simulate(params);
    RangeSettings settings = rangeSettingsFor(params);
    settings.paths = 100;
    const ChartConfig plain = growthChartConfig(result, false, "en", u"EUR");
    const OutcomeRange sameYears = simulateRange(params, settings);
    const ChartConfig fresh = withOutcomeRange(plain, result, sameYears, false, false, "en");
    // The only difference from fresh is the last argument, which marks the range as stale.
    const ChartConfig stale = withOutcomeRange(plain, result, sameYears, false, true, "en");

    EXPECT_TRUE(stale.tooltipExtras.empty());
    ASSERT_EQ(stale.bands.size(), fresh.bands.size());
    for (std::size_t index = 0; index < stale.bands.size(); ++index) {
        // A stale band is more transparent but keeps the same figures.
        EXPECT_LT(stale.bands[index].fillColour.alphaF(), fresh.bands[index].fillColour.alphaF());
        EXPECT_EQ(stale.bands[index].upper, fresh.bands[index].upper);
    }
    // The median line fades along with the bands.
    EXPECT_LT(stale.datasets.back().lineColour.alphaF(), 1.0f);
    // The legend keeps its entries, so nothing moves while a run is pending.
    EXPECT_EQ(legendEntries(stale).size(), legendEntries(fresh).size());

    // Rows are matched by year: a shorter range leaves the later rows as gaps.
    params.years = 2;
    // A range two years long against a plan three years long leaves year 2 filled and year 3 as a
    // NaN gap.
    const OutcomeRange shorter = simulateRange(params, settings);
    const ChartConfig mismatched = withOutcomeRange(plain, result, shorter, false, true, "en");
    for (const ChartBand& band : mismatched.bands) {
        ASSERT_EQ(band.upper.size(), 3u);
        EXPECT_FALSE(std::isnan(band.upper[1]));
        EXPECT_TRUE(std::isnan(band.upper[2]));
    }
    // The median takes row 1, which is year 2, from the shorter range.
    EXPECT_EQ(mismatched.datasets.back().data[1], shorter.years[1].value.p50);
}

TEST(ChartConfig, TheRangeFollowsThePlanPastTheYearItsMoneyRunsOut)
{
    // The plan's money runs out before year 60 and its line ends there; the range runs all 60
    // years, and the chart takes the range's figures of the plan's years.
    SimulationParams params = defaultParams();
    // These withdrawals empty the plan before its sixty years are up, as the assertion below
    // confirms.
    params.withdrawal = WithdrawalConfig{20, 60.0, Frequency::Yearly, 60000};
    const SimulationResult result = simulate(params);
    ASSERT_LT(result.yearlyResults.size(), 60u);
    RangeSettings settings = rangeSettingsFor(params);
    settings.paths = 100;
    const OutcomeRange range = simulateRange(params, settings);
    // The range still covers all sixty years, so the chart must take only the rows that match the
    // plan's years.
    ASSERT_EQ(range.years.size(), 60u);
    const ChartConfig config = withOutcomeRange(growthChartConfig(result, true, "en", u"EUR"),
                                                result, range, true, false, "en");
    const ChartDataset& median = config.datasets.back();
    // The median is cut to the plan's row count, and row i comes from range year i.
    ASSERT_EQ(median.data.size(), result.yearlyResults.size());
    for (std::size_t row = 0; row < median.data.size(); ++row)
        EXPECT_EQ(median.data[row], range.years[row].value.p50) << row;
}

TEST(ChartConfig, ProfitChartWithInflation)
{
    const SimulationResult result = simulate(threeYears());
    const ChartConfig config = profitChartConfig(result, hasInflation(result), "en");

    EXPECT_THAT(config.xLabels, ElementsAre(u"Year 1", u"Year 2", u"Year 3"));
    EXPECT_THAT(labelsOf(config),
                ElementsAre(u"Annual Profit", u"Monthly Profit", u"Monthly Profit (Real value)"));
    // A filled green annual profit line, a blue line dashed 5-5 for monthly profit, and an amber
    // line dashed 2-2 for real monthly profit.
    expectStyle(config.datasets[0], {rgba(16, 185, 129, 1), rgba(16, 185, 129, 0.1), true, {}});
    expectStyle(config.datasets[1], {rgba(59, 130, 246, 1), Transparent, false, {5, 5}});
    expectStyle(config.datasets[2], {rgba(245, 158, 11, 1), Transparent, false, {2, 2}});

    const auto& rows = result.yearlyResults;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        EXPECT_EQ(config.datasets[0].data.at(row), rows[row].annualProfit);
        EXPECT_EQ(config.datasets[1].data.at(row), rows[row].monthlyProfit);
        EXPECT_EQ(config.datasets[2].data.at(row), rows[row].monthlyRealProfit);
    }
}

TEST(ChartConfig, WithoutInflationTheRealDatasetIsLeftOut)
{
    SimulationParams params = threeYears();
    // With a zero inflation rate, hasInflation is false and the real-value series is left out of
    // both charts.
    params.inflationRate = 0;
    const SimulationResult result = simulate(params);
    ASSERT_FALSE(hasInflation(result));

    EXPECT_THAT(labelsOf(growthChartConfig(result, false, "en", u"EUR")),
                ElementsAre(u"Portfolio Value (EUR)", u"Total Invested (EUR)"));
    EXPECT_THAT(labelsOf(profitChartConfig(result, false, "en")),
                ElementsAre(u"Annual Profit", u"Monthly Profit"));
}

TEST(ChartConfig, LabelsFollowLanguageAndGrowthLabelsTheCurrency)
{
    const SimulationResult result = simulate(threeYears());
    struct Case {
        const char* locale;
        const char16_t* currency;
        const char16_t* firstYear;
        const char16_t* portfolio;
        const char16_t* annualProfit;
    };
    // Both charts use the same year labels. Only the growth labels carry the currency, whatever
    // currency it is.
    const Case cases[] = {
        {"en", u"USD", u"Year 1", u"Portfolio Value (USD)", u"Annual Profit"},
        {"de", u"EUR", u"Jahr 1", u"Portfoliowert (EUR)", u"Jahresgewinn"},
        {"ro", u"RON", u"Anul 1", u"Valoare portofoliu (RON)", u"Profit anual"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.locale);
        const ChartConfig growth = growthChartConfig(result, true, entry.locale, entry.currency);
        const ChartConfig profit = profitChartConfig(result, true, entry.locale);
        EXPECT_EQ(growth.xLabels.front(), QStringView(entry.firstYear));
        EXPECT_EQ(profit.xLabels.front(), QStringView(entry.firstYear));
        EXPECT_EQ(growth.datasets.front().label, QStringView(entry.portfolio));
        EXPECT_EQ(profit.datasets.front().label, QStringView(entry.annualProfit));
    }
}

TEST(ChartConfig, OneYearGivesOneLabelAndOnePointPerDataset)
{
    SimulationParams params = defaultParams();
    params.years = 1;
    const SimulationResult result = simulate(params);
    // A single row must still give one label and one point, not an empty chart.
    const ChartConfig config = growthChartConfig(result, true, "en", u"EUR");
    EXPECT_THAT(config.xLabels, ElementsAre(u"Year 1"));
    for (const ChartDataset& dataset : config.datasets)
        EXPECT_EQ(dataset.data.size(), 1u);
}

TEST(ChartConfig, ANegativeMarginGivesNegativeProfits)
{
    SimulationParams params = threeYears();
    // A negative margin must make every profit series negative, the real one included.
    params.profitMargin = -0.2;
    const ChartConfig config = profitChartConfig(simulate(params), true, "en");
    for (const ChartDataset& dataset : config.datasets)
        for (double value : dataset.data)
            EXPECT_LT(value, 0);
}

ComparedPlan comparedPlan(QString name, CurrencyCode currency, double years)
{
    SimulationParams params = defaultParams();
    params.years = years;
    // Scaling the contribution by the number of years makes plans of different lengths differ in
    // their figures, not only in their length.
    params.recurringContribution = 1000 * years;
    ComparedPlan plan;
    // The name is copied into id before it is moved into name, so this order matters.
    plan.id = name;
    plan.name = std::move(name);
    plan.currency = std::move(currency);
    plan.result = simulate(params);
    return plan;
}

std::vector<QString> legendOf(const ChartConfig& config)
{
    std::vector<QString> labels;
    for (const ChartLegendEntry& entry : legendEntries(config))
        labels.push_back(entry.label);
    return labels;
}

// Each compared plan that simulates is one more dashed line of its own rows after the plan's
// lines; the years reach the longest plan, and every shorter line ends in gaps.
TEST(ChartConfig, ComparedPlansAddTheirRowsAsDashedLinesAcrossTheLongestPlan)
{
    const SimulationResult result = simulate(threeYears());
    ComparedPlan broken = comparedPlan(u"Broken"_s, u"EUR"_s, 4);
    // With no result and an error set, this plan has nothing to draw.
    broken.result.reset();
    broken.errors = {"years must be between 1 and 100"};
    // Five years in euros and two years in dollars, against the plan's own three years.
    const std::vector<ComparedPlan> plans{comparedPlan(u"Longer"_s, u"EUR"_s, 5),
                                          comparedPlan(u"Dollars"_s, u"USD"_s, 2)};
    struct Case {
        const char* chart;
        ChartConfig own;
        ComparedField field;
    };
    const Case cases[] = {
        {"growth", growthChartConfig(result, true, "en", u"EUR"), &YearlyResult::portfolioValue},
        {"profit", profitChartConfig(result, true, "en"), &YearlyResult::annualProfit},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.chart);
        // Each chart passes its own YearlyResult field, so the same call gives value lines for
        // growth and profit lines for profit.
        const ChartConfig config = withComparedPlans(entry.own, plans, entry.field, "en");
        EXPECT_THAT(config.xLabels,
                    ElementsAre(u"Year 1", u"Year 2", u"Year 3", u"Year 4", u"Year 5"));
        // The plan's own lines unchanged but for gaps beyond its last year.
        ASSERT_EQ(config.datasets.size(), entry.own.datasets.size() + 2);
        for (std::size_t index = 0; index < entry.own.datasets.size(); ++index) {
            // The plan's own lines are padded with NaN for years 4 and 5. Trimmed back to three
            // rows, each must equal the original line.
            ChartDataset own = config.datasets[index];
            ASSERT_EQ(own.data.size(), 5u);
            EXPECT_TRUE(std::isnan(own.data[3]) && std::isnan(own.data[4]));
            own.data.resize(3);
            EXPECT_EQ(own, entry.own.datasets[index]);
        }
        const ChartDataset& longer = config.datasets[entry.own.datasets.size()];
        const ChartDataset& dollars = config.datasets[entry.own.datasets.size() + 1];
        EXPECT_EQ(longer.label, u"Longer (EUR)");
        EXPECT_EQ(dollars.label, u"Dollars (USD)");
        EXPECT_EQ(longer.currency, u"EUR");
        EXPECT_EQ(dollars.currency, u"USD");
        const auto& longerRows = plans[0].result->yearlyResults;
        ASSERT_EQ(longer.data.size(), 5u);
        for (std::size_t row = 0; row < 5; ++row)
            EXPECT_EQ(longer.data[row], longerRows[row].*entry.field) << row;
        const auto& dollarRows = plans[1].result->yearlyResults;
        ASSERT_EQ(dollars.data.size(), 5u);
        EXPECT_EQ(dollars.data[0], dollarRows[0].*entry.field);
        EXPECT_EQ(dollars.data[1], dollarRows[1].*entry.field);
        // The dollar plan has two rows, so rows 2 to 4 are gaps. The first and last of them are
        // checked.
        EXPECT_TRUE(std::isnan(dollars.data[2]) && std::isnan(dollars.data[4]));

        // Dashed, unfilled, listed in the tooltip; each in a colour of its own that none of
        // the chart's lines has, and not the same dashes either.
        for (const ChartDataset* line : {&longer, &dollars}) {
            EXPECT_FALSE(line->dashPattern.empty());
            EXPECT_FALSE(line->filled);
            EXPECT_TRUE(line->inTooltip);
            EXPECT_GT(line->pointHoverRadius, 0);
            for (const ChartDataset& own : entry.own.datasets)
                EXPECT_NE(line->lineColour.rgb(), own.lineColour.rgb()) << own.label.toStdString();
        }
        EXPECT_NE(longer.lineColour.rgb(), dollars.lineColour.rgb());
        EXPECT_NE(longer.dashPattern, dollars.dashPattern);
        EXPECT_EQ(legendOf(config).back(), u"Dollars (USD)");

        // A plan with an error draws no line, and the other keeps its colour.
        const ChartConfig withError =
            withComparedPlans(entry.own, {broken, plans[1]}, entry.field, "en");
        ASSERT_EQ(withError.datasets.size(), entry.own.datasets.size() + 1);
        EXPECT_EQ(withError.datasets.back().label, u"Dollars (USD)");
        // The dollar line keeps the colour it had above, even though one fewer line is drawn
        // before it.
        EXPECT_EQ(withError.datasets.back().lineColour, dollars.lineColour);
        // The broken plan's four years do not widen the axis, and the dollar plan is shorter than
        // the plan's own, so the labels stay as they were.
        EXPECT_EQ(withError.xLabels, entry.own.xLabels);
    }
}

TEST(ChartConfig, ComparedPlansChangeNothingWhenNoneIsLonger)
{
    const SimulationResult result = simulate(threeYears());
    const ChartConfig own = growthChartConfig(result, true, "en", u"EUR");
    // An empty list gives a config equal to the input.
    EXPECT_EQ(withComparedPlans(own, {}, &YearlyResult::portfolioValue, "en"), own);

    // A two-year plan against three years adds its line but no labels, and its last row is a gap.
    const ChartConfig config = withComparedPlans(own, {comparedPlan(u"Short"_s, u"EUR"_s, 2)},
                                                 &YearlyResult::portfolioValue, "de");
    EXPECT_EQ(config.xLabels, own.xLabels);
    ASSERT_EQ(config.datasets.size(), own.datasets.size() + 1);
    for (std::size_t index = 0; index < own.datasets.size(); ++index)
        EXPECT_EQ(config.datasets[index], own.datasets[index]);
    EXPECT_EQ(config.datasets.back().data.size(), 3u);
    EXPECT_TRUE(std::isnan(config.datasets.back().data[2]));
}

// With the range shown, the compared lines come before the median, which stays beside its
// bands in the legend; bands, median and percentiles reach across the longest plan as gaps.
TEST(ChartConfig, ComparedPlansLieBetweenThePlansLinesAndTheRange)
{
    SimulationParams params = threeYears();
    params.showRange = true;
    const SimulationResult result = simulate(params);
    RangeSettings settings = rangeSettingsFor(params);
    settings.paths = 100;
    const OutcomeRange range = simulateRange(params, settings);
    // The compared plan runs six years while the range runs three. Because the range is added
    // last, it must pad itself to the widened axis.
    const ChartConfig compared = withComparedPlans(growthChartConfig(result, true, "ro", u"RON"),
                                                   {comparedPlan(u"Pensie"_s, u"EUR"_s, 6)},
                                                   &YearlyResult::portfolioValue, "ro");
    const ChartConfig config = withOutcomeRange(compared, result, range, true, false, "ro");

    EXPECT_EQ(config.xLabels.size(), 6u);
    EXPECT_EQ(config.xLabels.back(), u"Anul 6");
    // The compared line comes before the median and the bands, so the median sits next to its
    // bands in the legend.
    EXPECT_THAT(legendOf(config),
                ElementsAre(u"Valoare portofoliu (RON)", u"Total investit (RON)",
                            u"Valoare reală (RON)", u"Pensie (EUR)", u"Rezultatul median",
                            u"Percentilele 10–90", u"Percentilele 25–75"));
    for (const ChartBand& band : config.bands) {
        ASSERT_EQ(band.upper.size(), 6u);
        EXPECT_EQ(band.lower.size(), 6u);
        // Year 3 is the last year of the range, so it has figures and year 4 is the first gap.
        EXPECT_TRUE(std::isfinite(band.upper[2]));
        EXPECT_TRUE(std::isnan(band.upper[3]));
    }
    for (const ChartDataset& extra : config.tooltipExtras)
        EXPECT_EQ(extra.data.size(), 6u);
    EXPECT_EQ(config.datasets.back().data.size(), 6u);
    // The median still takes year 3 from the range, with the range's years matched to the padded
    // axis.
    EXPECT_EQ(config.datasets.back().data[2], range.years[2].value.p50);
}

// A name of any length stays one short line in the legend and the tooltip.
TEST(ChartConfig, ALongComparedNameIsCutOnOneLine)
{
    const SimulationResult result = simulate(threeYears());
    // Builds a chart with one compared plan of the given name and returns that plan's label.
    const auto labelFor = [&](const QString& name) {
        return withComparedPlans(profitChartConfig(result, false, "en"),
                                 {comparedPlan(name, u"EUR"_s, 3)}, &YearlyResult::annualProfit,
                                 "en")
            .datasets.back()
            .label;
    };
    // The newline and the spaces after it collapse into one space.
    EXPECT_EQ(labelFor(u"Retirement\n  at 60"_s), u"Retirement at 60 (EUR)");
    // A name exactly ComparedNameLength long is kept whole, with no ellipsis.
    EXPECT_EQ(labelFor(QString(ComparedNameLength, u'x')),
              QString(ComparedNameLength, u'x') + u" (EUR)"_s);
    // A longer name keeps ComparedNameLength - 1 characters and adds an ellipsis, so the shown
    // name is still ComparedNameLength characters long.
    EXPECT_EQ(labelFor(QString(5000, u'x')),
              QString(ComparedNameLength - 1, u'x') + u"\u2026 (EUR)"_s);
    // Never half a character beyond the Basic Multilingual Plane.
    const QString emoji = QString(ComparedNameLength - 2, u'x') + u"\U0001F600\U0001F600"_s;
    // This name is two UTF-16 units over the limit. Cutting it at ComparedNameLength - 1 units
    // would keep half of the first emoji's surrogate pair, so the cut moves back one unit to the
    // x's before it.
    EXPECT_EQ(labelFor(emoji), QString(ComparedNameLength - 2, u'x') + u"\u2026 (EUR)"_s);
}

} // namespace
} // namespace vantorel::test
