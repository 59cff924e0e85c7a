/*
 * Checks on a full HomeView that the results table is found by object name inside its section. A
 * result that goes away with zero years destroys the table. The table made when a result returns
 * starts with real values shown again, even though the switch was turned off before.
 */
#include "state/CalculatorStore.h"
#include "support/ViewFixture.h"
#include "ui/controls/ToggleSwitch.h"
#include "ui/results/table/ResultsTable.h"
#include "ui/shell/HomeView.h"

#include <QPointer>
#include <QTest>

namespace vantorel::test {
namespace {

class ResultsTableInHomeTest : public ViewFixture {};

// The table sits in its place on the home page and starts again with the real values shown
// each time a result returns.
TEST_F(ResultsTableInHomeTest, TableStartsAfreshWithEachReturningResult)
{
    HomeView home(*context);
    home.resize(1280, 800);
    ASSERT_TRUE(showPage(home));
    // The table is looked up again on each call because the widget is replaced, so a pointer kept
    // from earlier would point to a deleted object.
    const auto table = [&home] {
        QWidget* section = home.findChild<QWidget*>(QStringLiteral("resultsTableSection"));
        return section ? section->findChild<ResultsTable*>(QStringLiteral("resultsTable"))
                       : nullptr;
    };
    ASSERT_NE(table(), nullptr);
    auto* toggle = table()->findChild<ToggleSwitch*>(QStringLiteral("showRealValueSwitch"));
    QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->rect().center());
    EXPECT_FALSE(table()->showRealValue());

    CalculatorStore& calculator = context->calculator();
    QPointer<ResultsTable> before = table();
    calculator.updateParam(ParamField::Years, 0.0);
    EXPECT_EQ(table(), nullptr);
    // The QPointer turns null when the old table is deleted, so the next result builds a new table
    // rather than reusing it.
    EXPECT_TRUE(before.isNull());
    calculator.updateParam(ParamField::Years, 25.0);
    ASSERT_NE(table(), nullptr);
    EXPECT_TRUE(table()->showRealValue());
}

} // namespace
} // namespace vantorel::test
