// A new user's first session through the whole window, with real preference and plan files:
// edit with the keyboard, add overrides and a withdrawal phase, read the results, export them,
// change language and currency, keep everything in a new plan, quit and start again.
#include "engine/Simulation.h"
#include "localisation/Formatting.h"
#include "localisation/LocaleStore.h"
#include "report/ResultFacts.h"
#include "report/ResultsColumns.h"
#include "report/ResultsCsv.h"
#include "state/CalculatorStore.h"
#include "state/PlansStore.h"
#include "support/ViewFixture.h"
#include "ui/controls/NumericInput.h"
#include "ui/plans/PlanListPopup.h"
#include "ui/plans/PlanSelect.h"
#include "ui/results/charts/BaseLineChart.h"
#include "ui/services/SaveFileDialog.h"
#include "ui/shell/App.h"
#include "ui/shell/LanguageSelect.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace vantorel::test {
namespace {

using namespace Qt::StringLiterals;

class RecordingSaveDialog final : public SaveFileDialog {
public:
    QString chooseSavePath(QWidget*, const QString&, const QString& suggestedName,
                           const QString&) override
    {
        suggested = suggestedName;
        return answer;
    }
    QString answer;
    QString suggested;
};

class EndToEndTest : public ViewFixture {
protected:
    void startApplication()
    {
        context->setSaveFileDialog(saveDialog);
        app = std::make_unique<App>(*context);
        app->resize(1280, 900);
        ASSERT_TRUE(showPage(*app));
        ASSERT_TRUE(QTest::qWaitFor([&] { return context->plans().initialized(); }, 20000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !context->plans().loading(); }, 20000));
    }

    // Quitting drops the window and every state object; starting again builds them anew over
    // the same preference and plan files.
    void quitAndStartAgain()
    {
        app.reset();
        context.reset();
        locale.reset();
        preferences.reset();
        preferences = std::make_unique<SettingsPreferenceStore>(preferencesPath());
        locale = std::make_unique<LocaleStore>(*preferences);
        context = std::make_unique<AppContext>(*preferences, *locale,
                                               PlanServices{clock, uuids, dataFolder()});
        startApplication();
    }

    QString preferencesPath() const
    {
        return QFileInfo(dataFolder()).dir().filePath(u"preferences.ini"_s);
    }

    template <typename T = QWidget>
    T* get(const char* name) const
    {
        T* widget = find<T>(*app, name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Types over a field's text and commits it with the key a user would press.
    void typeInto(const char* name, const QString& typed, Qt::Key commit = Qt::Key_Tab)
    {
        auto* field = get<NumericInput>(name);
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, commit);
    }

    void press(const char* name)
    {
        auto* button = get<QAbstractButton>(name);
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
    }

    void chooseInCombo(const char* name, int index)
    {
        auto* combo = get<QComboBox>(name);
        combo->setFocus(Qt::TabFocusReason);
        while (combo->currentIndex() < index)
            QTest::keyClick(combo, Qt::Key_Down);
        while (combo->currentIndex() > index)
            QTest::keyClick(combo, Qt::Key_Up);
    }

    bool idle() const { return !context->plans().loading() && !context->plans().saving(); }

    CalculatorStore& calculator() { return context->calculator(); }
    const SimulationResult& result() { return *calculator().results(); }

    RecordingSaveDialog saveDialog;
    std::unique_ptr<App> app;
};

TEST_F(EndToEndTest, ANewUsersFirstSessionIsThereAfterAStartAgain)
{
    // First start: the default plan is made and shown.
    startApplication();
    ASSERT_EQ(context->plans().sortedPlans().size(), 1);
    const InvestmentPlan firstPlan = context->plans().sortedPlans().front();
    EXPECT_TRUE(firstPlan.isDefault);
    EXPECT_EQ(context->plans().activePlanId(), firstPlan.id);

    // The parameters, with the keyboard alone.
    typeInto("initialDepositInput", u"5000"_s);
    chooseInCombo("contributionFrequencyCombo", 1);
    typeInto("recurringContributionInput", u"800"_s);
    typeInto("profitMarginInput", u"7,5"_s, Qt::Key_Return);
    typeInto("yearsInput", u"30"_s);
    SimulationParams expected = defaultParams();
    expected.initialDeposit = 5000;
    expected.contributionFrequency = Frequency::Monthly;
    expected.recurringContribution = 800;
    expected.profitMargin = 0.075;
    expected.years = 30;
    EXPECT_EQ(calculator().params(), expected);

    // The advanced block: an override of each kind and a withdrawal phase.
    press("advancedSettingsButton");
    press("addContributionOverrideHeaderButton");
    typeInto("contributionOverrideYearInput", u"3"_s);
    press("addInflationOverrideHeaderButton");
    typeInto("inflationOverrideYearInput", u"2"_s);
    typeInto("inflationOverrideRateInput", u"6"_s);
    press("withdrawalPhaseSwitch");
    typeInto("withdrawalStartYearInput", u"20"_s);
    typeInto("withdrawalAmountInput", u"2000"_s);
    chooseInCombo("withdrawalFrequencyCombo", 1);
    expected.contributionOverrides = {{3, 800.0}};
    expected.inflationOverrides = {{2, 0.06}};
    expected.withdrawal = WithdrawalConfig{20, std::nullopt, Frequency::Monthly, 2000};
    ASSERT_EQ(calculator().params(), expected);
    ASSERT_TRUE(calculator().results().has_value());

    // Every view shows what the engine computes for these parameters.
    const SimulationResult engine = simulate(expected);
    EXPECT_EQ(result(), engine);
    EXPECT_EQ(text(*app, "portfolioValueValueLabel"),
              formatCompactCurrency(engine.summary.finalTotal, u"EUR"));
    EXPECT_EQ(text(*app, "totalWithdrawnValueLabel"),
              formatCompactCurrency(engine.summary.totalWithdrawn, u"EUR"));
    EXPECT_EQ(text(*app, "simulationPeriodValueLabel"), simulationPeriodLabel(engine, "en"));
    const auto& chart = get<BaseLineChart>("growthBaseLineChart")->config();
    ASSERT_TRUE(chart.has_value());
    EXPECT_EQ(chart->xLabels.size(), static_cast<qsizetype>(engine.yearlyResults.size()));
    EXPECT_EQ(chart->datasets.size(), 3u);
    EXPECT_EQ(get<QTableView>("resultsTableGrid")->model()->rowCount(),
              static_cast<int>(engine.yearlyResults.size()));

    // The export writes exactly the bytes of the engine's rows, under the proposed name.
    saveDialog.answer = QFileInfo(dataFolder()).dir().filePath(u"export.csv"_s);
    press("exportCsvButton");
    QFile exported(saveDialog.answer);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    EXPECT_EQ(exported.readAll(),
              exportResultsCsv(engine, contributionHeader(engine, "en"), true, "en"));
    EXPECT_TRUE(saveDialog.suggested.startsWith(u"vantorel-simulation-"_s));

    // Language and currency from the header.
    chooseInCombo("languageSelect", 2);
    chooseInCombo("currencySelect", 2);
    EXPECT_EQ(locale->currentLocale(), "de");
    EXPECT_EQ(calculator().currency(), u"USD"_s);
    EXPECT_EQ(text(*app, "simulationTitleLabel"),
              QString::fromStdString(translate("de", "simulation.title")));
    EXPECT_EQ(text(*app, "portfolioValueValueLabel"),
              formatCompactCurrency(engine.summary.finalTotal, u"USD"));
    EXPECT_EQ(calculator().params(), expected);

    // Save into the plan, then keep it all in a new plan of its own.
    auto* save = find<QAbstractButton>(*get("planSaveSplitButton"), "actionPushButton");
    ASSERT_NE(save, nullptr);
    save->setFocus(Qt::TabFocusReason);
    QTest::keyClick(save, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return idle(); }, 20000));
    auto* select = get<PlanSelect>("planSelectCombo");
    select->setFocus(Qt::TabFocusReason);
    QTest::keyClick(select, Qt::Key_Down);
    ASSERT_TRUE(select->isPopupOpen());
    auto* add = select->popup()->findChild<QPushButton*>(u"addPlanButton"_s);
    ASSERT_NE(add, nullptr);
    add->setFocus(Qt::TabFocusReason);
    QTest::keyClick(add, Qt::Key_Return);
    auto* name = get<QLineEdit>("newPlanNameInput");
    QTest::keyClicks(name, u"  Ruhestand 2045 "_s);
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return idle() && context->plans().sortedPlans().size() == 2; }, 20000));
    const std::optional<InvestmentPlan> created = context->plans().activePlan();
    ASSERT_TRUE(created.has_value());
    EXPECT_EQ(created->name, u"Ruhestand 2045"_s);
    EXPECT_EQ(calculator().params(), expected);

    // Quit and start again: the new plan, its values, the language and the currency are back.
    const QString createdId = created->id;
    quitAndStartAgain();
    EXPECT_EQ(context->plans().activePlanId(), createdId);
    EXPECT_EQ(calculator().params(), expected);
    EXPECT_EQ(calculator().currency(), u"USD"_s);
    EXPECT_EQ(locale->currentLocale(), "de");
    EXPECT_EQ(get<NumericInput>("yearsInput")->text(), u"30"_s);
    EXPECT_EQ(text(*app, "simulationTitleLabel"),
              QString::fromStdString(translate("de", "simulation.title")));
    EXPECT_EQ(get<QTableView>("resultsTableGrid")->model()->rowCount(),
              static_cast<int>(engine.yearlyResults.size()));
}

} // namespace
} // namespace vantorel::test
