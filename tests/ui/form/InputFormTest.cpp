/*
 * Checks the simulation input form end to end. Each test finds widgets by object name, then types,
 * clicks, rolls the wheel or calls accessibility interfaces through QTest. It then compares the
 * parameters read back through params() with defaultParams() and counts the commits recorded in
 * updates. Several tests assert that typing alone writes nothing, and that each commit writes
 * exactly one update of one field. A commit here is Tab, Return, a step key, a spin button or a
 * combo change. Others cover redrawing after outside changes of parameters, currency or language,
 * the display of damaged values and validation messages, and layout at different widths.
 */
#include "FormFixture.h"
#include "report/ReportStore.h"
#include "ui/form/SimulationErrors.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QWheelEvent>

#include <cmath>
#include <limits>

namespace vantorel::test {
namespace {

using namespace Qt::StringLiterals;

using InputFormTest = FormFixture;

TEST_F(InputFormTest, ShowsTheCurrentParametersAndWritesNothingAtCreation)
{
    // Building the form and displaying the defaults records no update, so nothing is written back
    // just by showing values.
    EXPECT_EQ(updates->count(), 0);
    EXPECT_EQ(params(), defaultParams());
    // Money inputs render with '.' grouping, ',' decimals and a no-break space before the currency
    // symbol.
    EXPECT_EQ(input("initialDepositInput")->text(), u"0,00\u00A0€"_s);
    EXPECT_EQ(input("recurringContributionInput")->text(), u"12.000,00\u00A0€"_s);
    EXPECT_EQ(get<QComboBox>("contributionFrequencyCombo")->currentText(), u"Yearly"_s);
    EXPECT_EQ(input("contributionIncreaseInput")->text(), u"0,00\u00A0€"_s);
    EXPECT_EQ(input("yearsInput")->text(), u"25"_s);
    // Rates are stored as fractions and shown as percents, so "9 %" here stands for 0.09 in
    // params(), as the case typing "7" and storing 0.07 below confirms.
    EXPECT_EQ(input("profitMarginInput")->text(), u"9 %"_s);
    EXPECT_EQ(input("inflationRateInput")->text(), u"4 %"_s);
    EXPECT_EQ(text(*form, "simulationTitleLabel"), u"Simulation Parameters"_s);
    EXPECT_EQ(text(*form, "capitalCaptionLabel"), u"CAPITAL & CONTRIBUTIONS"_s);
    EXPECT_EQ(text(*form, "contributionIncreaseLabel"), u"Annual Contribution Increase"_s);
    EXPECT_EQ(text(*form, "assumptionsNoteLabel"), u"Assumptions, not guarantees."_s);
    // The hint is rich text whose amount sits in a weighted span. 480,00 is 0.04 × 12.000, the
    // default inflation rate times the yearly contribution, following the formula noted in the
    // monthly case below.
    EXPECT_THAT(text(*form, "referenceValueLabel").toStdString(),
                ::testing::ContainsRegex("level \\(optional\\): <span "
                                         "style=\"font-weight:[0-9]+\">480,00"));
    // The advanced settings start closed and their panels are not shown.
    EXPECT_FALSE(form->advancedVisible());
    EXPECT_FALSE(get("advancedSettingsPanels")->isVisible());
}

// The reference amount stands out from its words: medium weight where the font has such a
// face, the nearest heavier face it has otherwise.
TEST_F(InputFormTest, TheReferenceAmountIsHeavierThanItsWords)
{
    auto* hint = get<QLabel>("referenceValueLabel");
    const QRegularExpressionMatch match =
        QRegularExpression(u"font-weight:([0-9]+)"_s).match(hint->text());
    ASSERT_TRUE(match.hasMatch());
    // The CSS weight is compared directly with QFont::Weight values, which in Qt 6 use the same
    // 100–900 scale.
    const int weight = match.captured(1).toInt();
    EXPECT_GE(weight, QFont::Medium);
    // QFontInfo gives the family actually resolved for drawing, so the faces are looked up for the
    // font the label really uses.
    const QString family = QFontInfo(hint->font()).family();
    QList<int> faces;
    for (const QString& style : QFontDatabase::styles(family))
        faces << QFontDatabase::weight(family, style);
    // A face of its own, or bold, which is drawn heavier even without one.
    EXPECT_TRUE(faces.contains(weight) || weight == QFont::Bold) << weight;
    // No face lies between medium and the one chosen.
    for (const int face : faces)
        EXPECT_FALSE(face >= QFont::Medium && face < weight) << face;
}

TEST_F(InputFormTest, LabelsNameTheirInputs)
{
    // Each name yields a "Label"/"Input" pair by suffix. The buddy link gives the label's mnemonic
    // its target, and the accessible name must equal the visible label text.
    for (const char* name : {"initialDeposit", "recurringContribution", "contributionIncrease",
                             "years", "profitMargin", "inflationRate"}) {
        SCOPED_TRACE(name);
        auto* label = get<QLabel>((std::string(name) + "Label").c_str());
        QWidget* field = input((std::string(name) + "Input").c_str());
        ASSERT_TRUE(label && field);
        EXPECT_EQ(label->buddy(), field);
        EXPECT_EQ(field->accessibleName(), label->text());
    }
    // The frequency field is checked apart because its widget ends in "Combo", not "Input".
    EXPECT_EQ(get<QLabel>("contributionFrequencyLabel")->buddy(),
              get("contributionFrequencyCombo"));
}

// Fields on one line of a section have their inputs at one height, also where one label
// wraps onto two lines and its neighbour's does not.
TEST_F(InputFormTest, TheInputsOfOneLineLineUp)
{
    // Each pair is a field container and its input; containers with the same parent and the same y
    // count as one line.
    const std::vector<std::pair<const char*, const char*>> fields = {
        {"initialDepositField", "initialDepositInput"},
        {"recurringContributionField", "recurringContributionInput"},
        {"contributionFrequencyField", "contributionFrequencyCombo"},
        {"contributionIncreaseField", "contributionIncreaseInput"},
        {"profitMarginField", "profitMarginInput"},
        {"inflationRateField", "inflationRateInput"},
    };
    // Every ordered pair on a line is compared, so a mismatch is reported twice, once from each
    // side.
    const auto misaligned = [&] {
        QStringList found;
        for (const auto& [field, input] : fields) {
            for (const auto& [otherField, otherInput] : fields) {
                QWidget* a = get(field);
                QWidget* b = get(otherField);
                // Self-pairs and fields in other sections or rows are skipped.
                if (a == b || a->parentWidget() != b->parentWidget() || a->y() != b->y())
                    continue;
                // Tops are mapped to the window because the inputs sit inside separately nested
                // containers whose local y values are not comparable.
                const int top = get(input)->mapTo(window.get(), QPoint()).y();
                const int otherTop = get(otherInput)->mapTo(window.get(), QPoint()).y();
                if (top != otherTop)
                    found << QStringLiteral("%1 at %2, %3 at %4")
                                 .arg(QString::fromLatin1(input))
                                 .arg(top)
                                 .arg(QString::fromLatin1(otherInput))
                                 .arg(otherTop);
            }
        }
        return found;
    };
    // Without this flag the test could pass even if no label ever wrapped beside an unwrapped
    // neighbour.
    bool sawWrappedLabel = false;
    // The catalogs' texts, then a label long enough to wrap wherever it stands.
    for (const LocaleCode code : {"en", "ro", "de", "long"}) {
        // "long" is not a locale: it replaces the frequency label with a longer text while the
        // last locale set, "de", stays in force.
        if (code == "long")
            get<QLabel>("contributionFrequencyLabel")
                ->setText(u"How often contributions are paid in"_s);
        else
            locale->setLocale(code);
        // The widths run from wide to narrow so that labels wrap and fields reflow at different
        // points.
        for (const int width : {1280, 1024, 900, 768, 700, 640, 500, 400}) {
            SCOPED_TRACE(testing::Message() << code << ' ' << width);
            setWidth(width);
            // Polled because relayout after a resize happens in the event loop; on failure the
            // mismatches are recomputed to list them.
            EXPECT_TRUE(QTest::qWaitFor([&] { return misaligned().isEmpty(); }))
                << misaligned().join(u"; ").toStdString();
            const auto* label = get<QLabel>("contributionFrequencyLabel");
            // A label taller than 1.5 lines counts as wrapped, for example more than 24 px at a 16
            // px line. It only counts when it shares a row with the recurring contribution field.
            if (label->heightForWidth(label->width()) > label->fontMetrics().height() * 3 / 2 &&
                get("contributionFrequencyField")->y() == get("recurringContributionField")->y())
                sawWrappedLabel = true;
        }
    }
    // The case the rule is for did occur.
    EXPECT_TRUE(sawWrappedLabel);
}

// A screen reader hears a numeric field as a spin button with its value and bounds, and can
// set it as the user would.
TEST_F(InputFormTest, NumericFieldsAreSpinButtonsWithTheirValueAndBounds)
{
    // The loop handles fields with and without a maximum; an absent maximum must surface as an
    // invalid QVariant.
    for (const char* name : {"initialDepositInput", "yearsInput", "profitMarginInput"}) {
        SCOPED_TRACE(name);
        NumericInput* field = input(name);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::SpinBox);
        EXPECT_EQ(accessible->text(QAccessible::Name), field->accessibleName());
        EXPECT_EQ(accessible->text(QAccessible::Value), field->text());
        EXPECT_TRUE(accessible->state().editable);
        QAccessibleValueInterface* value = accessible->valueInterface();
        ASSERT_NE(value, nullptr);
        ASSERT_TRUE(field->value().has_value());
        EXPECT_EQ(value->currentValue().toDouble(), *field->value());
        ASSERT_TRUE(field->minimum().has_value());
        EXPECT_EQ(value->minimumValue().toDouble(), *field->minimum());
        EXPECT_EQ(value->maximumValue().isValid(), field->maximum().has_value());
        if (field->maximum()) {
            EXPECT_EQ(value->maximumValue().toDouble(), *field->maximum());
        }
    }
    QAccessibleValueInterface* years =
        QAccessible::queryAccessibleInterface(input("yearsInput"))->valueInterface();
    ASSERT_TRUE(input("yearsInput")->maximum().has_value());
    // Setting the value through the accessible interface commits like the user would: the value is
    // stored and exactly one update is recorded.
    years->setCurrentValue(12);
    EXPECT_EQ(params().years, 12);
    EXPECT_EQ(updates->count(), 1);
    // Beyond the bound it is brought within, as typing would be.
    years->setCurrentValue(*input("yearsInput")->maximum() + 50);
    EXPECT_EQ(params().years, static_cast<int>(*input("yearsInput")->maximum()));
}

// "Show Advanced" says whether the advanced settings are open.
TEST_F(InputFormTest, TheAdvancedButtonExposesItsExpandedState)
{
    auto* button = get<QPushButton>("advancedSettingsButton");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    EXPECT_EQ(accessible->text(QAccessible::Name), button->text());
    // Before opening, the button reports expandable and collapsed but not expanded.
    EXPECT_TRUE(accessible->state().expandable);
    EXPECT_TRUE(accessible->state().collapsed);
    EXPECT_FALSE(accessible->state().expanded);
    // The press action must toggle the panels as a click would; the panels become visible only
    // after events run, hence the wait.
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(QTest::qWaitFor([this] { return get("advancedSettingsPanels")->isVisible(); }));
    EXPECT_TRUE(accessible->state().expanded);
    EXPECT_FALSE(accessible->state().collapsed);
    // A real mouse click closes them again, and the collapsed state is polled for the same reason.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return accessible->state().collapsed; }));
}

TEST_F(InputFormTest, EveryCommitIsExactlyOneUpdateOfItsField)
{
    // field is a pointer to a double member, so one table covers every numeric field. years is a
    // double too, which is how damaged plans can hold 12.5.
    struct Case {
        const char* input;
        QString typed;
        double SimulationParams::*field;
        double stored;
    };
    // Worked results: years "150" is clamped to 100, "0" is raised to 1, and empty stores 0
    // without clamping. Margin "-150" becomes -1 (-100 %) and "-2.5" becomes -0.025. "1.500,5" is
    // parsed with German grouping as 1500.5.
    const Case cases[] = {
        {"initialDepositInput", u"10000"_s, &SimulationParams::initialDeposit, 10000},
        {"initialDepositInput", u""_s, &SimulationParams::initialDeposit, 0},
        {"recurringContributionInput", u"1.500,5"_s, &SimulationParams::recurringContribution,
         1500.5},
        {"contributionIncreaseInput", u"250"_s, &SimulationParams::contributionIncrease, 250},
        {"yearsInput", u"150"_s, &SimulationParams::years, 100},
        {"yearsInput", u"0"_s, &SimulationParams::years, 1},
        {"yearsInput", u""_s, &SimulationParams::years, 0},
        {"profitMarginInput", u"-150"_s, &SimulationParams::profitMargin, -1},
        {"profitMarginInput", u"-2.5"_s, &SimulationParams::profitMargin, -0.025},
        {"profitMarginInput", u"7"_s, &SimulationParams::profitMargin, 0.07},
        {"inflationRateInput", u""_s, &SimulationParams::inflationRate, 0},
        {"inflationRateInput", u"120"_s, &SimulationParams::inflationRate, 1},
        // A minus sign is refused everywhere but in the profit margin.
        {"inflationRateInput", u"-3"_s, &SimulationParams::inflationRate, 0.03},
        {"initialDepositInput", u"-50"_s, &SimulationParams::initialDeposit, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        SCOPED_TRACE(c.typed.toStdString());
        // Each case starts from the defaults with an empty count, so the comparison below catches
        // any side effect on other fields.
        calculator().resetParams();
        updates->clear();
        NumericInput* field = input(c.input);
        ASSERT_NE(field, nullptr);
        typeOver(field, c.typed);
        // Typing alone changes nothing.
        EXPECT_EQ(updates->count(), 0);
        // Moving the focus away with Tab is the commit.
        QTest::keyClick(field, Qt::Key_Tab);
        EXPECT_EQ(updates->count(), 1);
        EXPECT_EQ(params().*c.field, c.stored);
        // The expected plan is the defaults with only this one field replaced.
        SimulationParams expected = defaultParams();
        expected.*c.field = c.stored;
        EXPECT_EQ(params(), expected) << "another field changed";
    }
}

TEST_F(InputFormTest, EnterSpinStepsAndHomeEndCommitOneUpdateEach)
{
    NumericInput* margin = input("profitMarginInput");
    // Return commits just as Tab does: "3" stores 0.03.
    typeOver(margin, u"3"_s);
    QTest::keyClick(margin, Qt::Key_Return);
    EXPECT_EQ(updates->count(), 1);
    EXPECT_EQ(params().profitMargin, 0.03);

    // The margin is set from code and the count cleared, so the steps start from 0.09 and only key
    // commits are counted.
    calculator().updateParam(ParamField::ProfitMargin, 0.09);
    updates->clear();
    // Each Up adds half a percentage point: 0.09 → 0.095 → 0.1 → 0.105. Repeated floating sums are
    // not exact, hence EXPECT_DOUBLE_EQ.
    for (const double expected : {0.095, 0.1, 0.105}) {
        QTest::keyClick(margin, Qt::Key_Up);
        EXPECT_DOUBLE_EQ(params().profitMargin, expected);
    }
    EXPECT_EQ(updates->count(), 3);
    // End jumps to the maximum of 1 (100 %), and a further Up stays there.
    QTest::keyClick(margin, Qt::Key_End);
    EXPECT_EQ(params().profitMargin, 1);
    QTest::keyClick(margin, Qt::Key_Up);
    EXPECT_EQ(params().profitMargin, 1);
    EXPECT_EQ(margin->text(), u"100 %"_s);
    QTest::keyClick(margin, Qt::Key_Home);
    EXPECT_EQ(params().profitMargin, -1);
    // Six updates: three steps, End, the Up at the bound and Home, so the step at the bound is
    // counted even though the value stays 1.
    EXPECT_EQ(updates->count(), 6);

    // The spin button steps the deposit by 1000; the button takes no focus.
    park();
    NumericInput* deposit = input("initialDepositInput");
    // One click from 0 stores 1000 as its own single commit.
    QTest::mouseClick(find<QAbstractButton>(*deposit, "incrementSpinButton"), Qt::LeftButton);
    EXPECT_EQ(params().initialDeposit, 1000);
    EXPECT_EQ(updates->count(), 1);
}

TEST_F(InputFormTest, FrequencyChoiceRelabelsTheIncreaseAndShowsTheHintPerMonth)
{
    auto* frequency = get<QComboBox>("contributionFrequencyCombo");
    // Index 0 is Yearly and index 1 is Monthly, so one Down selects Monthly.
    ASSERT_EQ(frequency->count(), 2);
    EXPECT_EQ(frequency->itemText(1), u"Monthly"_s);
    // A contribution of 1000 makes the monthly hint amount small and easy to check.
    calculator().updateParam(ParamField::RecurringContribution, 1000.0);
    updates->clear();

    park();
    focus(frequency);
    QTest::keyClick(frequency, Qt::Key_Down);
    EXPECT_EQ(updates->count(), 1);
    EXPECT_EQ(params().contributionFrequency, Frequency::Monthly);
    EXPECT_EQ(text(*form, "contributionIncreaseLabel"), u"Monthly Contribution Increase"_s);
    // 0.04 × 1000 / 12.
    EXPECT_THAT(text(*form, "referenceValueLabel").toStdString(), ::testing::HasSubstr(">3,33"));

    // A change from code, not from the user, must still move the combo and relabel the increase
    // field.
    calculator().updateParam(ParamField::ContributionFrequency, Frequency::Yearly);
    EXPECT_EQ(frequency->currentText(), u"Yearly"_s);
    EXPECT_EQ(text(*form, "contributionIncreaseLabel"), u"Annual Contribution Increase"_s);
}

TEST_F(InputFormTest, TheWheelChangesAFrequencyOnlyOnceItHasTheFocus)
{
    auto* frequency = get<QComboBox>("contributionFrequencyCombo");
    park();
    // A delta of -120 is one notch downward, which moves the combo to the next item.
    const auto wheel = [frequency] {
        QWheelEvent event(QPointF(5, 5), frequency->mapToGlobal(QPointF(5, 5)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(frequency, &event);
    };
    // An unfocused combo ignores the wheel, so scrolling past it writes nothing and keeps index 0.
    wheel();
    EXPECT_EQ(updates->count(), 0);
    EXPECT_EQ(frequency->currentIndex(), 0);

    // Once focused, the same notch selects Monthly and commits once.
    focus(frequency);
    wheel();
    EXPECT_EQ(updates->count(), 1);
    EXPECT_EQ(params().contributionFrequency, Frequency::Monthly);
}

TEST_F(InputFormTest, TheHintIsAlwaysShownAZeroAmountToo)
{
    // Emptying the inflation rate commits 0, and the hint then shows a zero amount instead of
    // hiding. The hint uses the code "EUR" where the inputs use "€".
    enter(input("inflationRateInput"), u""_s);
    EXPECT_EQ(params().inflationRate, 0);
    QLabel* hint = get<QLabel>("referenceValueLabel");
    EXPECT_TRUE(hint->isVisible());
    EXPECT_THAT(hint->text().toStdString(), ::testing::HasSubstr(">0,00\u00A0EUR<"));
    // Also while validation reports problems.
    enter(input("inflationRateInput"), u"4"_s);
    enter(input("yearsInput"), u""_s);
    EXPECT_FALSE(calculator().errors().empty());
    EXPECT_THAT(hint->text().toStdString(), ::testing::HasSubstr(">480,00\u00A0EUR<"));
}

TEST_F(InputFormTest, ACurrencyChangeRedrawsEveryMoneyInput)
{
    // The override row and the withdrawal phase are created first, so their money inputs exist
    // when the currency changes.
    openAdvanced();
    click("addContributionOverrideHeaderButton");
    click("withdrawalPhaseSwitch");
    calculator().setCurrency(u"JPY"_s);
    // JPY amounts show no decimals.
    EXPECT_EQ(input("recurringContributionInput")->text(), u"12.000\u00A0¥"_s);
    EXPECT_EQ(input("initialDepositInput")->text(), u"0\u00A0¥"_s);
    EXPECT_EQ(input("contributionOverrideInput")->text(), u"12.000\u00A0¥"_s);
    EXPECT_EQ(input("withdrawalAmountInput")->text(), u"0\u00A0¥"_s);
    EXPECT_THAT(text(*form, "referenceValueLabel").toStdString(), ::testing::HasSubstr("JPY"));

    // Leaving a JPY field stores the whole number it shows.
    calculator().setCurrency(u"EUR"_s);
    calculator().updateParam(ParamField::InitialDeposit, 1234.56);
    calculator().setCurrency(u"JPY"_s);
    updates->clear();
    focus(input("initialDepositInput"));
    QTest::keyClick(input("initialDepositInput"), Qt::Key_Tab);
    EXPECT_EQ(updates->count(), 1);
    EXPECT_EQ(params().initialDeposit, 1235);
}

TEST_F(InputFormTest, ALanguageChangeRelabelsEverythingAndKeepsWhatIsBeingTyped)
{
    openAdvanced();
    click("withdrawalPhaseSwitch");
    // Zero years produces a validation message, so its translation can be checked below.
    calculator().updateParam(ParamField::Years, 0.0);
    NumericInput* deposit = input("initialDepositInput");
    // The typed text is not committed, so the language switch must neither drop it, move the focus
    // nor write it.
    typeOver(deposit, u"777"_s);
    updates->clear();

    locale->setLocale("de");

    EXPECT_EQ(deposit->text(), u"777"_s);
    EXPECT_TRUE(deposit->hasFocus());
    EXPECT_EQ(updates->count(), 0);
    EXPECT_EQ(text(*form, "initialDepositLabel"), u"Anfangsinvestition"_s);
    EXPECT_EQ(deposit->accessibleName(), u"Anfangsinvestition"_s);
    EXPECT_EQ(text(*form, "capitalCaptionLabel"), u"KAPITAL UND BEITRÄGE"_s);
    EXPECT_EQ(text(*form, "contributionIncreaseLabel"), u"Jährliche Beitragserhöhung"_s);
    EXPECT_EQ(get<QComboBox>("contributionFrequencyCombo")->itemText(1), u"Monatlich"_s);
    EXPECT_EQ(get<QComboBox>("withdrawalFrequencyCombo")->currentText(), u"Jährlich"_s);
    // The button reads "hide" because the advanced settings are open.
    EXPECT_EQ(text(*form, "advancedSettingsButton"), u"Erweitertes ausblenden"_s);
    // The title carries the word for the current contribution frequency.
    EXPECT_EQ(text(*form, "contributionOverridesTitleLabel"),
              u"Beitragsüberschreibungen (Jährlich)"_s);
    EXPECT_EQ(text(*form, "withdrawalStartYearLabel"), u"Startjahr"_s);
    EXPECT_EQ(text(*form, "simulationErrorLabel"),
              u"• Anzahl der Jahre muss zwischen 1 und 100 liegen"_s);
    // Money stays German, percentages follow the system.
    EXPECT_EQ(input("recurringContributionInput")->text(), u"12.000,00\u00A0€"_s);
    EXPECT_EQ(input("profitMarginInput")->text(), u"9 %"_s);

    // The text kept across the switch is committed by Tab as usual.
    QTest::keyClick(deposit, Qt::Key_Tab);
    EXPECT_EQ(params().initialDeposit, 777);
}

TEST_F(InputFormTest, ParametersFromOutsideRedrawEveryFieldAtOnce)
{
    openAdvanced();
    SimulationParams plan = defaultParams();
    plan.initialDeposit = 5000;
    plan.recurringContribution = 250;
    plan.contributionFrequency = Frequency::Monthly;
    plan.profitMargin = 0.07;
    plan.years = 30;
    plan.inflationRate = 0.025;
    // Entries are {year, value}, listed in the order their rows must appear.
    plan.contributionOverrides = {{3, 900.0}, {4, 100.0}};
    plan.inflationOverrides = {{2, 0.1}};
    // In display order: start year 20, stop year 40, monthly, amount 1500.
    plan.withdrawal = WithdrawalConfig{20, 40.0, Frequency::Monthly, 1500};
    park();
    // Replacing the whole plan from outside counts as one update.
    calculator().setParams(plan);
    EXPECT_EQ(updates->count(), 1);

    EXPECT_EQ(input("initialDepositInput")->text(), u"5.000,00\u00A0€"_s);
    EXPECT_EQ(input("recurringContributionInput")->text(), u"250,00\u00A0€"_s);
    EXPECT_EQ(get<QComboBox>("contributionFrequencyCombo")->currentText(), u"Monthly"_s);
    EXPECT_EQ(input("profitMarginInput")->text(), u"7 %"_s);
    // 0.025 appears as "2.5 %": percentages use a decimal point while money uses a comma.
    EXPECT_EQ(input("inflationRateInput")->text(), u"2.5 %"_s);
    EXPECT_EQ(input("yearsInput")->text(), u"30"_s);
    EXPECT_EQ(text(*form, "contributionOverridesTitleLabel"),
              u"Contribution Overrides (Monthly)"_s);
    const QList<QWidget*> contributions = rows("contributionOverrideRow");
    ASSERT_EQ(contributions.size(), 2);
    EXPECT_EQ(inRow<NumericInput>(contributions[1], "contributionOverrideYearInput")->text(),
              u"4"_s);
    EXPECT_EQ(inRow<NumericInput>(contributions[0], "contributionOverrideInput")->text(),
              u"900,00\u00A0€"_s);
    ASSERT_EQ(rows("inflationOverrideRow").size(), 1);
    EXPECT_EQ(input("inflationOverrideRateInput")->text(), u"10 %"_s);
    EXPECT_TRUE(get<QAbstractButton>("withdrawalPhaseSwitch")->isChecked());
    EXPECT_EQ(input("withdrawalStartYearInput")->text(), u"20"_s);
    EXPECT_EQ(input("withdrawalStopYearInput")->text(), u"40"_s);
    EXPECT_EQ(get<QComboBox>("withdrawalFrequencyCombo")->currentText(), u"Monthly"_s);
    EXPECT_EQ(input("withdrawalAmountInput")->text(), u"1.500,00\u00A0€"_s);
    // Showing them wrote nothing back.
    EXPECT_EQ(params(), plan);
}

TEST_F(InputFormTest, DamagedStoredValuesAreShownAsWellAsPossibleAndListed)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    openAdvanced();
    SimulationParams damaged = defaultParams();
    // Each field is damaged in a different way: NaN, infinities, negatives, fractional years,
    // unknown frequencies and missing values.
    damaged.initialDeposit = nan;
    damaged.recurringContribution = -300;
    damaged.contributionFrequency = Frequency::Unknown;
    damaged.profitMargin = infinity;
    damaged.years = 12.5;
    damaged.inflationRate = nan;
    damaged.contributionOverrides = {{nan, -5.0}, {2.5, std::nullopt}};
    damaged.inflationOverrides = {{-infinity, nan}};
    damaged.withdrawal = WithdrawalConfig{nan, infinity, Frequency::Unknown, -1};
    calculator().setParams(damaged);

    // NaN and infinity show empty text, -300 is shown as it is, and 12.5 years is rounded for
    // display to 13.
    EXPECT_EQ(input("initialDepositInput")->text(), QString());
    EXPECT_EQ(input("recurringContributionInput")->text(), u"-300,00\u00A0€"_s);
    // The unknown contribution frequency leaves the combo with no selection, while the unknown
    // withdrawal frequency is shown as Yearly.
    EXPECT_EQ(get<QComboBox>("contributionFrequencyCombo")->currentIndex(), -1);
    EXPECT_EQ(input("profitMarginInput")->text(), QString());
    EXPECT_EQ(input("yearsInput")->text(), u"13"_s);
    EXPECT_EQ(input("inflationRateInput")->text(), QString());
    // The damaged entries still get their rows, so they can be mended.
    EXPECT_EQ(rows("contributionOverrideRow").size(), 2);
    EXPECT_EQ(rows("inflationOverrideRow").size(), 1);
    EXPECT_EQ(input("withdrawalStartYearInput")->text(), QString());
    EXPECT_EQ(get<QComboBox>("withdrawalFrequencyCombo")->currentText(), u"Yearly"_s);

    const auto* errors = get<SimulationErrors>("simulationErrors");
    ASSERT_NE(errors, nullptr);
    EXPECT_TRUE(errors->isVisible());
    // Every message the calculator reports is listed, and no result is produced while there are
    // any.
    EXPECT_EQ(errors->errors().size(), static_cast<qsizetype>(calculator().errors().size()));
    EXPECT_TRUE(errors->errors().contains(u"Contribution frequency must be monthly or yearly"_s));
    EXPECT_TRUE(errors->errors().contains(u"Withdrawal frequency must be monthly or yearly"_s));
    EXPECT_TRUE(errors->errors().contains(u"Initial investment must be 0 or greater"_s));
    EXPECT_EQ(context->report().result(), nullptr);

    // Every field stays editable and mends its own value with one commit.
    enter(input("initialDepositInput"), u"100"_s);
    EXPECT_EQ(params().initialDeposit, 100);
    EXPECT_EQ(updates->count(), 1);
    park();
    // From index -1, one Down selects index 0, Yearly.
    focus(get<QComboBox>("contributionFrequencyCombo"));
    QTest::keyClick(get<QComboBox>("contributionFrequencyCombo"), Qt::Key_Down);
    EXPECT_EQ(params().contributionFrequency, Frequency::Yearly);
    EXPECT_EQ(updates->count(), 1);
}

TEST_F(InputFormTest, TheErrorListFollowsTheMessagesAndTakesNoSpaceWhileEmpty)
{
    auto* errors = get<SimulationErrors>("simulationErrors");
    ASSERT_NE(errors, nullptr);
    EXPECT_FALSE(errors->isVisible());
    // The form's height without messages is the baseline for both checks below.
    const int emptyHeight = form->sizeHint().height();

    SimulationParams invalid = defaultParams();
    // The three fields are invalid in field order; an inflation rate of 2 is 200 %.
    invalid.initialDeposit = -1;
    invalid.years = 0;
    invalid.inflationRate = 2;
    calculator().setParams(invalid);
    EXPECT_TRUE(errors->isVisible());
    QList<QLabel*> items = errors->findChildren<QLabel*>(u"simulationErrorLabel"_s);
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), u"• Initial investment must be 0 or greater"_s);
    EXPECT_EQ(items[1]->text(), u"• Years must be between 1 and 100"_s);
    EXPECT_EQ(items[2]->text(), u"• Inflation rate must be between 0% and 100%"_s);
    // Polled because the size hint grows only after the layout reacts.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->sizeHint().height() > emptyHeight; }));

    // items[1] is the same label as before, so the language change retranslates the labels in
    // place.
    locale->setLocale("ro");
    EXPECT_EQ(items[1]->text(), u"• Numărul de ani trebuie să fie între 1 și 100"_s);

    // Fixing the deposit leaves two messages.
    calculator().updateParam(ParamField::InitialDeposit, 0.0);
    EXPECT_EQ(errors->errors().size(), 2);
    locale->setLocale("en");
    calculator().resetParams();
    EXPECT_FALSE(errors->isVisible());
    // After a reset the list hides and the height returns exactly to the baseline, so the empty
    // list takes no space.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->sizeHint().height() == emptyHeight; }))
        << form->sizeHint().height() << " " << emptyHeight;
}

TEST_F(InputFormTest, ACommitRebuildsNothingWhenNoRowChanged)
{
    // Rows in both lists plus a withdrawal phase mean a needless rebuild would recreate many
    // widgets.
    SimulationParams plan = defaultParams();
    plan.years = 100;
    plan.contributionOverrides = {{5, 100.0}, {6, 200.0}};
    plan.inflationOverrides = {{7, 0.02}, {8, 0.03}};
    plan.withdrawal = WithdrawalConfig{50, std::nullopt, Frequency::Yearly, 1000};
    calculator().setParams(plan);
    openAdvanced();
    // Lets deferred work finish before the snapshot.
    QTest::qWait(0);

    // A QPointer turns null when its widget is deleted, so a rebuild is caught even if the widget
    // count came out equal.
    QList<QPointer<QWidget>> before;
    for (QWidget* widget : form->findChildren<QWidget*>())
        before.append(widget);
    NumericInput* margin = input("profitMarginInput");
    focus(margin);
    // Stepping up and then down commits twice without changing any row.
    QTest::keyClick(margin, Qt::Key_Up);
    QTest::keyClick(margin, Qt::Key_Down);
    enter(input("recurringContributionInput"), u"13000"_s);
    QTest::qWait(0);

    EXPECT_EQ(form->findChildren<QWidget*>().size(), before.size());
    for (const QPointer<QWidget>& widget : before)
        EXPECT_FALSE(widget.isNull());
}

TEST_F(InputFormTest, HeadingRowHasASlotForThePlanControls)
{
    QWidget* slot = form->planControlsSlot();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->objectName(), u"planControlsSlot"_s);
    ASSERT_NE(slot->layout(), nullptr);
    // The slot starts empty and hidden.
    EXPECT_EQ(slot->layout()->count(), 0);
    EXPECT_FALSE(slot->isVisible());

    // A fixed size keeps the slot's geometry predictable at each width.
    auto* controls = new QPushButton(u"Plan"_s, slot);
    controls->setFixedSize(200, 40);
    form->placePlanControls(controls);
    QWidget* title = get("simulationTitleLabel");
    // From 640 px the slot stands at the right end of the heading row.
    QWidget* heading = get("inputFormHeading");
    for (const int width : {640, 1280}) {
        SCOPED_TRACE(width);
        setWidth(width);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            // right() equals width - 1 when the slot is flush with the heading's right edge.
            return slot->isVisible() && slot->geometry().right() == heading->width() - 1;
        })) << slot->geometry().right()
            << " " << heading->width();
        EXPECT_EQ(slot->y(), title->y());
    }
    // Below 640 px it stands above the heading, with 2rem between them.
    setWidth(639);
    EXPECT_TRUE(QTest::qWaitFor([&] { return slot->geometry().bottom() < title->y(); }));
    // 32 px is the 2rem gap at 16 px per rem.
    EXPECT_EQ(title->y() - slot->geometry().bottom() - 1, 32);
    // Keyboard users reach the controls before the fields.
    QTest::qWait(0);
    focus(controls);
    QTest::keyClick(controls, Qt::Key_Tab);
    // Tab from the controls lands on the first input.
    EXPECT_EQ(QApplication::focusWidget(), input("initialDepositInput"));
}

} // namespace
} // namespace vantorel::test
