#include "ui/results/charts/BaseLineChart.h"

#include "state/CalculatorStore.h"
#include "support/Pixels.h"
#include "support/QtPrinters.h"
#include "support/ViewFixture.h"
#include "ui/results/charts/ChartAxesItem.h"
#include "ui/results/charts/ChartBandItem.h"
#include "ui/results/charts/ChartsTestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QGraphicsView>
#include <QGraphicsWidget>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace vantorel::test {
namespace {

using ::testing::ElementsAre;

const QColor Blue(59, 130, 246);

ChartDataset line(const QString& label, std::vector<double> data, QColor colour,
                  std::vector<double> dashes = {})
{
    ChartDataset dataset;
    dataset.label = label;
    dataset.data = std::move(data);
    dataset.lineColour = colour;
    dataset.fillColour = QColor(colour.red(), colour.green(), colour.blue(), 26);
    dataset.filled = true;
    dataset.dashPattern = std::move(dashes);
    return dataset;
}

ChartConfig years(std::vector<ChartDataset> datasets)
{
    ChartConfig config;
    for (std::size_t year = 1; year <= datasets.front().data.size(); ++year)
        config.xLabels.push_back(QStringLiteral("Year %1").arg(year));
    config.datasets = std::move(datasets);
    return config;
}

class BaseLineChartTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        auto* layout = new QVBoxLayout(&window);
        chart = new BaseLineChart(context->calculator(), &window);
        layout->addWidget(chart);
        window.resize(640, 360);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void TearDown() override
    {
        delete chart;
        ViewFixture::TearDown();
    }

    void show(ChartConfig config)
    {
        chart->setConfig(std::move(config));
        settle();
    }

    QImage image() { return test::render(*chart->chartView()); }

    QWidget window;
    BaseLineChart* chart = nullptr;
};

TEST_F(BaseLineChartTest, AValueThatIsNotANumberListsItsLabelAlone)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    show(years({line(QStringLiteral("Portfolio"), {100, nan, 300}, Blue),
                line(QStringLiteral("Invested"), {50, 60, 70}, QColor(107, 114, 128))}));
    pointAtIndex(*chart, 1);
    EXPECT_THAT(chart->tooltipText(),
                ElementsAre(u"Year 2", u"Portfolio", u"Invested: 60,00\u00A0EUR"));
    pointAtIndex(*chart, 2);
    EXPECT_THAT(chart->tooltipText(),
                ElementsAre(u"Year 3", u"Portfolio: 300,00\u00A0EUR", u"Invested: 70,00\u00A0EUR"));
}

// Without a mouse: the chart is one Tab stop, the arrows and Home/End walk the years with the
// tooltip shown, and a screen reader reads the year's values from the description.
TEST_F(BaseLineChartTest, TheKeyboardWalksTheYearsAndTheValuesAreReadOut)
{
    show(years({line(QStringLiteral("Portfolio"), {100, 200, 300, 400}, Blue),
                line(QStringLiteral("Invested"), {50, 60, 70, 80}, QColor(107, 114, 128))}));
    chart->setAccessibleName(QStringLiteral("Growth"));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(chart->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(chart->chartView()->focusPolicy(), Qt::NoFocus);
    chart->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([this] { return chart->hasFocus(); }));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(chart);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Chart);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Growth"));
    EXPECT_TRUE(accessible->state().focusable);
    for (QWidget* inner :
         {static_cast<QWidget*>(chart->chartView()), chart->chartView()->viewport()})
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(inner)->state().focusable);
    // A pointer resting over the chart hovers a year at once; the keys start afresh.
    chart->clearHover();
    EXPECT_FALSE(chart->tooltipVisible());

    struct Step {
        Qt::Key key;
        int index;
    };
    const Step steps[] = {{Qt::Key_Right, 0}, {Qt::Key_Right, 1}, {Qt::Key_End, 3},
                          {Qt::Key_Right, 3}, {Qt::Key_Left, 2},  {Qt::Key_Home, 0},
                          {Qt::Key_Left, 0}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.index);
        QTest::keyClick(chart, step.key);
        EXPECT_EQ(chart->hoveredIndex(), step.index);
        EXPECT_TRUE(chart->tooltipVisible());
        const QStringList tooltip = chart->tooltipText();
        ASSERT_EQ(tooltip.size(), 3);
        EXPECT_EQ(tooltip.front(), QStringLiteral("Year %1").arg(step.index + 1));
        EXPECT_EQ(accessible->text(QAccessible::Description), tooltip.join(QStringLiteral(", ")));
    }
    EXPECT_TRUE(accessible->text(QAccessible::Description).startsWith(u"Year 1, Portfolio: "))
        << qPrintable(accessible->text(QAccessible::Description));

    // Esc ends the hover; so does leaving the chart.
    QTest::keyClick(chart, Qt::Key_Escape);
    EXPECT_EQ(chart->hoveredIndex(), -1);
    EXPECT_FALSE(chart->tooltipVisible());
    EXPECT_EQ(accessible->text(QAccessible::Description), QString());
    QTest::keyClick(chart, Qt::Key_Left);
    EXPECT_EQ(chart->hoveredIndex(), 3);
    auto* elsewhere = new QWidget(&window);
    elsewhere->setFocusPolicy(Qt::StrongFocus);
    window.layout()->addWidget(elsewhere);
    elsewhere->show();
    elsewhere->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([elsewhere] { return elsewhere->hasFocus(); }));
    EXPECT_EQ(chart->hoveredIndex(), -1);
    EXPECT_FALSE(chart->tooltipVisible());
}

TEST_F(BaseLineChartTest, AnEmptiedPortfolioNeverDipsBelowZero)
{
    // A withdrawal takes everything at once, and the years after stay at exactly 0: the
    // steep fall would swing an unbounded curve several px below the zero line.
    show(years({line(QStringLiteral("Portfolio"), {100000, 100000, 100000, 0, 0, 0}, Blue)}));
    ASSERT_EQ(chart->yTicks().min, 0);
    const QImage drawn = image();
    const ChartFrame& frame = chart->frame();
    const int zero = static_cast<int>(std::round(frame.zeroY()));
    // Between the zero years, away from their points, nothing of the line lies 2 px or more
    // below the zero line (the line is 2 px wide, centred on it).
    int below = 0;
    for (int index = 3; index < 5; ++index) {
        for (int x = static_cast<int>(frame.xFor(index)) + 6;
             x < static_cast<int>(frame.xFor(index + 1)) - 6; ++x) {
            for (int y = zero + 2; y <= zero + 6; ++y) {
                const QColor pixel = drawn.pixelColor(x, y);
                below += pixel.blue() - pixel.red() > 60 ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(below, 0);
    // The curve is drawn: the line colour shows above.
    EXPECT_GT(test::countPixels(drawn, Blue, 10), 100);
}

TEST_F(BaseLineChartTest, PointsGrowUnderThePointer)
{
    show(years({line(QStringLiteral("Flat"), {50, 50, 50, 50}, Blue),
                line(QStringLiteral("Top"), {100, 100, 100, 100}, QColor(107, 114, 128))}));
    const QPointF centre(chart->frame().xFor(2), chart->frame().yFor(50));
    const QPoint point = chart->chartView()->mapFromScene(chart->chart()->mapToScene(centre));
    // The flat line passes through the point. Above it, 4 to 7 px from its centre, lies only
    // the rim of the point at its hover size of 5 px: drawn in the line colour.
    auto rim = [&] {
        const QImage drawn = image();
        int blue = 0;
        for (int dy = -7; dy <= -4; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const QColor pixel = drawn.pixelColor(point + QPoint(dx, dy));
                blue += pixel.blue() - pixel.red() > 60 ? 1 : 0;
            }
        return blue;
    };
    EXPECT_EQ(rim(), 0);
    pointAtIndex(*chart, 2, 0.9);
    ASSERT_EQ(chart->hoveredIndex(), 2);
    EXPECT_GE(rim(), 5);
    pointAtIndex(*chart, 0, 0.9);
    EXPECT_EQ(rim(), 0);
}

// A new configuration in the same frame keeps the curves of the datasets that did not change:
// the picture is exactly the one drawn from scratch, whatever moved, changed or kept its place.
TEST_F(BaseLineChartTest, ANewConfigurationDrawsAsFromScratch)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const QColor Green(16, 185, 129);
    const QColor Orange(213, 94, 0);
    const ChartDataset invested = line(QStringLiteral("Invested"), {50, 60, 70}, Green, {5, 5});
    const ChartDataset compared = line(QStringLiteral("Other"), {nan, 80, 90}, Orange, {10, 4});
    show(years({line(QStringLiteral("Value"), {100, 200, 300}, Blue), invested, compared}));
    const ChartFrame frame = chart->frame();
    const ChartConfig next =
        years({line(QStringLiteral("Value"), {100, 150, 300}, Blue), compared, invested});
    show(next);
    ASSERT_EQ(chart->frame(), frame) << "the test needs the frame to stay";
    const QImage kept = image();

    chart->setConfig(std::nullopt);
    show(next);
    EXPECT_EQ(kept, image());
}

// The bands are filled again only when they or the axes change: an edit that moves a line
// alone leaves them as they were, and the picture is the one drawn from scratch.
TEST_F(BaseLineChartTest, AnEditOfTheLinesLeavesTheBandsAsTheyAre)
{
    const QColor Band(59, 130, 246, 40);
    ChartConfig config = years({line(QStringLiteral("Value"), {100, 200, 300}, Blue)});
    config.bands.push_back({QStringLiteral("Range"), {50, 120, 180}, {150, 260, 380}, Band});
    show(config);
    const ChartFrame frame = chart->frame();
    const int computed = chart->bandItem()->computations();
    ASSERT_GT(computed, 0);

    config.datasets.front().data = {100, 210, 300};
    show(config);
    ASSERT_EQ(chart->frame(), frame) << "the test needs the frame to stay";
    EXPECT_EQ(chart->bandItem()->computations(), computed);
    const QImage kept = image();
    chart->setConfig(std::nullopt);
    show(config);
    EXPECT_EQ(kept, image());

    config.bands.front().fillColour = QColor(59, 130, 246, 12);
    const int before = chart->bandItem()->computations();
    show(config);
    EXPECT_EQ(chart->bandItem()->computations(), before + 1);
}

// An edit that keeps the ticks keeps the axes' picture; new ticks place the labels anew, as
// drawn from scratch, and each grid line is one sharp pixel row across the plot.
TEST_F(BaseLineChartTest, AnEditThatKeepsTheTicksLeavesTheAxesAsTheyAre)
{
    ChartConfig config = years({line(QStringLiteral("Value"), {100, 200, 300}, Blue)});
    show(config);
    const ChartFrame frame = chart->frame();
    const int placed = chart->axesItem()->placements();
    const QStringList labels = chart->yLabels();

    config.datasets.front().data = {100, 210, 300};
    show(config);
    ASSERT_EQ(chart->frame(), frame) << "the test needs the frame to stay";
    EXPECT_EQ(chart->axesItem()->placements(), placed);
    const QImage kept = image();
    chart->setConfig(std::nullopt);
    show(config);
    EXPECT_EQ(kept, image());

    config.datasets.front().data = {100, 210, 900};
    show(config);
    EXPECT_GT(chart->axesItem()->placements(), placed);
    EXPECT_NE(chart->yLabels(), labels);
    // Labels kept from before are drawn where they belong now, as from scratch.
    const QImage drawn = image();
    chart->setConfig(std::nullopt);
    show(config);
    EXPECT_EQ(drawn, image());
    // The top grid line, left in the plot where no curve comes near it.
    const int x = static_cast<int>(chart->frame().plot.left()) + 3;
    const int y = static_cast<int>(std::floor(chart->axesItem()->valueLabels().back().position));
    EXPECT_TRUE(near(drawn.pixelColor(x, y), QColor(230, 230, 230), 2))
        << drawn.pixelColor(x, y).name().toStdString();
    EXPECT_EQ(drawn.pixelColor(x, y - 1), QColor(Qt::white));
    EXPECT_EQ(drawn.pixelColor(x, y + 1), QColor(Qt::white));
}

TEST_F(BaseLineChartTest, WithoutAConfigurationNothingIsShown)
{
    show(years({line(QStringLiteral("Flat"), {100, 100}, Blue)}));
    pointAtIndex(*chart, 1);
    chart->setConfig(std::nullopt);
    settle();
    EXPECT_FALSE(chart->tooltipVisible());
    EXPECT_TRUE(chart->legendLabels().isEmpty());
    EXPECT_TRUE(chart->visibleXLabels().isEmpty());
    EXPECT_TRUE(chart->yLabels().isEmpty());
    EXPECT_EQ(test::countPixels(image(), Blue, 10), 0);
}

} // namespace
} // namespace vantorel::test
