/*
 * Tests the switch and fields of the withdrawal phase. Switching on creates the default record:
 * start year 25, no stop year, yearly, amount 0. Each field commits one clamped update, and its
 * bounds follow the current start year and horizon. Switching off drops the record. A plan set
 * from outside drives the switch. Later changes to other fields that conflict with the record are
 * reported as errors, with no result, rather than corrected.
 */
#include "FormFixture.h"
#include "report/ReportStore.h"
#include "ui/controls/ToggleSwitch.h"
#include "ui/form/SimulationErrors.h"

namespace vantorel::test {
namespace {

using namespace Qt::StringLiterals;

class WithdrawalPhaseTest : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        openAdvanced();
        updates->clear();
    }

    // Flips the switch from the keyboard; the count of updates starts afresh.
    void switchOn()
    {
        auto* toggle = get<ToggleSwitch>("withdrawalPhaseSwitch");
        // park and focus come before the Space key so that the key reaches the switch itself.
        park();
        focus(toggle);
        QTest::keyClick(toggle, Qt::Key_Space);
    }
};

TEST_F(WithdrawalPhaseTest, SwitchingOnStartsTheDefaultRecordAndShowsItsFields)
{
    EXPECT_FALSE(get("withdrawalFields")->isVisible());
    switchOn();
    EXPECT_EQ(updates->count(), 1);
    ASSERT_TRUE(params().withdrawal);
    EXPECT_EQ(*params().withdrawal, (WithdrawalConfig{25, std::nullopt, Frequency::Yearly, 0}));
    EXPECT_TRUE(get("withdrawalFields")->isVisible());
    EXPECT_EQ(input("withdrawalStartYearInput")->text(), u"25"_s);
    EXPECT_EQ(input("withdrawalStopYearInput")->text(), QString());
    EXPECT_EQ(get<QComboBox>("withdrawalFrequencyCombo")->currentText(), u"Yearly"_s);
    // The amount is shown in the currency format with a no-break space: zero reads as "0,00 €".
    EXPECT_EQ(input("withdrawalAmountInput")->text(), u"0,00\u00A0€"_s);
    EXPECT_EQ(text(*form, "withdrawalStopYearHelpLabel"),
              u"Leave empty to withdraw until the end of the simulation."_s);
    // Without a stop year the simulation runs 100 years past the horizon.
    ASSERT_NE(context->report().result(), nullptr);
    // With the default 25-year horizon and no stop year, the run lasts 25 + 100 = 125 years.
    EXPECT_EQ(context->report().result()->yearlyResults.size(), 125u);
}

TEST_F(WithdrawalPhaseTest, EachFieldCommitsOneUpdateWithinItsLiveBounds)
{
    switchOn();
    updates->clear();
    struct Case {
        const char* input;
        QString typed;
        WithdrawalConfig expected;
    };
    // The cases run in order and the state carries over between them. The stop year is clamped to
    // between the start year 25 and 25 + 100 = 125. An emptied start year becomes 1. After that,
    // 40 is clamped to the horizon of 25. The amount "1.500" reads the dot as a thousands
    // separator, giving 1500.
    const Case cases[] = {
        // The stop year cannot lie before the start year: 10 becomes 25.
        {"withdrawalStopYearInput", u"10"_s, {25, 25.0, Frequency::Yearly, 0}},
        {"withdrawalStopYearInput", u"500"_s, {25, 125.0, Frequency::Yearly, 0}},
        {"withdrawalStopYearInput", u""_s, {25, std::nullopt, Frequency::Yearly, 0}},
        {"withdrawalStartYearInput", u""_s, {1, std::nullopt, Frequency::Yearly, 0}},
        {"withdrawalStartYearInput", u"40"_s, {25, std::nullopt, Frequency::Yearly, 0}},
        {"withdrawalAmountInput", u"1.500"_s, {25, std::nullopt, Frequency::Yearly, 1500}},
        {"withdrawalAmountInput", u""_s, {25, std::nullopt, Frequency::Yearly, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        SCOPED_TRACE(c.typed.toStdString());
        enter(input(c.input), c.typed);
        EXPECT_EQ(updates->count(), 1);
        ASSERT_TRUE(params().withdrawal);
        EXPECT_EQ(*params().withdrawal, c.expected);
    }

    auto* frequency = get<QComboBox>("withdrawalFrequencyCombo");
    park();
    focus(frequency);
    // Down moves the combo to the next entry, from Yearly to Monthly, as a single update.
    QTest::keyClick(frequency, Qt::Key_Down);
    EXPECT_EQ(params().withdrawal->frequency, Frequency::Monthly);
    EXPECT_EQ(updates->count(), 1);
}

TEST_F(WithdrawalPhaseTest, SwitchingOffDropsTheRecordAndOnAgainStartsAfresh)
{
    switchOn();
    enter(input("withdrawalAmountInput"), u"900"_s);
    enter(input("withdrawalStartYearInput"), u"5"_s);
    // The second switchOn turns the phase off again, with one update.
    switchOn();
    EXPECT_EQ(updates->count(), 1);
    EXPECT_FALSE(params().withdrawal);
    EXPECT_FALSE(get("withdrawalFields")->isVisible());
    switchOn();
    ASSERT_TRUE(params().withdrawal);
    // The amount 900 and start year 5 entered before switching off are not restored; the default
    // record comes back.
    EXPECT_EQ(*params().withdrawal, (WithdrawalConfig{25, std::nullopt, Frequency::Yearly, 0}));
    EXPECT_EQ(input("withdrawalAmountInput")->text(), u"0,00\u00A0€"_s);
}

TEST_F(WithdrawalPhaseTest, LaterChangesOfOtherFieldsAreReportedNotCorrected)
{
    switchOn();
    enter(input("withdrawalStopYearInput"), u"120"_s);
    // Shortening the horizon to 10 years keeps start 25 and stop 120 unchanged. Both now fall
    // outside, so two errors appear and no result is kept. The stop bound becomes 10 + 100 = 110.
    enter(input("yearsInput"), u"10"_s);
    EXPECT_EQ(*params().withdrawal, (WithdrawalConfig{25, 120.0, Frequency::Yearly, 0}));
    EXPECT_EQ(get<SimulationErrors>("simulationErrors")->errors(),
              (QStringList{u"Withdrawal start year must be within the simulation period"_s,
                           u"Withdrawal stop year must be between year 1 and year 110"_s}));
    EXPECT_EQ(context->report().result(), nullptr);
    // The bounds follow: the start year now takes at most 10.
    enter(input("withdrawalStartYearInput"), u"30"_s);
    EXPECT_EQ(params().withdrawal->startYear, 10);
}

TEST_F(WithdrawalPhaseTest, APlanFromOutsideSetsTheSwitchAndTheFields)
{
    SimulationParams plan = defaultParams();
    plan.withdrawal = WithdrawalConfig{3, std::nullopt, Frequency::Monthly, 250};
    calculator().setParams(plan);
    EXPECT_TRUE(get<ToggleSwitch>("withdrawalPhaseSwitch")->isChecked());
    EXPECT_EQ(input("withdrawalStartYearInput")->text(), u"3"_s);
    EXPECT_EQ(get<QComboBox>("withdrawalFrequencyCombo")->currentText(), u"Monthly"_s);
    // Resetting the plan clears its withdrawal record, which turns the switch off and hides the
    // fields.
    calculator().resetParams();
    EXPECT_FALSE(get<ToggleSwitch>("withdrawalPhaseSwitch")->isChecked());
    EXPECT_FALSE(get("withdrawalFields")->isVisible());
}

} // namespace
} // namespace vantorel::test
