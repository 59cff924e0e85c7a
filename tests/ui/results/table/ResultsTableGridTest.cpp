/*
 * Drives a ResultsTableGrid inside a real, exposed window and checks several behaviours.
 * Repainting formats only the cells on screen, however far the view scrolls. The frozen year
 * column stays lined up with the main view in position, width, heading height and vertical scroll.
 * Hovering highlights a row across both views, clicks select or edit nothing, keys scroll, and a
 * narrow table stretches its columns to the viewport. Before each test the fixture builds the
 * window, a CountingResultsModel whose formatted counter is read after repaints, and the grid,
 * then shows a 200-row result. Later content goes through show(), which derives the grid's flags
 * from the result.
 */
#include "ui/results/table/ResultsTableGrid.h"

#include "engine/Simulation.h"
#include "report/ResultFacts.h"
#include "report/ResultsColumns.h"
#include "support/Pixels.h"
#include "ui/results/table/ResultsHeaderView.h"
#include "ui/results/table/ResultsTestSupport.h"
#include "ui/style/Theme.h"

#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gmock/gmock.h>

#include <cmath>

namespace vantorel::test {
namespace {

// Years 100 and a withdrawal phase without a stop year that never empties the portfolio:
// 200 rows.
SimulationResult twoHundredRows()
{
    SimulationParams params = defaultParams();
    params.years = 100;
    params.withdrawal = WithdrawalConfig{100, std::nullopt, Frequency::Yearly, 1000};
    return simulate(params);
}

class ResultsTableGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(1280, 800);
        auto* layout = new QVBoxLayout(&window);
        // SetNoConstraint lets the window stay shorter than the grid's preferred height, so the
        // grid's viewport limits the rows on screen.
        layout->setSizeConstraint(QLayout::SetNoConstraint);
        model = new CountingResultsModel;
        grid = new ResultsTableGrid(&window, model);
        layout->addWidget(grid);
        layout->addStretch(1);
        // The first result is shown with real values on, so the header starts in its two-row mode,
        // the 68-pixel case of HeadingRowsHeights.
        show(result, true);
        window.show();
        // Repaints and geometry are only meaningful once the window is exposed and laid out; every
        // count and position below depends on this wait.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void show(const SimulationResult& shown, bool realValues)
    {
        const ResultFacts facts = resultFacts(shown);
        // The real-values flag only takes effect when the result has inflation, because the fifth
        // field is the AND of both.
        grid->setContent({&shown, contributionHeader(shown, "en"), facts.hasWithdrawals,
                          facts.hasInflation, facts.hasInflation && realValues, "en"});
    }

    // Rows that can be seen at once, a partly shown one at each end included.
    int visibleRows() const { return grid->viewport()->height() / ResultsTableGrid::RowHeight + 2; }

    // Cells formatted by a synchronous repaint of everything on screen.
    int formattedByRepaint()
    {
        // Posted events such as layout and scroll updates are delivered first, so their deferred
        // painting is not counted in the next measurement. The counter is then zeroed, and
        // repaint() paints synchronously, so the returned count covers exactly one full paint.
        QCoreApplication::sendPostedEvents();
        model->formatted = 0;
        window.repaint();
        return model->formatted;
    }

    SimulationResult result = twoHundredRows();
    QWidget window;
    CountingResultsModel* model = nullptr;
    ResultsTableGrid* grid = nullptr;
};

TEST_F(ResultsTableGridTest, AllRowsOnOnePageButOnlyVisibleOnesAreFormatted)
{
    ASSERT_EQ(model->rowCount(), 200);
    const int columns = model->columnCount();
    // 11 columns: the 7 plain ones, 1 for the withdrawals and 3 for the real values, since this
    // result has both withdrawals and inflation.
    ASSERT_EQ(columns, 11);
    // Each paint may format at most every column of the rows that can be seen. For example, a
    // viewport showing 20 rows gives a limit of (20 + 2) × 11 = 242 cells.
    const int limit = visibleRows() * columns;
    EXPECT_LE(formattedByRepaint(), limit);

    QScrollBar* bar = grid->verticalScrollBar();
    // Steps run from one pixel to far past the end. setValue clamps to the maximum, so the largest
    // steps land on the last page.
    for (int step : {1, 7, 45, 400, 3000}) {
        SCOPED_TRACE(step);
        bar->setValue(bar->value() + step);
        EXPECT_LE(formattedByRepaint(), limit);
    }
    bar->setValue(bar->maximum());
    EXPECT_LE(formattedByRepaint(), limit);
    // The last year is reachable within the same table.
    EXPECT_EQ(grid->rowAt(grid->viewport()->height() - 1), 199);

    // A new result repaints the visible rows only.
    SimulationResult shorter = result;
    // Replacing the content with 150 rows must again format only what is on screen, not every new
    // row.
    shorter.yearlyResults.resize(150);
    show(shorter, true);
    EXPECT_LE(formattedByRepaint(), limit);
}

TEST_F(ResultsTableGridTest, YearColumnStaysWhileTheOthersScrollSideways)
{
    // At 640 pixels the 11 columns no longer fit. The wait lasts until the relayout gives the
    // horizontal scroll bar a range.
    window.resize(640, 800);
    QScrollBar* across = grid->horizontalScrollBar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return across->maximum() > 0; }));
    QTableView* frozen = grid->frozenView();
    for (const bool realValues : {true, false}) {
        SCOPED_TRACE(realValues);
        // Both heading modes are tried because the two-row heading changes the header height that
        // the frozen view must match.
        show(result, realValues);
        across->setValue(across->maximum());
        EXPECT_TRUE(frozen->isVisible());
        // The frozen view sits just inside the grid's frame at the top left, over column 0, so
        // scrolling sideways leaves the year column in place.
        EXPECT_EQ(frozen->geometry().left(), grid->frameWidth());
        EXPECT_EQ(frozen->geometry().top(), grid->frameWidth());
        EXPECT_EQ(frozen->columnWidth(0), grid->columnWidth(0));
        for (int column = 1; column < model->columnCount(); ++column)
            EXPECT_TRUE(frozen->isColumnHidden(column)) << column;
        // Its heading has the height of the others, in both heading modes.
        EXPECT_EQ(frozen->horizontalHeader()->height(), grid->horizontalHeader()->height());
        // The cast relies on the frozen view's header being a ResultsHeaderView.
        EXPECT_EQ(static_cast<ResultsHeaderView*>(frozen->horizontalHeader())->twoRows(),
                  realValues);
        EXPECT_EQ(frozen->viewport()->height(), grid->viewport()->height());

        // Vertical scrolling of the grid is mirrored pixel for pixel into the frozen view so their
        // rows line up. Resetting to 0 afterwards starts the next mode from the top.
        grid->verticalScrollBar()->setValue(10 * ResultsTableGrid::RowHeight);
        EXPECT_EQ(frozen->verticalScrollBar()->value(), 10 * ResultsTableGrid::RowHeight);
        EXPECT_EQ(frozen->rowAt(0), grid->rowAt(0));
        grid->verticalScrollBar()->setValue(0);
    }
}

TEST_F(ResultsTableGridTest, HeadingRowsHeights)
{
    const QHeaderView* header = grid->horizontalHeader();
    // Real values are on, so the heading has two rows at 68 pixels. Turning them off leaves one
    // row at 42, which is polled because the resize can follow a later layout pass.
    EXPECT_EQ(header->height(), 68);
    show(result, false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return header->height() == 42; })) << header->height();
    EXPECT_EQ(grid->frozenView()->horizontalHeader()->height(), 42);
}

TEST_F(ResultsTableGridTest, RowUnderThePointerIsHighlightedAcrossBothViews)
{
    const int row = 2;
    // Middle of row 2: with row height h, y = 2h + h/2, away from the row borders.
    const int y = row * ResultsTableGrid::RowHeight + ResultsTableGrid::RowHeight / 2;
    // The pointer goes 40 pixels right of the year column, so it lands in the main view, not in
    // the frozen one.
    QTest::mouseMove(grid->viewport(), QPoint(grid->columnWidth(0) + 40, y));
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid->hoveredRow() == row; }));

    const QImage frozen = test::render(*grid->frozenView()->viewport());
    // x = 2 lies inside the frozen year cell. The hovered row must carry gray(100) there and the
    // row below must not, so hover in the main view reaches the frozen view.
    EXPECT_TRUE(test::near(frozen.pixelColor(2, y), gray(100)));
    EXPECT_FALSE(test::near(frozen.pixelColor(2, y + ResultsTableGrid::RowHeight), gray(100)));

    // Hovering the frozen view moves the same hoveredRow, so the link works in both directions.
    QTest::mouseMove(grid->frozenView()->viewport(), QPoint(4, y + ResultsTableGrid::RowHeight));
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid->hoveredRow() == row + 1; }));
}

TEST_F(ResultsTableGridTest, ClickingKeepsNoSelectionAndChangesNothing)
{
    const QString before = model->index(1, 3).data().toString();
    // A point 5 pixels inside column 3's left edge and 5 pixels into row 1.
    const QPoint cell(grid->columnViewportPosition(3) + 5, ResultsTableGrid::RowHeight + 5);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    EXPECT_FALSE(grid->selectionModel()->hasSelection());
    // The model marks cells as not selectable, which together with the empty selection model keeps
    // clicks from selecting anything.
    EXPECT_EQ(model->flags(model->index(1, 3)) & Qt::ItemIsSelectable, Qt::NoItemFlags);
    EXPECT_EQ(model->index(1, 3).data().toString(), before);
    EXPECT_EQ(grid->indexWidget(model->index(1, 3)), nullptr);
}

TEST_F(ResultsTableGridTest, KeyboardScrolls)
{
    QScrollBar* bar = grid->verticalScrollBar();
    grid->setFocus(Qt::TabFocusReason);
    QTest::keyClick(grid, Qt::Key_Down);
    // The scroll bar counts pixels, so one Down moves it by exactly RowHeight and PageDown by
    // pageStep.
    EXPECT_EQ(bar->value(), ResultsTableGrid::RowHeight);
    QTest::keyClick(grid, Qt::Key_PageDown);
    EXPECT_EQ(bar->value(), ResultsTableGrid::RowHeight + bar->pageStep());
    QTest::keyClick(grid, Qt::Key_End);
    EXPECT_EQ(bar->value(), bar->maximum());
    QTest::keyClick(grid, Qt::Key_Home);
    EXPECT_EQ(bar->value(), 0);
    QTest::keyClick(grid, Qt::Key_Right);
    // Right scrolls sideways, so the 11 columns must be wider than this 1280-pixel window.
    EXPECT_GT(grid->horizontalScrollBar()->value(), 0);
}

TEST_F(ResultsTableGridTest, NarrowContentFillsTheWidth)
{
    SimulationParams params = defaultParams();
    // Without inflation and over 5 years the table has 7 columns and 5 rows, few enough for
    // neither scroll bar.
    params.inflationRate = 0;
    params.years = 5;
    const SimulationResult small = simulate(params);
    show(small, true);
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(grid->verticalScrollBar()->isVisible());
    int total = 0;
    for (int column = 0; column < model->columnCount(); ++column)
        total += grid->columnWidth(column);
    // The widths sum exactly to the viewport width: spare room is shared among the columns, with
    // no gap at the right.
    EXPECT_EQ(total, grid->viewport()->width());
}

} // namespace
} // namespace vantorel::test
