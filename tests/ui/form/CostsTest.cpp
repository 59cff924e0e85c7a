/*
 * Tests the costs section of the advanced form: the annual fee, the tax mode and rate, and rows of
 * one-off deposits and withdrawals. FormFixture shows the InputForm and counts the calculator's
 * paramsChanged signals in updates. The tests type into fields and leave them with Tab, pick
 * drop-down entries with arrow keys, and check params(), the text shown, the messages in the
 * simulationErrors widget and the report result. The last test calls OneOffsPanel::edited
 * directly, without widgets.
 */
#include "FormFixture.h"
#include "report/ReportStore.h"
#include "ui/form/OneOffsPanel.h"
#include "ui/form/SimulationErrors.h"

#include <QLabel>

#include <cmath>

namespace vantorel::test {
namespace {

using namespace Qt::StringLiterals;

class CostsTest : public FormFixture {
protected:
    void SetUp() override
    {
        // The base SetUp builds the window and the update spy. Clearing it after openAdvanced
        // makes each test start at zero updates.
        FormFixture::SetUp();
        openAdvanced();
        updates->clear();
    }

    // The messages the errors widget currently lists, in its order.
    QStringList errorTexts() { return get<SimulationErrors>("simulationErrors")->errors(); }

    // Picks an entry of a drop-down with the keyboard, as a user without a mouse would.
    void choose(QComboBox* combo, int index)
    {
        // Parking commits any field being edited and clears the count, so that only the choice's
        // own update is counted. index must name an existing entry: each key moves one entry and
        // stops at the ends.
        park();
        focus(combo);
        while (combo->currentIndex() < index)
            QTest::keyClick(combo, Qt::Key_Down);
        while (combo->currentIndex() > index)
            QTest::keyClick(combo, Qt::Key_Up);
    }
};

TEST_F(CostsTest, FeeTaxModeAndRateEachMakeOneUpdateAndTheRateShowsOnlyWithAMode)
{
    EXPECT_TRUE(get("costsPanel")->isVisible());
    EXPECT_EQ(input("annualFeeInput")->text(), u"0 %"_s);
    EXPECT_EQ(get<QComboBox>("taxModeCombo")->currentText(), u"None"_s);
    EXPECT_FALSE(get("taxRateInput")->isVisible());

    // The field takes percent with a decimal comma and stores a fraction: 1,25 becomes 0.0125.
    enter(input("annualFeeInput"), u"1,25"_s);
    EXPECT_EQ(updates->count(), 1);
    EXPECT_EQ(params().annualFee, 0.0125);
    // Beyond the 10 % the fee may be, the field brings it back.
    enter(input("annualFeeInput"), u"15"_s);
    EXPECT_EQ(params().annualFee, 0.1);

    auto* mode = get<QComboBox>("taxModeCombo");
    // The assertions below show that index 0 is None, 1 is OnWithdrawal and 2 is Yearly.
    choose(mode, 2);
    EXPECT_EQ(updates->count(), 2);
    EXPECT_EQ(params().taxMode, TaxMode::Yearly);
    EXPECT_TRUE(get("taxRateInput")->isVisible());
    enter(input("taxRateInput"), u"25"_s);
    // enter parks first, which clears the count, so the rate alone gives one update.
    EXPECT_EQ(updates->count(), 1);
    EXPECT_EQ(params().taxRate, 0.25);
    choose(mode, 1);
    EXPECT_EQ(params().taxMode, TaxMode::OnWithdrawal);
    EXPECT_TRUE(get("taxRateInput")->isVisible());
    choose(mode, 0);
    EXPECT_EQ(params().taxMode, TaxMode::None);
    EXPECT_FALSE(get("taxRateInput")->isVisible());
    // The rate is kept for when a mode is chosen again.
    EXPECT_EQ(params().taxRate, 0.25);
    EXPECT_TRUE(errorTexts().isEmpty());
}

TEST_F(CostsTest, APlanOpenedWithCostsShowsThemAndADamagedModeShowsNoChoice)
{
    // A copy of the current plan is changed and loaded whole with setParams, and the form must
    // show each value.
    SimulationParams stored = params();
    stored.annualFee = 0.0075;
    stored.taxMode = TaxMode::OnWithdrawal;
    stored.taxRate = 0.3;
    stored.oneOffs = {{3, 2500.0}, {3, -400.0}};
    calculator().setParams(stored);
    // 0.0075 is shown as 0.75 %. Below, the sign of each one-off becomes its kind: −400 is shown
    // as a Withdrawal of 400,00 €, with a non-breaking space before the symbol.
    EXPECT_EQ(input("annualFeeInput")->text(), u"0.75 %"_s);
    EXPECT_EQ(get<QComboBox>("taxModeCombo")->currentText(), u"On withdrawal"_s);
    EXPECT_EQ(input("taxRateInput")->text(), u"30 %"_s);
    const QList<QWidget*> shown = rows("oneOffRow");
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(inRow<QComboBox>(shown[0], "oneOffKindCombo")->currentText(), u"Deposit"_s);
    EXPECT_EQ(inRow<NumericInput>(shown[0], "oneOffAmountInput")->text(), u"2.500,00\u00A0€"_s);
    EXPECT_EQ(inRow<QComboBox>(shown[1], "oneOffKindCombo")->currentText(), u"Withdrawal"_s);
    EXPECT_EQ(inRow<NumericInput>(shown[1], "oneOffAmountInput")->text(), u"400,00\u00A0€"_s);
    EXPECT_FALSE(get("oneOffsEmptyLabel")->isVisible());
    // Amounts follow the currency; rows added later too.
    calculator().setCurrency(u"USD"_s);
    EXPECT_EQ(inRow<NumericInput>(shown[1], "oneOffAmountInput")->currency(), u"USD"_s);
    click("addOneOffButton");
    ASSERT_EQ(rows("oneOffRow").size(), 3);
    EXPECT_EQ(inRow<NumericInput>(rows("oneOffRow")[2], "oneOffAmountInput")->currency(), u"USD"_s);

    // For an unknown mode the combo selects no entry (index −1) and an error is listed.
    stored.taxMode = TaxMode::Unknown;
    calculator().setParams(stored);
    EXPECT_EQ(get<QComboBox>("taxModeCombo")->currentIndex(), -1);
    EXPECT_TRUE(errorTexts().contains(u"Tax mode must be none, on withdrawal or yearly"_s));
}

TEST_F(CostsTest, OneOffsAddAndEditWithOneUpdateEachAndTwoInOneYearBothApply)
{
    // The recurring contribution of 700 becomes the amount of a new row, which starts in year 1.
    calculator().updateParam(ParamField::RecurringContribution, 700.0);
    updates->clear();
    EXPECT_TRUE(get("oneOffsEmptyLabel")->isVisible());
    click("addOneOffButton");
    EXPECT_EQ(updates->count(), 1);
    EXPECT_EQ(params().oneOffs, (std::vector<OneOff>{{1, 700.0}}));
    EXPECT_FALSE(get("oneOffsEmptyLabel")->isVisible());
    click("addOneOffButton");
    ASSERT_EQ(rows("oneOffRow").size(), 2);

    // The rows are captured once, so every case edits the same two widgets.
    const QList<QWidget*> shown = rows("oneOffRow");
    struct Case {
        const char* what;
        std::function<void()> edit;
        std::vector<OneOff> entries;
    };
    // The cases run in order, each building on the one before, and entries lists the whole vector
    // after that step. Example: the second row goes {1, 700} → year 4 → withdrawal, −700 → amount
    // 1.500, −1500 → deposit again, 1500.
    const Case cases[] = {
        {"second year",
         [&] { enter(inRow<NumericInput>(shown[1], "oneOffYearInput"), u"4"_s); },
         {{1, 700.0}, {4, 700.0}}},
        {"second a withdrawal",
         [&] { choose(inRow<QComboBox>(shown[1], "oneOffKindCombo"), 1); },
         {{1, 700.0}, {4, -700.0}}},
        // The amount is a size: the kind keeps the sign.
        {"second amount",
         [&] { enter(inRow<NumericInput>(shown[1], "oneOffAmountInput"), u"1.500"_s); },
         {{1, 700.0}, {4, -1500.0}}},
        {"first year as the second",
         [&] { enter(inRow<NumericInput>(shown[0], "oneOffYearInput"), u"4"_s); },
         {{4, 700.0}, {4, -1500.0}}},
        {"second back to a deposit",
         [&] { choose(inRow<QComboBox>(shown[1], "oneOffKindCombo"), 0); },
         {{4, 700.0}, {4, 1500.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.edit();
        // enter and choose both park first, so each edit makes exactly one update.
        EXPECT_EQ(updates->count(), 1);
        EXPECT_EQ(params().oneOffs, c.entries);
    }
    // Two entries in one year: no warning, no message, and both reach the result.
    EXPECT_TRUE(errorTexts().isEmpty());
    EXPECT_EQ(find(*form, "oneOffDuplicateYearsLabel"), nullptr);
    ASSERT_NE(context->report().result(), nullptr);
    // The two year-4 entries, 700 and 1500, add up to 2200 at index 3 of the yearly results.
    EXPECT_EQ(context->report().result()->yearlyResults[3].oneOffApplied, 2200);
}

TEST_F(CostsTest, OneOffProblemsHintAtTheRowAndListTheirMessages)
{
    // With 10 years, year 30 is out of range, so only the second row shows a hint. Messages number
    // the rows from 1.
    calculator().updateParam(ParamField::Years, 10.0);
    calculator().updateParam(ParamField::OneOffs, std::vector<OneOff>{{2, -300.0}, {30, 50.0}});
    QList<QWidget*> shown = rows("oneOffRow");
    ASSERT_EQ(shown.size(), 2);
    auto* firstHint = inRow<QLabel>(shown[0], "oneOffYearHintLabel");
    auto* secondHint = inRow<QLabel>(shown[1], "oneOffYearHintLabel");
    EXPECT_FALSE(firstHint->isVisible());
    EXPECT_TRUE(secondHint->isVisible());
    EXPECT_EQ(secondHint->text(), u"Year must be 1-10."_s);
    EXPECT_EQ(errorTexts(), QStringList{u"One-off #2 year must be between year 1 and year 10"_s});

    // Emptied, a withdrawal stays a withdrawal of nothing, which is refused.
    enter(inRow<NumericInput>(shown[0], "oneOffAmountInput"), u""_s);
    // The amount is −0.0: it equals 0, but its sign bit keeps the withdrawal kind. The new message
    // follows the earlier one, and no result is produced while errors remain.
    EXPECT_TRUE(std::signbit(params().oneOffs[0].amount));
    EXPECT_EQ(params().oneOffs[0].amount, 0);
    EXPECT_EQ(inRow<QComboBox>(shown[0], "oneOffKindCombo")->currentText(), u"Withdrawal"_s);
    EXPECT_EQ(errorTexts(), (QStringList{u"One-off #2 year must be between year 1 and year 10"_s,
                                         u"One-off #1 amount must be a number other than 0"_s}));
    EXPECT_EQ(context->report().result(), nullptr);

    // A longer horizon takes the second in; removing the first moves it up.
    enter(input("yearsInput"), u"40"_s);
    EXPECT_FALSE(secondHint->isVisible());
    // Parking before the click makes the removal the only counted update.
    park();
    QTest::mouseClick(inRow<QPushButton>(shown[0], "removeOneOffButton"), Qt::LeftButton);
    EXPECT_EQ(updates->count(), 1);
    EXPECT_EQ(params().oneOffs, (std::vector<OneOff>{{30, 50.0}}));
    // The row may be removed only after events are processed, so the test waits for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return rows("oneOffRow").size() == 1; }));
    EXPECT_EQ(inRow<NumericInput>(rows("oneOffRow")[0], "oneOffYearInput")->text(), u"30"_s);
    EXPECT_TRUE(errorTexts().isEmpty());
    EXPECT_NE(context->report().result(), nullptr);
}

TEST_F(CostsTest, TabWalksTheCostFieldsAndTheOneOffRowsInReadingOrder)
{
    // Yearly makes the tax rate field visible, which puts it in the Tab order.
    calculator().updateParam(ParamField::TaxMode, TaxMode::Yearly);
    auto* add = get<QPushButton>("addOneOffButton");
    focus(add);
    // Space on the focused add button adds a row from the keyboard.
    QTest::keyClick(add, Qt::Key_Space);
    ASSERT_EQ(rows("oneOffRow").size(), 1);
    // Starting from the fee field, each Tab must reach the next name. The row's fields come after
    // the tax rate, and the add button comes last.
    focus(input("annualFeeInput"));
    const char* const order[] = {"taxModeCombo",    "taxRateInput",      "oneOffYearInput",
                                 "oneOffKindCombo", "oneOffAmountInput", "removeOneOffButton",
                                 "addOneOffButton"};
    for (const char* name : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), get(name)) << name;
    }
    // The names a screen reader hears come from the catalog.
    EXPECT_EQ(get("annualFeeInput")->accessibleName(), u"Annual fee"_s);
    EXPECT_EQ(get("oneOffKindCombo")->accessibleName(), u"Kind"_s);
    EXPECT_EQ(get("removeOneOffButton")->accessibleName(), u"Remove"_s);
}

TEST_F(CostsTest, TheWidthDecidesTheRemoveLabel)
{
    // A row must exist for a remove button to be found.
    click("addOneOffButton");
    auto* remove = get<QPushButton>("removeOneOffButton");
    // At 1280 the button shows its text and no icon; at 640 it shows an icon and no text.
    for (const auto& [width, withText] : {std::pair{1280, true}, std::pair{640, false}}) {
        SCOPED_TRACE(width);
        setWidth(width);
        EXPECT_EQ(remove->text(), withText ? u"Remove"_s : QString());
        EXPECT_EQ(remove->icon().isNull(), withText);
    }
}

// edited returns the entry with one part replaced. For Kind, 1 means withdrawal and 0 means
// deposit, and the amount keeps its size while taking the sign of the kind.
TEST(OneOffEdit, APartIsReplacedAndTheKindIsTheSign)
{
    struct Case {
        OneOff entry;
        OneOffPart part;
        double value;
        OneOff expected;
    };
    const Case cases[] = {
        {{2, 500}, OneOffPart::Year, 7, {7, 500}},
        {{2, 500}, OneOffPart::Kind, 1, {2, -500}},
        {{2, -500}, OneOffPart::Kind, 1, {2, -500}},
        {{2, -500}, OneOffPart::Kind, 0, {2, 500}},
        {{2, -500}, OneOffPart::Amount, 80, {2, -80}},
        {{2, 500}, OneOffPart::Amount, 80, {2, 80}},
        // A damaged amount becomes nothing of the chosen kind.
        {{2, std::nan("")}, OneOffPart::Kind, 1, {2, -0.0}},
    };
    for (const Case& c : cases) {
        const OneOff edited = OneOffsPanel::edited(c.entry, c.part, c.value);
        EXPECT_EQ(edited, c.expected);
        // EXPECT_EQ treats −0.0 and 0.0 as equal, so the sign bit is compared separately.
        EXPECT_EQ(std::signbit(edited.amount), std::signbit(c.expected.amount));
    }
    // A zero amount made a withdrawal becomes −0.0, and an amount of 0 entered on a −0.0
    // withdrawal keeps the negative sign.
    EXPECT_TRUE(std::signbit(OneOffsPanel::edited({1, 0.0}, OneOffPart::Kind, 1).amount));
    EXPECT_TRUE(std::signbit(OneOffsPanel::edited({1, -0.0}, OneOffPart::Amount, 0).amount));
}

} // namespace
} // namespace vantorel::test
