/*
 * Tests the advanced part of the form: contribution overrides, inflation overrides and the
 * withdrawal phase. The fixture opens the advanced settings and then clears the update count
 * before every test, so each test starts with the panels built and counts only its own commits.
 * Tests add, edit and remove override rows through their buttons and inputs, then check the stored
 * override lists and the duplicate-year and horizon messages. They also check the width-dependent
 * buttons, the tab order, and that rows keep up with switches between a large plan built in
 * batches and a small one.
 */
#include "FormFixture.h"
#include "report/ReportStore.h"
#include "state/PlanLimits.h"
#include "ui/form/FormInputs.h"
#include "ui/form/SimulationErrors.h"
#include "ui/style/Metrics.h"

#include <QLabel>
#include <QPointer>

namespace vantorel::test {
namespace {

using namespace Qt::StringLiterals;

class OverridesTest : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        openAdvanced();
        updates->clear();
    }

    // The messages currently listed by the form's error widget.
    QStringList errorTexts() { return get<SimulationErrors>("simulationErrors")->errors(); }
};

TEST_F(OverridesTest, AdvancedSettingsCreateThePanelsOnOpenAndDiscardThemOnClose)
{
    // A QPointer is kept so the panel's deletion on close can be observed.
    QPointer<QWidget> panel = get("contributionOverridesPanel");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(get("inflationOverridesPanel")->isVisible());
    EXPECT_TRUE(get("withdrawalPhasePanel")->isVisible());
    EXPECT_EQ(text(*form, "advancedSettingsButton"), u"Hide Advanced"_s);

    // An override row and the withdrawal phase give the close something it could lose.
    click("addContributionOverrideHeaderButton");
    click("withdrawalPhaseSwitch");
    const SimulationParams edited = params();
    const int before = updates->count();
    const auto* result = context->report().result();
    ASSERT_NE(result, nullptr);
    // The result is copied so it can be compared after the panels are gone.
    const SimulationResult kept = *result;

    click("advancedSettingsButton");
    EXPECT_FALSE(form->advancedVisible());
    EXPECT_EQ(text(*form, "advancedSettingsButton"), u"Show Advanced"_s);
    // Polled because the panel is gone only after events run; closing deletes it rather than
    // hiding it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.isNull(); }));
    EXPECT_EQ(find(*form, "contributionOverrideRow"), nullptr);
    // Nothing of the parameters changed; the overrides and the phase stay in force.
    EXPECT_EQ(updates->count(), before);
    EXPECT_EQ(params(), edited);
    ASSERT_NE(context->report().result(), nullptr);
    EXPECT_EQ(*context->report().result(), kept);

    // Reopening rebuilds the panels from the stored parameters: one row and the switch on.
    openAdvanced();
    EXPECT_EQ(rows("contributionOverrideRow").size(), 1);
    EXPECT_TRUE(get<QAbstractButton>("withdrawalPhaseSwitch")->isChecked());
}

TEST_F(OverridesTest, AddingFromTheHeaderProposesYearOneAndTheCurrentValues)
{
    // Set first so the proposed rows copy these values.
    calculator().updateParam(ParamField::RecurringContribution, 700.0);
    calculator().updateParam(ParamField::InflationRate, 0.035);
    updates->clear();
    EXPECT_TRUE(get("contributionOverridesEmptyLabel")->isVisible());
    EXPECT_FALSE(get("addContributionOverrideButton")->isVisible());

    click("addContributionOverrideHeaderButton");
    EXPECT_EQ(updates->count(), 1);
    ASSERT_EQ(params().contributionOverrides.size(), 1u);
    // The new row proposes year 1 and the current contribution of 700.
    EXPECT_EQ(params().contributionOverrides[0], (ContributionOverride{1, 700.0}));
    // The header button gives way to the one under the rows.
    EXPECT_FALSE(get("addContributionOverrideHeaderButton")->isVisible());
    EXPECT_TRUE(get("addContributionOverrideButton")->isVisible());
    EXPECT_FALSE(get("contributionOverridesEmptyLabel")->isVisible());
    EXPECT_EQ(input("contributionOverrideYearInput")->text(), u"1"_s);
    EXPECT_EQ(input("contributionOverrideInput")->text(), u"700,00\u00A0€"_s);

    // The new row's year has the focus now; leaving it commits it once more.
    park();
    click("addInflationOverrideHeaderButton");
    ASSERT_EQ(params().inflationOverrides.size(), 1u);
    EXPECT_EQ(params().inflationOverrides[0], (InflationOverride{1, 0.035}));
    // The proposed rate 0.035 is shown as "3.5 %".
    EXPECT_EQ(input("inflationOverrideRateInput")->text(), u"3.5 %"_s);
    EXPECT_EQ(updates->count(), 1);
}

TEST_F(OverridesTest, ASecondRowForTheSameYearWarnsAtOnceAndTheFirstApplies)
{
    click("addContributionOverrideHeaderButton");
    // A single row has no duplicate.
    EXPECT_FALSE(get("contributionOverrideDuplicateYearsLabel")->isVisible());
    enter(input("contributionOverrideInput"), u"20000"_s);
    // The bottom button also proposes year 1, so the second row duplicates the first at once,
    // without any commit of its year.
    click("addContributionOverrideButton");
    EXPECT_TRUE(get("contributionOverrideDuplicateYearsLabel")->isVisible());
    EXPECT_EQ(text(*form, "contributionOverrideDuplicateYearsLabel"),
              u"You entered the same year more than once: 1."_s);
    ASSERT_NE(context->report().result(), nullptr);
    // The first row for a year is applied: year one gets 20000, not the second row's copy of the
    // default contribution.
    EXPECT_EQ(context->report().result()->yearlyResults[0].contributionApplied, 20000);

    // Moving the second row to another year ends the warning.
    enter(rows("contributionOverrideRow")[1]->findChild<NumericInput*>(
              u"contributionOverrideYearInput"_s),
          u"3"_s);
    EXPECT_FALSE(get("contributionOverrideDuplicateYearsLabel")->isVisible());
}

TEST_F(OverridesTest, EditsReplaceOneFieldOfOneEntryWithOneUpdate)
{
    // Two contribution rows and one inflation row, set from code before counting starts.
    calculator().updateParam(ParamField::ContributionOverrides,
                             std::vector<ContributionOverride>{{2, 500.0}, {3, 600.0}});
    calculator().updateParam(ParamField::InflationOverrides,
                             std::vector<InflationOverride>{{4, 0.02}});
    updates->clear();
    const QList<QWidget*> contributionRows = rows("contributionOverrideRow");
    ASSERT_EQ(contributionRows.size(), 2);

    struct Case {
        QLineEdit* field;
        QString typed;
        std::vector<ContributionOverride> contributions;
        std::vector<InflationOverride> inflation;
    };
    auto* secondYear = inRow<NumericInput>(contributionRows[1], "contributionOverrideYearInput");
    auto* firstValue = inRow<NumericInput>(contributionRows[0], "contributionOverrideInput");
    auto* rate = input("inflationOverrideRateInput");
    auto* inflationYear = input("inflationOverrideYearInput");
    // Cases build on each other because the plan is not reset between them. Each expected state is
    // the previous one with one field changed.
    const Case cases[] = {
        {secondYear, u"9"_s, {{2, 500.0}, {9, 600.0}}, {{4, 0.02}}},
        // Emptied: year 1, contribution 0, rate 0.
        {secondYear, u""_s, {{2, 500.0}, {1, 600.0}}, {{4, 0.02}}},
        {firstValue, u""_s, {{2, 0.0}, {1, 600.0}}, {{4, 0.02}}},
        {rate, u""_s, {{2, 0.0}, {1, 600.0}}, {{4, 0.0}}},
        {rate, u"5"_s, {{2, 0.0}, {1, 600.0}}, {{4, 0.05}}},
        // Beyond the horizon the year input brings the year to the last year.
        {inflationYear, u"40"_s, {{2, 0.0}, {1, 600.0}}, {{25, 0.05}}},
        {firstValue, u"1.250,5"_s, {{2, 1250.5}, {1, 600.0}}, {{25, 0.05}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        enter(c.field, c.typed);
        // Each entry commits one update, and only the edited field of the edited entry changes.
        EXPECT_EQ(updates->count(), 1);
        EXPECT_EQ(params().contributionOverrides, c.contributions);
        EXPECT_EQ(params().inflationOverrides, c.inflation);
    }
}

TEST_F(OverridesTest, RemovingTheMiddleRowMovesTheLastUp)
{
    // With a horizon of 10, year 30 is out of range, and the message names the override by its
    // position, #3.
    calculator().updateParam(ParamField::Years, 10.0);
    calculator().updateParam(ParamField::ContributionOverrides,
                             std::vector<ContributionOverride>{{2, 1.0}, {3, 2.0}, {30, 3.0}});
    EXPECT_TRUE(errorTexts().contains(
        u"Override #3 (contribution) year must be within the simulation period"_s));
    park();

    QList<QWidget*> before = rows("contributionOverrideRow");
    ASSERT_EQ(before.size(), 3);
    QTest::mouseClick(inRow<QPushButton>(before[1], "removeContributionOverrideButton"),
                      Qt::LeftButton);
    EXPECT_EQ(updates->count(), 1);
    // The entries after the removed one move up, so the third entry becomes the second.
    EXPECT_EQ(params().contributionOverrides,
              (std::vector<ContributionOverride>{{2, 1.0}, {30, 3.0}}));
    // Polled because the row widget disappears only after events run.
    EXPECT_TRUE(QTest::qWaitFor([&] { return rows("contributionOverrideRow").size() == 2; }));
    EXPECT_EQ(
        inRow<NumericInput>(rows("contributionOverrideRow")[1], "contributionOverrideYearInput")
            ->text(),
        u"30"_s);
    // Messages are numbered by position, so the same entry is now reported as #2.
    EXPECT_EQ(
        errorTexts(),
        QStringList{u"Override #2 (contribution) year must be within the simulation period"_s});

    // Removing the last row, whose own button is pressed, leaves an empty list.
    QTest::mouseClick(
        inRow<QPushButton>(rows("contributionOverrideRow")[1], "removeContributionOverrideButton"),
        Qt::LeftButton);
    QTest::mouseClick(
        inRow<QPushButton>(rows("contributionOverrideRow")[0], "removeContributionOverrideButton"),
        Qt::LeftButton);
    // The last row's button, then the only remaining one, empties the list, restores the empty
    // label and clears every message.
    EXPECT_TRUE(params().contributionOverrides.empty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return rows("contributionOverrideRow").isEmpty(); }));
    EXPECT_TRUE(get("contributionOverridesEmptyLabel")->isVisible());
    EXPECT_TRUE(errorTexts().isEmpty());
}

TEST_F(OverridesTest, LoweringTheHorizonBelowARowsYearHintsAndListsTheMessage)
{
    click("addContributionOverrideHeaderButton");
    click("addInflationOverrideHeaderButton");
    // Year 20 lies within the default 25 years, so no hint shows yet.
    enter(input("contributionOverrideYearInput"), u"20"_s);
    enter(input("inflationOverrideYearInput"), u"20"_s);
    QLabel* hint = get<QLabel>("contributionOverrideYearHintLabel");
    EXPECT_FALSE(hint->isVisible());

    // Lowering the horizon to 10 puts both rows out of range.
    enter(input("yearsInput"), u"10"_s);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(), u"Year must be 1-10."_s);
    // The row keeps its year; the inflation panel has no hint of its own.
    EXPECT_EQ(input("contributionOverrideYearInput")->text(), u"20"_s);
    EXPECT_EQ(find(*form, "inflationOverrideYearHintLabel"), nullptr);
    EXPECT_EQ(
        errorTexts(),
        (QStringList{u"Override #1 (contribution) year must be within the simulation period"_s,
                     u"Override #1 (inflation) year must be within the simulation period"_s}));
    // No result is produced while the overrides are out of range.
    EXPECT_EQ(context->report().result(), nullptr);

    // A year committed now is brought within the new horizon.
    enter(input("inflationOverrideYearInput"), u"20"_s);
    // Only a commit clamps the year, here 20 to the horizon of 10.
    EXPECT_EQ(params().inflationOverrides[0].year, 10);
    // Restoring 25 years hides the hint and brings the result back.
    enter(input("yearsInput"), u"25"_s);
    EXPECT_FALSE(hint->isVisible());
    EXPECT_NE(context->report().result(), nullptr);
}

TEST_F(OverridesTest, TheWidthDecidesTheAddButtonsAndTheRemoveLabel)
{
    click("addContributionOverrideHeaderButton");
    auto* remove = get<QPushButton>("removeContributionOverrideButton");
    struct Case {
        int width;
        bool headerAdd;
        bool bottomAddForEmpty;
        bool removeText;
    };
    // 641 and wider show header buttons and a text remove, 640 and narrower a bottom button and an
    // icon-only remove. 768 last checks that narrowing does not stick.
    for (const Case& c : {Case{1280, true, false, true}, Case{641, true, false, true},
                          Case{640, false, true, false}, Case{639, false, true, false},
                          Case{768, true, false, true}}) {
        SCOPED_TRACE(c.width);
        setWidth(c.width);
        // The contribution list has a row, the inflation list none.
        EXPECT_FALSE(get("addContributionOverrideHeaderButton")->isVisible());
        EXPECT_TRUE(get("addContributionOverrideButton")->isVisible());
        EXPECT_EQ(get("addInflationOverrideHeaderButton")->isVisible(), c.headerAdd);
        EXPECT_EQ(get("addInflationOverrideButton")->isVisible(), c.bottomAddForEmpty);
        EXPECT_EQ(remove->text(), c.removeText ? u"Remove"_s : QString());
        // The icon is present exactly when the text is not, and the accessible name stays "Remove"
        // in both forms.
        EXPECT_EQ(remove->icon().isNull(), c.removeText);
        EXPECT_EQ(remove->accessibleName(), u"Remove"_s);
    }
}

TEST_F(OverridesTest, TabReachesThePanelsRightAfterTheirButtonAndNewRowsInOrder)
{
    // The header button goes with the row it adds and hands the focus on to that row.
    auto* headerAdd = get<QPushButton>("addContributionOverrideHeaderButton");
    focus(headerAdd);
    // Space on the header button adds a row and hands the focus to its year.
    QTest::keyClick(headerAdd, Qt::Key_Space);
    ASSERT_EQ(rows("contributionOverrideRow").size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), input("contributionOverrideYearInput"));

    auto* toggle = get<QPushButton>("advancedSettingsButton");
    focus(toggle);
    // Tab from the advanced button goes straight into the contribution panel's first row.
    QTest::keyClick(toggle, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), input("contributionOverrideYearInput"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), input("contributionOverrideInput"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), get("removeContributionOverrideButton"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), get("addContributionOverrideButton"));
    // Adding by keyboard puts the new row before that button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    ASSERT_EQ(rows("contributionOverrideRow").size(), 2);
    // Tab from a remove button lands on the next row's year, so the new row sits in tab order
    // before the add button.
    focus(get("removeContributionOverrideButton"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(),
              inRow(rows("contributionOverrideRow")[1], "contributionOverrideYearInput"));
}

// A plan as full as a plan document may be: every year twice over in both lists, each entry
// with a value of its own.
SimulationParams largestPlan()
{
    SimulationParams plan = defaultParams();
    plan.years = 100;
    // Years cycle 1 to 100, so index 150 gets year 51 and contribution 1150. The rate repeats
    // every 40 entries, so index 13 gets 0.013.
    for (int index = 0; index < MaxPlanOverrides; ++index) {
        const double year = index % 100 + 1;
        plan.contributionOverrides.push_back({year, 1000.0 + index});
        plan.inflationOverrides.push_back({year, 0.001 * (index % 40)});
    }
    return plan;
}

TEST_F(OverridesTest, RowsFollowSwitchesBetweenTheLargestPlanAndASmallOne)
{
    const SimulationParams large = largestPlan();
    SimulationParams small = defaultParams();
    small.years = 10;
    // Year 30 exceeds the 10-year horizon, so that row must show its hint.
    small.contributionOverrides = {{4, 10.0}, {5, 20.0}, {30, 30.0}};
    small.inflationOverrides = {{6, 0.05}};

    // Every row shows its own entry, whichever batch built it and whether it was built
    // anew or shown again after the small plan had hidden it.
    const auto expectLargeRows = [&](const char* stage) {
        SCOPED_TRACE(stage);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return rows("contributionOverrideRow").size() == MaxPlanOverrides &&
                   rows("inflationOverrideRow").size() == MaxPlanOverrides;
        }));
        const QList<QWidget*> contributions = rows("contributionOverrideRow");
        const QList<QWidget*> inflation = rows("inflationOverrideRow");
        // The positions spread from the first rows to the last, so rows from several batches are
        // checked.
        for (const int position : {0, 2, 11, 12, 13, 100, 150, MaxPlanOverrides - 1}) {
            SCOPED_TRACE(position);
            const auto& entry = large.contributionOverrides[static_cast<std::size_t>(position)];
            QWidget* row = contributions[position];
            EXPECT_EQ(inRow<NumericInput>(row, "contributionOverrideYearInput")->value(),
                      entry.year);
            EXPECT_EQ(inRow<NumericInput>(row, "contributionOverrideInput")->value(),
                      entry.contribution);
            // Within the horizon: no year hint, whatever the row showed before.
            EXPECT_TRUE(inRow(row, "contributionOverrideYearHintLabel")->isHidden());
            // Every row has the same accessible name as the first, so reused rows keep their
            // labels.
            EXPECT_EQ(inRow(row, "contributionOverrideInput")->accessibleName(),
                      inRow(contributions[0], "contributionOverrideInput")->accessibleName());
            const auto* rate =
                inRow<NumericInput>(inflation[position], "inflationOverrideRateInput");
            EXPECT_EQ(
                rate->value(),
                shownPercent(
                    *large.inflationOverrides[static_cast<std::size_t>(position)].inflationRate));
        }
        // Index 150 is 1000 + 150; index 13 is 0.001 × 13, shown as 1.3 %.
        EXPECT_EQ(inRow<NumericInput>(contributions[150], "contributionOverrideInput")->text(),
                  u"1.150,00\u00A0€"_s);
        EXPECT_EQ(inRow<NumericInput>(inflation[13], "inflationOverrideRateInput")->text(),
                  u"1.3 %"_s);
    };
    const auto expectSmallRows = [&] {
        const QList<QWidget*> contributions = rows("contributionOverrideRow");
        ASSERT_EQ(contributions.size(), 3);
        ASSERT_EQ(rows("inflationOverrideRow").size(), 1);
        for (int position = 0; position < 3; ++position) {
            SCOPED_TRACE(position);
            const auto& entry = small.contributionOverrides[static_cast<std::size_t>(position)];
            QWidget* row = contributions[position];
            EXPECT_EQ(inRow<NumericInput>(row, "contributionOverrideYearInput")->value(),
                      entry.year);
            EXPECT_EQ(inRow<NumericInput>(row, "contributionOverrideInput")->value(),
                      entry.contribution);
            // The hint is hidden exactly when the year is within the horizon: rows 0 and 1 hide
            // it, and row 2, with year 30, shows it.
            EXPECT_EQ(inRow(row, "contributionOverrideYearHintLabel")->isHidden(),
                      entry.year <= small.years);
        }
        // The input holds the percent 5.0, not the stored fraction 0.05.
        EXPECT_EQ(input("inflationOverrideRateInput")->value(), 5.0);
    };

    calculator().setParams(large);
    expectLargeRows("first switch to the large plan");
    // One under the other, 0.75rem apart, each at its own height.
    const QList<QWidget*> placed = rows("contributionOverrideRow");
    // Polled until the last row stands below the one before it, meaning every batch has been laid
    // out.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return placed[MaxPlanOverrides - 1]->y() > placed[MaxPlanOverrides - 2]->y(); }));
    for (const int position : {1, 8, 9, 100, MaxPlanOverrides - 1}) {
        SCOPED_TRACE(position);
        // Each row starts 0.75rem below the previous one's bottom edge and shares its x and
        // height.
        EXPECT_EQ(placed[position]->y(), placed[position - 1]->geometry().bottom() + 1 + rem(0.75));
        EXPECT_EQ(placed[position]->x(), placed[0]->x());
        EXPECT_EQ(placed[position]->height(), placed[0]->height());
    }
    calculator().setParams(small);
    expectSmallRows();
    // Shown again in German: the rows hidden meanwhile speak it too.
    locale->setLocale("de");
    calculator().setParams(large);
    expectLargeRows("back to the large plan");
    EXPECT_EQ(inRow(rows("contributionOverrideRow")[150], "contributionOverrideYearInput")
                  ->accessibleName(),
              u"Jahr"_s);

    // Tab runs through rows built in different batches in list order, and on past the last.
    park();
    const QList<QWidget*> contributions = rows("contributionOverrideRow");
    // Rows 0 to 7 are shown at once, the rest six at a time.
    for (const int position : {7, 11, 13, 100, MaxPlanOverrides - 1}) {
        SCOPED_TRACE(position);
        auto* remove = inRow(contributions[position], "removeContributionOverrideButton");
        focus(remove);
        QTest::keyClick(remove, Qt::Key_Tab);
        QWidget* next = position + 1 < MaxPlanOverrides
                            ? inRow(contributions[position + 1], "contributionOverrideYearInput")
                            : get("addContributionOverrideButton");
        EXPECT_EQ(QApplication::focusWidget(), next);
    }

    // A switch back before the large plan's rows are all there leaves exactly the small
    // plan's rows: no batch still due adds rows to it.
    park();
    // Quick switches leave batches for the large plan still due when the small one returns.
    calculator().setParams(small);
    calculator().setParams(large);
    calculator().setParams(small);
    expectSmallRows();
    // Several event rounds give any batch still due the chance to run; the small plan's rows must
    // stay exactly as they were.
    for (int round = 0; round < 4; ++round)
        QCoreApplication::processEvents();
    expectSmallRows();
}

} // namespace
} // namespace vantorel::test
