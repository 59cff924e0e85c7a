/*
 * Tests the charts section: a fixture builds the section over the context's report, range,
 * calculator and comparison stores and the locale, and shows it in a 900×560 window. Each test
 * drives it as a user or the page would: clicking the option buttons found by object name, editing
 * calculator parameters, currency or locale, ticking compared plans, or resting the pointer on a
 * year through the chart test helpers. It then reads the shown chart's configuration, legend,
 * ticks and tooltip. After each change the tests call settle() before checking, and they wait up
 * to 20 s for range paths or plan imports to arrive.
 */
#include "ui/results/charts/ChartsSection.h"

#include "engine/Simulation.h"
#include "localisation/Formatting.h"
#include "localisation/LocaleStore.h"
#include "report/ChartConfig.h"
#include "report/ReportStore.h"
#include "state/CalculatorStore.h"
#include "state/ComparisonStore.h"
#include "state/PlansStore.h"
#include "state/RangeStore.h"
#include "support/QtPrinters.h"
#include "support/ViewFixture.h"
#include "ui/controls/SegmentedButton.h"
#include "ui/controls/ToggleSwitch.h"
#include "ui/results/charts/ChartCard.h"
#include "ui/results/charts/ChartsTestSupport.h"
#include "ui/results/compare/CompareButton.h"
#include "ui/results/compare/ComparePopup.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>

namespace vantorel::test {
namespace {

using ::testing::ElementsAre;
using namespace Qt::StringLiterals;

// Keeps the window as a value and the section as a raw pointer into it, so each test reaches the
// section's children by object name.
class ChartsSectionTest : public ViewFixture {
protected:
    // The calculator pointer is taken from the context before the section is built over the same
    // stores. Waiting for exposure and settling lets every test start from a laid-out growth chart
    // with its first result.
    void SetUp() override
    {
        ViewFixture::SetUp();
        calculator = &context->calculator();
        auto* layout = new QVBoxLayout(&window);
        section = new ChartsSection(context->report(), context->range(), *calculator,
                                    context->comparison(), *locale, &window);
        layout->addWidget(section);
        window.resize(900, 560);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        settle();
    }

    void TearDown() override
    {
        // The section is deleted before the base fixture tears down, so it and its charts go while
        // the stores they were built over still exist.
        delete section;
        ViewFixture::TearDown();
    }

    // Looks the button up by object name anywhere below the section; the same names serve every
    // language, as the German test shows.
    QPushButton* option(const char* name) const
    {
        return section->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // Settling after the click lets the old chart widget go and the new one appear before the test
    // looks for it.
    void choose(const char* name)
    {
        QTest::mouseClick(option(name), Qt::LeftButton);
        settle();
    }
    // Only the chosen chart exists as a widget, so this returns null while the profit chart is
    // shown, and likewise for profit() below.
    GrowthChart* growth() const
    {
        return section->findChild<GrowthChart*>(QStringLiteral("growthChart"));
    }
    ProfitChart* profit() const
    {
        return section->findChild<ProfitChart*>(QStringLiteral("profitChart"));
    }
    // A missing label yields a marker text rather than a null dereference, so the comparison fails
    // with a readable value.
    QString text(const char* name) const
    {
        auto* label = section->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<missing>");
    }
    // Edits one parameter and settles; a test that needs two edits before settling calls
    // updateParam directly for the first.
    void setParam(ParamField field, double value)
    {
        calculator->updateParam(field, value);
        settle();
    }

    QWidget window;
    // Points into the context's calculator store; the fixture does not own it.
    CalculatorStore* calculator = nullptr;
    ChartsSection* section = nullptr;
};

TEST_F(ChartsSectionTest, StartsOnGrowthAndShowsOnlyTheChosenChart)
{
    EXPECT_EQ(text("chartsTitleLabel"), u"Visualization");
    EXPECT_EQ(option("firstOptionPushButton")->text(), u"Growth");
    EXPECT_EQ(option("secondOptionPushButton")->text(), u"Profit");
    ASSERT_NE(growth(), nullptr);
    EXPECT_EQ(profit(), nullptr);
    EXPECT_EQ(text("growthChartTitleLabel"), u"Growth Over Time");

    // A QPointer turns null when its widget is deleted, which tells whether switching charts
    // replaced the widget or kept it.
    QPointer<GrowthChart> first = growth();
    choose("firstOptionPushButton");
    EXPECT_EQ(growth(), first.data()) << "choosing the chosen option changes nothing";

    choose("secondOptionPushButton");
    EXPECT_EQ(section->chosen(), u"profit");
    EXPECT_TRUE(first.isNull()) << "the growth chart goes with its widget";
    ASSERT_NE(profit(), nullptr);
    EXPECT_EQ(text("profitChartTitleLabel"), u"Profit Analysis");
    EXPECT_THAT(profit()->lineChart()->legendLabels(),
                ElementsAre(u"Annual Profit", u"Monthly Profit", u"Monthly Profit (Real value)"));

    QPointer<ProfitChart> profitChart = profit();
    choose("firstOptionPushButton");
    EXPECT_TRUE(profitChart.isNull());
    ASSERT_NE(growth(), nullptr);
    // The freshly built growth chart starts with no hovered year.
    EXPECT_EQ(growth()->lineChart()->hoveredIndex(), -1);
    EXPECT_THAT(
        growth()->lineChart()->legendLabels(),
        ElementsAre(u"Portfolio Value (EUR)", u"Total Invested (EUR)", u"Real Value (EUR)"));
}

TEST_F(ChartsSectionTest, TheRangeSwitchAsksForTheBandWhichFollowsWhenReady)
{
    auto* toggle = section->findChild<ToggleSwitch*>(QStringLiteral("showRangeToggleSwitch"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isVisible());
    EXPECT_EQ(toggle->text(), u"Show range");
    EXPECT_FALSE(toggle->isChecked());
    // Off, the growth chart is exactly the plain one.
    BaseLineChart* chart = growth()->lineChart();
    // Copied now, so the plain configuration can be rebuilt from the result that was current
    // before the switch was touched.
    const SimulationResult plainResult = *calculator->results();
    EXPECT_EQ(*chart->config(), growthChartConfig(plainResult, true, "en", u"EUR"));

    // The switch asks; the page writes the plan (as the home view does).
    QSignalSpy asked(section, &ChartsSection::showRangeChanged);
    // Stands in for the page: the section only emits its wish, and the toggle shows on only once
    // the plan's ShowRange is written back.
    QObject::connect(section, &ChartsSection::showRangeChanged, calculator,
                     [this](bool on) { calculator->updateParam(ParamField::ShowRange, on); });
    QTest::mouseClick(toggle, Qt::LeftButton);
    ASSERT_EQ(asked.count(), 1);
    EXPECT_EQ(asked.front().front().toBool(), true);
    EXPECT_TRUE(calculator->params().showRange);
    EXPECT_TRUE(toggle->isChecked());
    // At once the legend, with nothing drawn yet; the figures follow when the paths are run.
    EXPECT_THAT(chart->legendLabels(),
                ElementsAre(u"Portfolio Value (EUR)", u"Total Invested (EUR)", u"Real Value (EUR)",
                            u"Median outcome", u"10th–90th percentile", u"25th–75th percentile"));
    RangeStore& range = context->range();
    // The range percentiles come later than the legend; the wait allows up to 20 s for
    // range.current() to appear.
    ASSERT_TRUE(QTest::qWaitFor([&] { return range.current() != nullptr; }, 20000));
    settle();
    const RangeYear& year3 = range.current()->years[2];
    // The last band is the 25th–75th one, the last in the legend, so its upper edge at year 3 is
    // that year's p75.
    EXPECT_EQ(chart->config()->bands.back().upper[2], year3.value.p75);
    // The axis reaches the band's top.
    EXPECT_GE(chart->yTicks().max, range.current()->years.back().value.p90);

    pointAtIndex(*chart, 2);
    const QString currency = QStringLiteral("EUR");
    const QStringList tooltip = chart->tooltipText();
    EXPECT_TRUE(tooltip.contains(QStringLiteral("90th percentile: ") +
                                 formatCurrency(year3.value.p90, currency)))
        << tooltip.join(u'|').toStdString();
    EXPECT_TRUE(
        tooltip.contains(QStringLiteral("Median: ") + formatCurrency(year3.value.p50, currency)));
    EXPECT_TRUE(tooltip.contains(QStringLiteral("10th percentile: ") +
                                 formatCurrency(year3.value.p10, currency)));
    // The percentiles follow the plan's own lines, highest first.
    EXPECT_EQ(tooltip.size(), 1 + 3 + 3);
    EXPECT_TRUE(tooltip.at(4).startsWith(u"90th"));

    // An edit shows the new line at once and the older range faded, without its figures.
    calculator->updateParam(ParamField::ProfitMargin, 0.05);
    // After an edit the older range is still held as latest but current is null until the paths
    // run again, so the chart shows it faded, below an alpha of 0.1, with no tooltip extras.
    ASSERT_NE(range.latest(), std::nullopt);
    EXPECT_EQ(range.current(), nullptr);
    EXPECT_TRUE(chart->config()->tooltipExtras.empty());
    EXPECT_LT(chart->config()->bands.back().fillColour.alphaF(), 0.1f);
    EXPECT_FALSE(chart->tooltipText().join(u'\n').contains(u"percentile"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return range.current() != nullptr; }, 20000));
    settle();
    EXPECT_EQ(chart->config()->bands.back().upper[2], range.current()->years[2].value.p75);
    EXPECT_EQ(chart->config()->tooltipExtras.size(), 3u);

    // The profit chart has no range and no switch; off again, the growth chart is plain.
    choose("secondOptionPushButton");
    // The toggle hides on the profit chart and shows again on growth; its click then writes
    // ShowRange off through the connection above.
    EXPECT_FALSE(toggle->isVisible());
    EXPECT_TRUE(profit()->lineChart()->config()->bands.empty());
    choose("firstOptionPushButton");
    EXPECT_TRUE(toggle->isVisible());
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_FALSE(calculator->params().showRange);
    EXPECT_EQ(*growth()->lineChart()->config(),
              growthChartConfig(*calculator->results(), true, "en", u"EUR"));
}

TEST_F(ChartsSectionTest, GrowthChartShowsTheCurrentResult)
{
    BaseLineChart& chart = *growth()->lineChart();
    EXPECT_EQ(chart.height(), 320);
    // With the default parameters the growth chart has 25 year labels, and the axis must reach the
    // final portfolio value.
    EXPECT_EQ(chart.config()->xLabels.size(), 25u);
    EXPECT_EQ(chart.visibleXLabels().front(), u"Year 1");
    // The value axis starts at zero and reaches past the final value of 1.061.163,98.
    EXPECT_EQ(chart.yTicks().min, 0);
    EXPECT_GE(chart.yTicks().max, 1061163.98);
    EXPECT_EQ(chart.yLabels().front(), u"0");
    EXPECT_EQ(chart.yLabels().back(), formatAxisTick(chart.yTicks().max));

    // With zero inflation the real-value dataset is dropped, leaving two legend entries.
    setParam(ParamField::InflationRate, 0);
    EXPECT_THAT(chart.legendLabels(),
                ElementsAre(u"Portfolio Value (EUR)", u"Total Invested (EUR)"));
}

TEST_F(ChartsSectionTest, HoverAnywhereOverThePlotListsEveryDatasetAtTheNearestYear)
{
    BaseLineChart& chart = *growth()->lineChart();
    // The expected tooltip of year 1: heading, then every dataset with its value formatted with
    // grouping dots, decimal comma and a non-breaking space before the currency.
    const std::vector<QString> year1{
        QStringLiteral("Year 1"),
        QStringView(u"Portfolio Value (EUR): 12.528,37\u00A0EUR").toString(),
        QStringView(u"Total Invested (EUR): 12.000,00\u00A0EUR").toString(),
        QStringView(u"Real Value (EUR): 12.046,51\u00A0EUR").toString()};
    // Far above the points, at the top and the bottom of the plot, and a little right of
    // the first year: all take year 1.
    for (double height : {0.0, 0.5, 1.0}) {
        // Heights 0.0, 0.5 and 1.0 span the plot vertically; the hover picks the nearest year by x
        // alone.
        pointAtIndex(chart, 0, height);
        EXPECT_THAT(chart.tooltipText(), testing::ElementsAreArray(year1)) << height;
    }
    // 5 px right of the first point is still nearest to index 0.
    pointAt(chart, viewportPosition(chart, 0) + QPoint(5, 0));
    EXPECT_EQ(chart.hoveredIndex(), 0);

    pointAtIndex(chart, 11, 0.1);
    EXPECT_EQ(chart.hoveredIndex(), 11);
    EXPECT_EQ(chart.tooltipText().front(), u"Year 12");
    EXPECT_EQ(chart.tooltipText().size(), 4);

    // Above the plot, over the legend, the hover ends.
    const QPoint legend = viewportPosition(chart, 11, 0) - QPoint(0, 20);
    pointAt(chart, legend);
    EXPECT_EQ(chart.hoveredIndex(), -1);
    EXPECT_FALSE(chart.tooltipVisible());
}

TEST_F(ChartsSectionTest, ACurrencyChangeRebuildsTheGrowthChartOnly)
{
    BaseLineChart* chart = growth()->lineChart();
    pointAtIndex(*chart, 0);
    ASSERT_TRUE(chart->tooltipVisible());
    // Counts whole configuration replacements, so a currency change that only reformats the
    // tooltip shows as zero.
    QSignalSpy growthRebuilt(chart, &BaseLineChart::configReplaced);
    calculator->setCurrency(QStringLiteral("USD"));
    settle();
    EXPECT_EQ(growthRebuilt.count(), 1);
    EXPECT_THAT(chart->legendLabels(), ElementsAre(u"Portfolio Value (USD)",
                                                   u"Total Invested (USD)", u"Real Value (USD)"));
    // The pointer rests over the chart: the new chart shows its own tooltip at once.
    EXPECT_EQ(chart->tooltipText().value(1), u"Portfolio Value (USD): 12.528,37\u00A0USD");
    EXPECT_FALSE(chart->tooltipText().join(u'\n').contains(u"EUR"));

    // The profit chart keeps its configuration, and its open tooltip reads the new currency.
    choose("secondOptionPushButton");
    chart = profit()->lineChart();
    pointAtIndex(*chart, 0);
    ASSERT_EQ(chart->tooltipText().value(1), u"Annual Profit: 528,37\u00A0USD");
    QSignalSpy profitRebuilt(chart, &BaseLineChart::configReplaced);
    calculator->setCurrency(QStringLiteral("RON"));
    settle();
    // The profit chart's configuration carries no currency in its labels, so it is not replaced;
    // only its tooltip formatting follows the change.
    EXPECT_EQ(profitRebuilt.count(), 0);
    EXPECT_EQ(chart->tooltipText().value(1), u"Annual Profit: 528,37\u00A0RON");
    EXPECT_EQ(chart->legendLabels().front(), u"Annual Profit");
}

TEST_F(ChartsSectionTest, ALanguageChangeRebuildsTheShownChart)
{
    BaseLineChart& chart = *growth()->lineChart();
    pointAtIndex(chart, 2);
    QSignalSpy rebuilt(&chart, &BaseLineChart::configReplaced);
    locale->setLocale("de");
    settle();
    // One rebuild carries the new language into the title, buttons, axis labels, legend and the
    // open tooltip, while the chosen option stays growth.
    EXPECT_EQ(rebuilt.count(), 1);
    EXPECT_EQ(text("chartsTitleLabel"), u"Visualisierung");
    EXPECT_EQ(option("firstOptionPushButton")->text(), u"Wachstum");
    EXPECT_EQ(option("secondOptionPushButton")->text(), u"Gewinn");
    EXPECT_EQ(section->chosen(), u"growth");
    EXPECT_EQ(text("growthChartTitleLabel"), u"Wachstum über die Zeit");
    EXPECT_EQ(chart.visibleXLabels().front(), u"Jahr 1");
    EXPECT_EQ(chart.legendLabels().front(), u"Portfoliowert (EUR)");
    EXPECT_FALSE(chart.tooltipText().join(u'\n').contains(u"Year"));
}

TEST_F(ChartsSectionTest, ANewResultLeavesNothingOfThePreviousChart)
{
    BaseLineChart& chart = *growth()->lineChart();
    pointAtIndex(chart, 20);
    ASSERT_EQ(chart.hoveredIndex(), 20);
    const AxisTicks before = chart.yTicks();

    // Both edits land before one settle, so the chart sees the three-year result without real
    // values in a single update.
    calculator->updateParam(ParamField::InflationRate, 0.0);
    setParam(ParamField::Years, 3);
    EXPECT_THAT(chart.legendLabels(),
                ElementsAre(u"Portfolio Value (EUR)", u"Total Invested (EUR)"));
    EXPECT_THAT(chart.visibleXLabels(), ElementsAre(u"Year 1", u"Year 2", u"Year 3"));
    EXPECT_EQ(chart.frame().count, 3);
    EXPECT_LT(chart.yTicks().max, before.max);
    EXPECT_EQ(chart.yLabels().back(), formatAxisTick(chart.yTicks().max));
    // The resting pointer now hovers the nearest year of the new result, with its values.
    EXPECT_EQ(chart.hoveredIndex(), 2);
    EXPECT_THAT(chart.tooltipText(),
                ElementsAre(u"Year 3", u"Portfolio Value (EUR): 41.069,24\u00A0EUR",
                            u"Total Invested (EUR): 36.000,00\u00A0EUR"));

    // Once the pointer leaves, nothing of the hover stays.
    pointAt(chart, viewportPosition(chart, 1, 0) - QPoint(0, 40));
    EXPECT_EQ(chart.hoveredIndex(), -1);
    EXPECT_FALSE(chart.tooltipVisible());
}

TEST_F(ChartsSectionTest, ANegativeMarginGivesPlainNegativeTicks)
{
    choose("secondOptionPushButton");
    setParam(ParamField::ProfitMargin, -0.2);
    BaseLineChart& chart = *profit()->lineChart();
    // Starting at 0 makes this the minimum over zero and every plotted value.
    double lowest = 0;
    for (const ChartDataset& dataset : chart.config()->datasets)
        for (double value : dataset.data)
            lowest = std::min(lowest, value);
    ASSERT_LT(lowest, -1000);
    EXPECT_LE(chart.yTicks().min, lowest);
    EXPECT_EQ(chart.yTicks().max, 0);
    EXPECT_EQ(chart.yLabels().back(), u"0");
    // toLongLong succeeds only on a bare integer, so any grouping separator, suffix or decimal
    // part in a label fails here.
    for (const QString& label : chart.yLabels()) {
        bool plain = false;
        label.toLongLong(&plain);
        EXPECT_TRUE(plain) << label.toStdString();
    }
    EXPECT_EQ(chart.yLabels().front(), QString::number(static_cast<long long>(chart.yTicks().min)));
}

TEST_F(ChartsSectionTest, LongResultsSkipYearLabelsEvenlyAndTheChartFollowsTheWindow)
{
    SimulationParams params = defaultParams();
    params.years = 100;
    params.withdrawal = WithdrawalConfig{100, std::nullopt, Frequency::Yearly, 0};
    // A hundred years with a yearly withdrawal yield 200 x labels, more than the plot can show at
    // once.
    calculator->setParams(params);
    settle();
    BaseLineChart& chart = *growth()->lineChart();
    ASSERT_EQ(chart.config()->xLabels.size(), 200u);

    // Reads the step from the second shown label: "Year 5".mid(5) is "5", giving a step of 4, and
    // then every shown label i must be Year 1 + 4·i, e.g. Year 9 at index 2.
    auto stepOf = [&] {
        const QStringList shown = chart.visibleXLabels();
        EXPECT_GT(shown.size(), 1);
        EXPECT_EQ(shown.front(), u"Year 1");
        const int step = shown.value(1).mid(5).toInt() - 1;
        for (int index = 0; index < shown.size(); ++index)
            EXPECT_EQ(shown[index], QStringLiteral("Year %1").arg(1 + index * step));
        return step;
    };
    const int narrow = stepOf();
    EXPECT_GT(narrow, 1);

    const double plotWidth = chart.frame().plot.width();
    // The window widens by 700 px; the plot must grow by more than 500 px while the height stays
    // at 320, and the wider plot then skips fewer labels.
    window.resize(1600, 560);
    settle();
    EXPECT_GT(chart.frame().plot.width(), plotWidth + 500);
    EXPECT_EQ(chart.height(), 320);
    EXPECT_LT(stepOf(), narrow);
}

TEST_F(ChartsSectionTest, AOneYearResultShowsOnePointPerDataset)
{
    setParam(ParamField::Years, 1);
    BaseLineChart& chart = *growth()->lineChart();
    EXPECT_THAT(chart.visibleXLabels(), ElementsAre(u"Year 1"));
    for (const ChartDataset& dataset : chart.config()->datasets)
        EXPECT_EQ(dataset.data.size(), 1u);
    // 200 px left of the single point is still nearest to year 1.
    pointAt(chart, viewportPosition(chart, 0) - QPoint(200, 0));
    EXPECT_EQ(chart.tooltipText().value(0), u"Year 1");
}

// Default parameters with only the length and the recurring contribution changed, as saved plans
// to import.
SimulationParams savedPlan(double years, double contribution)
{
    SimulationParams params = defaultParams();
    params.years = years;
    params.recurringContribution = contribution;
    return params;
}

// Plans ticked in the Compare list are drawn on both charts, each in its own currency, across
// the longest plan's years; unticked, they go.
TEST_F(ChartsSectionTest, TickedPlansAreDrawnOnBothCharts)
{
    PlansStore& plans = context->plans();
    plans.initialize();
    ASSERT_TRUE(QTest::qWaitFor([&plans] { return plans.initialized(); }, 20000));
    const SimulationParams longerParams = savedPlan(40, 3000);
    const SimulationParams dollarParams = savedPlan(10, 1000);
    // Two plans in different currencies and lengths; the test waits for the import's future to
    // finish before building the Compare button.
    QFuture<void> imported = plans.importPlans({{u"Longer"_s, {longerParams, u"EUR"_s, "en"}},
                                                {u"Dollars"_s, {dollarParams, u"USD"_s, "en"}}});
    ASSERT_TRUE(QTest::qWaitFor([&imported] { return imported.isFinished(); }, 20000));
    // Parented to the section, so it is deleted with it in TearDown.
    auto* button = new CompareButton(plans, context->comparison(), *locale, section);
    section->addHeadingControl(button);
    settle();

    BaseLineChart* chart = growth()->lineChart();
    const std::vector<ChartDataset> own = chart->config()->datasets;
    ASSERT_EQ(own.size(), 3u);
    ASSERT_EQ(chart->config()->xLabels.size(), 25u);

    // By keyboard: the list is sorted by name, Dollars first.
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
    auto* list = button->popup()->findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible() && list->hasFocus(); }));
    ASSERT_EQ(list->count(), 2);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chart->legendLabels().size() == 4; }));
    EXPECT_THAT(chart->legendLabels(),
                ElementsAre(u"Portfolio Value (EUR)", u"Total Invested (EUR)", u"Real Value (EUR)",
                            u"Longer (EUR)"));
    const SimulationResult longer = simulate(longerParams);
    ASSERT_EQ(longer.yearlyResults.size(), 40u);
    // The x axis stretches to the longest plan's 40 years, beyond the own 25.
    EXPECT_EQ(chart->config()->xLabels.size(), 40u);
    EXPECT_EQ(chart->frame().count, 40);
    ASSERT_EQ(chart->config()->datasets.size(), 4u);
    const ChartDataset& line = chart->config()->datasets.back();
    for (std::size_t row = 0; row < 40; ++row)
        EXPECT_EQ(line.data.at(row), longer.yearlyResults[row].portfolioValue) << row;
    // The axis reaches the compared plan's top.
    EXPECT_GE(chart->yTicks().max, longer.summary.finalTotal);

    // Up returns to Dollars and Space ticks it as well, giving five legend entries.
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chart->legendLabels().size() == 5; }));
    EXPECT_EQ(chart->legendLabels().back(), u"Dollars (USD)");
    QTest::keyClick(list, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !button->popup()->isVisible(); }));

    // The tooltip lists every plan at the year, each in its own currency; past a plan's last
    // year, its name alone.
    const SimulationResult dollars = simulate(dollarParams);
    pointAtIndex(*chart, 2);
    QStringList tooltip = chart->tooltipText();
    // Heading, three own datasets and the two plans.
    ASSERT_EQ(tooltip.size(), 6);
    EXPECT_EQ(tooltip[4],
              u"Longer (EUR): "_s + formatCurrency(longer.yearlyResults[2].portfolioValue, u"EUR"));
    EXPECT_EQ(tooltip[5], u"Dollars (USD): "_s +
                              formatCurrency(dollars.yearlyResults[2].portfolioValue, u"USD"));
    // Index 30 is past both the own 25 years and Dollars' 10, so those lines list the name alone
    // while Longer still has a value.
    pointAtIndex(*chart, 30);
    tooltip = chart->tooltipText();
    EXPECT_EQ(tooltip.value(0), u"Year 31");
    EXPECT_EQ(tooltip.value(1), u"Portfolio Value (EUR)");
    EXPECT_EQ(tooltip.value(4),
              u"Longer (EUR): "_s +
                  formatCurrency(longer.yearlyResults[30].portfolioValue, u"EUR"));
    EXPECT_EQ(tooltip.value(5), u"Dollars (USD)");

    // The profit chart draws their annual profit.
    choose("secondOptionPushButton");
    chart = profit()->lineChart();
    EXPECT_THAT(chart->legendLabels(),
                ElementsAre(u"Annual Profit", u"Monthly Profit", u"Monthly Profit (Real value)",
                            u"Longer (EUR)", u"Dollars (USD)"));
    ASSERT_EQ(chart->config()->datasets.size(), 5u);
    // Indices 39 and 9 are the last years of Longer and Dollars.
    EXPECT_EQ(chart->config()->datasets[3].data.at(39), longer.yearlyResults[39].annualProfit);
    EXPECT_EQ(chart->config()->datasets[4].data.at(9), dollars.yearlyResults[9].annualProfit);

    // Let go of both: the plain chart again.
    ComparisonStore& comparison = context->comparison();
    // Iterates over a copy, so unticking does not alter the list being walked.
    for (const QString& id : QStringList(comparison.chosenIds()))
        ASSERT_TRUE(comparison.setChosen(id, false));
    EXPECT_EQ(*chart->config(), profitChartConfig(*calculator->results(), true, "en"));
}

} // namespace
} // namespace vantorel::test
