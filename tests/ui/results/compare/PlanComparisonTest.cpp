/*
 * Drives the plan comparison on the home page through its compare button, popup list and table.
 * The fixture shows a HomeView and waits for the plans store to finish initialising. It imports
 * three named plans whose contributions, horizons and currencies differ, so the store ends up with
 * four. The first test picks plans with the keyboard and checks the two-plan limit, focus
 * hand-back, the table's columns and the popup's placement. The second sets chosen plans through
 * the ComparisonStore and edits the calculator. It checks that only the current column and the
 * differences change, that the cells are updated in place without new simulations, and that the
 * narrow layout folds each difference into its plan's cell.
 */
#include "ui/results/compare/PlanComparison.h"

#include "engine/Simulation.h"
#include "localisation/Formatting.h"
#include "report/ReportStore.h"
#include "state/CalculatorStore.h"
#include "state/ComparisonStore.h"
#include "state/PlansStore.h"
#include "support/ViewFixture.h"
#include "ui/results/compare/CompareButton.h"
#include "ui/results/compare/ComparePopup.h"
#include "ui/results/compare/ComparisonCellDelegate.h"
#include "ui/shell/ApplicationSetup.h"
#include "ui/shell/HomeView.h"

#include <QApplication>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>

namespace vantorel::test {
namespace {

using namespace Qt::StringLiterals;

// Starts from the default parameters and changes only the horizon and the recurring contribution,
// so the plans differ just in these two.
SimulationParams paramsWith(double years, double contribution)
{
    SimulationParams params = defaultParams();
    params.years = years;
    params.recurringContribution = contribution;
    return params;
}

class PlanComparisonTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        // Application-wide setup runs before the view is built; TearDown clears the application
        // style sheet again so it does not carry into later tests.
        setUpApplication(*qApp);
        home = std::make_unique<HomeView>(*context);
        home->resize(1280, 900);
        ASSERT_TRUE(showPage(*home));
        PlansStore& plans = context->plans();
        // Plan loading is asynchronous, hence the wait of up to twenty seconds before importing.
        ASSERT_TRUE(QTest::qWaitFor([&plans] { return plans.initialized(); }, 20000));
        // Each entry gives a name, then the parameters, the currency code and a language code; the
        // USD plan gives the tests a plan in another currency.
        QFuture<void> imported =
            plans.importPlans({{u"Sixty"_s, {paramsWith(20, 6000), u"EUR"_s, "en"}},
                               {u"Sixty-five"_s, {paramsWith(30, 12000), u"EUR"_s, "en"}},
                               {u"Dollars"_s, {paramsWith(10, 1000), u"USD"_s, "en"}}});
        ASSERT_TRUE(QTest::qWaitFor([&imported] { return imported.isFinished(); }, 20000));
        // Four plans after importing three, so one plan was already there when the store finished
        // initialising.
        ASSERT_EQ(plans.plans().size(), 4);
    }

    void TearDown() override
    {
        // The view goes before the fixture's own teardown so that it never outlives the context it
        // was built from.
        home.reset();
        qApp->setStyleSheet(QString());
        ViewFixture::TearDown();
    }

    // Returns the id of the first plan with this exact name, or an empty string when none matches.
    QString idOf(const QString& name) const
    {
        for (const InvestmentPlan& plan : context->plans().plans()) {
            if (plan.name == name)
                return plan.id;
        }
        return {};
    }

    // These look widgets up by object name on each call, so they stay valid after the page
    // rebuilds or reparents them.
    CompareButton* button() const { return find<CompareButton>(*home, "comparePlansButton"); }
    QListWidget* list() const { return button()->popup()->findChild<QListWidget*>(); }
    QTableWidget* table() const { return find<QTableWidget>(*home, "planComparisonTableWidget"); }
    QWidget* comparison() const { return find(*home, "planComparison"); }

    // Every figure fits its column: none is elided after the edits that lengthened it.
    bool nothingCut() const
    {
        QTableWidget* cells = table();
        for (int row = 0; row < cells->rowCount(); ++row) {
            // Column 0 holds the row labels and is skipped; a cell counts as cut when the width it
            // asks for exceeds its column's width.
            for (int column = 1; column < cells->columnCount(); ++column) {
                const QModelIndex index = cells->model()->index(row, column);
                if (cells->sizeHintForIndex(index).width() > cells->columnWidth(column))
                    return false;
            }
        }
        return true;
    }

    std::unique_ptr<HomeView> home;
};

// Keyboard alone: the button opens the list, Space ticks, a third plan cannot be ticked, Esc
// closes and leaves the keyboard on the button.
TEST_F(PlanComparisonTest, PlansAreChosenWithTheKeyboardAndTheTableAppears)
{
    ASSERT_NE(button(), nullptr);
    EXPECT_EQ(button()->text(), u"Compare"_s);
    EXPECT_EQ(button()->accessibleName(), u"Compare"_s);
    ASSERT_NE(comparison(), nullptr);
    EXPECT_FALSE(comparison()->isVisible());

    button()->setFocus();
    // Space on the focused button opens the popup, as a click would.
    QTest::keyClick(button(), Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return button()->popup()->isVisible(); }));
    // The other saved plans, sorted by name, with the date of their last update.
    ASSERT_EQ(list()->count(), 3);
    // Each entry has two lines, the plan name and then its last update date; entries are sorted by
    // name, so Dollars comes first.
    EXPECT_EQ(list()->item(0)->text(), u"Dollars\nUpdated Jan 15, 2025"_s);
    EXPECT_EQ(list()->item(1)->text().section(u'\n', 0, 0), u"Sixty"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list()->hasFocus(); }));

    // Down moves from the first entry to Sixty and Space ticks it; the second Down and Space tick
    // Sixty-five, and the ids follow the order of ticking.
    QTest::keyClick(list(), Qt::Key_Down);
    QTest::keyClick(list(), Qt::Key_Space);
    QTest::keyClick(list(), Qt::Key_Down);
    QTest::keyClick(list(), Qt::Key_Space);
    ComparisonStore& store = context->comparison();
    EXPECT_EQ(store.chosenIds(), QStringList({idOf(u"Sixty"_s), idOf(u"Sixty-five"_s)}));
    EXPECT_EQ(list()->item(1)->checkState(), Qt::Checked);
    // Two are ticked: the third stays unticked and cannot be chosen.
    EXPECT_FALSE(list()->item(0)->flags() & Qt::ItemIsEnabled);
    EXPECT_EQ(list()->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(button()->text(), u"Compare (2)"_s);

    // Escape closes the popup and the focus must return to the button; the table becomes visible
    // after the popup has closed.
    QTest::keyClick(list(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !button()->popup()->isVisible(); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return button()->hasFocus(); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return comparison()->isVisible(); }));
    ASSERT_NE(table(), nullptr);
    // Six columns for two plans in the same currency: labels, the current plan, then each compared
    // plan followed by its difference.
    EXPECT_EQ(table()->columnCount(), 6);
    EXPECT_EQ(table()->horizontalHeaderItem(1)->text(), u"Current plan"_s);
    EXPECT_EQ(table()->horizontalHeaderItem(2)->text(), u"Sixty"_s);
    EXPECT_EQ(table()->horizontalHeaderItem(3)->text(), u"Difference"_s);
    EXPECT_EQ(table()->accessibleName(), u"Comparison"_s);
    // Tab must be able to reach the table so keyboard users can read it.
    EXPECT_EQ(table()->focusPolicy() & Qt::TabFocus, Qt::TabFocus);

    // Unticking the last one hides the table.
    button()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return button()->popup()->isVisible(); }));
    // Unticking through setCheckState rather than keys still updates the store and hides the table
    // at once.
    for (int row = 0; row < list()->count(); ++row)
        list()->item(row)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(store.chosenIds().isEmpty());
    EXPECT_FALSE(comparison()->isVisible());
    // The page closed up where the table was; the open list stays at its button (below it,
    // or above it where the screen ends).
    const auto atButton = [this] {
        const QRect list = button()->popup()->geometry();
        const int top = button()->mapToGlobal(QPoint(0, 0)).y();
        return list.top() == top + button()->height() + 2 || list.y() + list.height() == top - 2;
    };
    // The popup is moved only after the layout closes the gap the table left, so its place is
    // polled; on failure the popup's top and the button's position are printed.
    ASSERT_TRUE(QTest::qWaitFor(atButton))
        << button()->popup()->geometry().top() << " for a button at "
        << button()->mapToGlobal(QPoint(0, 0)).y();
    EXPECT_EQ(button()->text(), u"Compare"_s);
}

// The table shows what simulate gives for each plan; an edit of the form moves the current
// column and the differences, and simulates no compared plan again.
TEST_F(PlanComparisonTest, AnEditMovesOnlyTheCurrentPlan)
{
    ComparisonStore& store = context->comparison();
    // Choosing goes straight through the store, without opening the popup; setChosen reports
    // whether the choice was taken.
    ASSERT_TRUE(store.setChosen(idOf(u"Sixty"_s), true));
    ASSERT_TRUE(store.setChosen(idOf(u"Dollars"_s), true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return comparison()->isVisible(); }));
    // Every simulation after this count would be a compared plan being run again, which the last
    // check in the wide part rules out.
    const int simulations = store.simulationCount();
    // The expected figures come from the engine's own simulate, so the table is checked against
    // the same numbers.
    const SimulationResult sixty = simulate(paramsWith(20, 6000));

    // The Dollars plan gets no difference column because its amounts are in USD, as the note below
    // explains.
    ASSERT_EQ(table()->columnCount(), 5); // labels, current, Sixty, its difference, Dollars
    EXPECT_EQ(table()->item(0, 2)->text(), formatCurrency(sixty.summary.finalTotal, u"EUR"));
    EXPECT_EQ(table()->item(0, 4)->text(),
              formatCurrency(simulate(paramsWith(10, 1000)).summary.finalTotal, u"USD"));
    auto* notes = find<QLabel>(*home, "planComparisonNotesLabel");
    ASSERT_NE(notes, nullptr);
    EXPECT_TRUE(notes->isVisible());
    EXPECT_EQ(notes->text(), u"Dollars: Amounts in USD: not compared with EUR."_s);

    CalculatorStore& calculator = context->calculator();
    // Setting the current parameters equal to Sixty's makes the two columns equal, so the
    // difference is a formatted zero.
    calculator.setParams(paramsWith(20, 6000));
    // The same plan: every difference is none.
    EXPECT_EQ(table()->item(0, 1)->text(), table()->item(0, 2)->text());
    EXPECT_EQ(table()->item(0, 3)->text(), formatCurrency(0, u"EUR"));

    // Halving the contribution to 3000 makes the current plan end below Sixty, so Sixty's
    // difference is positive and drawn green.
    calculator.updateParam(ParamField::RecurringContribution, 3000.0);
    const SimulationResult current = *calculator.results();
    EXPECT_EQ(table()->item(0, 1)->text(), formatCurrency(current.summary.finalTotal, u"EUR"));
    // The compared plan ends with more: its difference is positive, green and said so.
    QTableWidgetItem* difference = table()->item(0, 3);
    EXPECT_TRUE(difference->text().startsWith(u'+'));
    EXPECT_EQ(difference->foreground().color(), QColor(0x15, 0x80, 0x3d));
    EXPECT_TRUE(difference->data(Qt::AccessibleTextRole).toString().endsWith(u", better"_s));
    // More invested is neither better nor worse.
    QTableWidgetItem* invested = table()->item(1, 3);
    EXPECT_TRUE(invested->text().startsWith(u'+'));
    EXPECT_NE(invested->foreground().color(), QColor(0x15, 0x80, 0x3d));

    // The item pointer is kept to show that a later edit rewrites this cell rather than building
    // new items.
    QTableWidgetItem* before = table()->item(0, 1);
    // At 60000 a year the current plan passes Sixty, so the difference turns negative and red, and
    // all figures must still fit their columns.
    calculator.updateParam(ParamField::RecurringContribution, 60000.0);
    EXPECT_EQ(table()->item(0, 1), before) << "an edit rebuilt the wide table";
    EXPECT_TRUE(nothingCut()) << "a figure grew longer than its column";
    EXPECT_TRUE(table()->item(0, 3)->text().startsWith(u'-'));
    EXPECT_EQ(table()->item(0, 3)->foreground().color(), QColor(0xb9, 0x1c, 0x1c));
    EXPECT_EQ(store.simulationCount(), simulations);

    // In a narrow window each difference stands under its figure, with the same sign, colour
    // and words.
    auto* view = home->findChild<PlanComparison*>();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->stacked());
    const QString wideDifference = table()->item(0, 3)->text();
    const QString wideSpoken = table()->item(0, 3)->data(Qt::AccessibleTextRole).toString();
    // At 420 px the view switches to its stacked form, which is polled because the switch follows
    // the resize.
    home->resize(420, 900);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->stacked(); }));
    ASSERT_EQ(table()->columnCount(), 4); // labels, current, Sixty, Dollars
    // In the stacked form column 2 is Sixty's figure; its difference, colour and spoken text
    // travel in the delegate's roles on the same item.
    QTableWidgetItem* stacked = table()->item(0, 2);
    EXPECT_EQ(stacked->text(), formatCurrency(sixty.summary.finalTotal, u"EUR"));
    EXPECT_EQ(stacked->data(ComparisonCellDelegate::DifferenceRole).toString(), wideDifference);
    EXPECT_EQ(stacked->data(ComparisonCellDelegate::DifferenceColourRole).value<QColor>(),
              QColor(0xb9, 0x1c, 0x1c));
    // The spoken text of a stacked cell is its figure, a comma, then the same words the wide
    // difference cell had.
    EXPECT_EQ(stacked->data(Qt::AccessibleTextRole).toString(),
              stacked->text() + u", "_s + wideSpoken);
    // Column 3 is now Dollars, which carries no difference.
    EXPECT_TRUE(table()->item(0, 3)->data(ComparisonCellDelegate::DifferenceRole).isNull());
    // An edit rewrites the cells in place, also in the narrow form.
    calculator.updateParam(ParamField::RecurringContribution, 60001.0);
    EXPECT_TRUE(view->stacked());
    EXPECT_EQ(table()->item(0, 2), stacked);
    EXPECT_EQ(stacked->data(ComparisonCellDelegate::DifferenceRole).toString(),
              table()->item(0, 2)->data(ComparisonCellDelegate::DifferenceRole).toString());
    // A contribution of nine million makes the figures much longer; the same item must stay and
    // still fit.
    calculator.updateParam(ParamField::RecurringContribution, 9000000.0);
    EXPECT_EQ(table()->item(0, 2), stacked);
    EXPECT_TRUE(nothingCut()) << "a figure grew longer than its column";
    // Widening again brings back the separate difference column, giving five columns again.
    home->resize(1280, 900);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->stacked(); }));
    EXPECT_EQ(table()->columnCount(), 5);
}

} // namespace
} // namespace vantorel::test
