/*
 * Checks the plain canvas used when Qt Charts is absent, first on its own and then inside a
 * BaseLineChart. The first test places the canvas's view alone in a frameless, margin-free layout,
 * so the chart's size equals the window's. It then checks that the plot area is the chart
 * rectangle less the margins, and that it is recomputed with a change notice when the window
 * resizes. The second test builds a full chart through the canvas factory and checks plot size,
 * labels, legend, drawn pixels and the hover tooltip.
 */
#include "ui/results/charts/PlainChartCanvas.h"

#include "state/CalculatorStore.h"
#include "support/Pixels.h"
#include "support/ViewFixture.h"
#include "ui/results/charts/BaseLineChart.h"
#include "ui/results/charts/ChartsTestSupport.h"

#include <QGraphicsView>
#include <QGraphicsWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gmock/gmock.h>

namespace vantorel::test {
namespace {

// Without Qt Charts the chart's items still need a plot inside the margins that follows the
// view's size.
TEST(PlainChartCanvas, ThePlotLiesInsideTheMarginsAndFollowsTheView)
{
    // The window owns the layout; the canvas lives on the stack, and only its view is put into the
    // layout.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    PlainChartCanvas canvas(&window);
    layout->addWidget(canvas.view());
    // Without a frame the viewport gets the whole 400 by 300, which the chart size check relies
    // on.
    canvas.view()->setFrameShape(QFrame::NoFrame);
    int changes = 0;
    // The window is the context object, so the callback is dropped along with the window; it
    // counts every plot area change.
    canvas.onPlotAreaChanged(&window, [&changes] { ++changes; });
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    canvas.setMargins(QMargins(10, 20, 30, 40));
    EXPECT_EQ(canvas.chart()->size(), QSizeF(400, 300));
    // Worked from the margins: width 400 - 10 - 30 = 360 and height 300 - 20 - 40 = 240, with the
    // top-left corner at the left and top margins.
    EXPECT_EQ(canvas.plotArea(), QRectF(10, 20, 360, 240));
    // Records the count reached so far, so the resize below must add at least one more notice.
    const int afterMargins = changes;
    EXPECT_GE(afterMargins, 1);

    window.resize(500, 300);
    // The resize reaches the chart through queued layout events, so the comparison is retried
    // until 500 - 10 - 30 = 460 shows up.
    QTRY_COMPARE(canvas.plotArea(), QRectF(10, 20, 460, 240));
    EXPECT_GT(changes, afterMargins);
}

using PlainChartCanvasChart = ViewFixture;

// A damaged installation without the Qt Charts library still shows whole charts, but for the
// two axis lines.
TEST_F(PlainChartCanvasChart, TheChartShowsItsCurvesLabelsLegendAndTooltip)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // The factory lambda makes BaseLineChart draw on a PlainChartCanvas instead of a Qt Charts
    // canvas.
    auto* chart = new BaseLineChart(
        context->calculator(),
        [](QWidget* parent) { return std::make_unique<PlainChartCanvas>(parent); }, &window);
    layout->addWidget(chart);
    window.resize(640, 360);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const QColor blue(59, 130, 246);
    ChartDataset dataset;
    dataset.label = QStringLiteral("Portfolio");
    dataset.data = {100, 200, 300, 400};
    dataset.lineColour = blue;
    dataset.inTooltip = true;
    ChartConfig config;
    config.xLabels = {QStringLiteral("Year 1"), QStringLiteral("Year 2"), QStringLiteral("Year 3"),
                      QStringLiteral("Year 4")};
    config.datasets = {dataset};
    chart->setConfig(config);
    // Processes events a few times so the new config is laid out and painted before anything is
    // measured.
    settle();

    const QRectF plot = chart->frame().plot;
    EXPECT_GT(plot.width(), 400);
    EXPECT_GT(plot.height(), 150);
    EXPECT_LE(plot.right(), chart->chart()->size().width());
    EXPECT_FALSE(chart->yLabels().isEmpty());
    EXPECT_THAT(chart->legendLabels(), ::testing::ElementsAre(QStringLiteral("Portfolio")));
    // At least one curve must be drawn: over a hundred rendered pixels must come close to the
    // dataset's line colour.
    EXPECT_GT(countPixels(render(*chart->chartView()), blue, 10), 100);
    // Hovers at the middle height of the plot over the x position of the third point.
    pointAtIndex(*chart, 2);
    EXPECT_TRUE(chart->tooltipVisible());
    EXPECT_EQ(chart->hoveredIndex(), 2);
}

} // namespace
} // namespace vantorel::test
