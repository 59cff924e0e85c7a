// New users' sessions through the whole window, with real preference and plan files: edit with
// the keyboard, add overrides and a withdrawal phase, read the results, export them, change
// language and currency, keep everything in a new plan, quit and start again; and the same
// with costs, the range of outcomes, a comparison and plan files all in use at once.
#include "engine/OutcomeRange.h"
#include "engine/Simulation.h"
#include "localisation/Formatting.h"
#include "localisation/LocaleStore.h"
#include "report/ResultFacts.h"
#include "report/ResultsColumns.h"
#include "report/ResultsCsv.h"
#include "state/CalculatorStore.h"
#include "state/ComparisonStore.h"
#include "state/PlanFile.h"
#include "state/PlansStore.h"
#include "state/RangeStore.h"
#include "support/FakeFileDialogs.h"
#include "support/ViewFixture.h"
#include "ui/controls/NumericInput.h"
#include "ui/plans/InvestmentPlanControls.h"
#include "ui/plans/PlanFileActions.h"
#include "ui/plans/PlanImportDialog.h"
#include "ui/plans/PlanListPopup.h"
#include "ui/plans/PlanSelect.h"
#include "ui/results/charts/BaseLineChart.h"
#include "ui/results/compare/CompareButton.h"
#include "ui/results/compare/ComparePopup.h"
#include "ui/services/SaveFileDialog.h"
#include "ui/shell/App.h"
#include "ui/shell/LanguageSelect.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <cmath>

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
        context->setOpenFileDialog(openDialog);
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

    // Saves the form into the active plan with the Save button, from the keyboard.
    void saveActivePlan()
    {
        auto* save = find<QAbstractButton>(*get("planSaveSplitButton"), "actionPushButton");
        ASSERT_NE(save, nullptr);
        save->setFocus(Qt::TabFocusReason);
        QTest::keyClick(save, Qt::Key_Space);
        ASSERT_TRUE(QTest::qWaitFor([&] { return idle(); }, 20000));
    }

    // Keeps the form in a new plan of that name, through the plan list's "add" button.
    void saveAsNewPlan(const QString& planName)
    {
        auto* select = get<PlanSelect>("planSelectCombo");
        select->setFocus(Qt::TabFocusReason);
        QTest::keyClick(select, Qt::Key_Down);
        ASSERT_TRUE(select->isPopupOpen());
        auto* add = select->popup()->findChild<QPushButton*>(u"addPlanButton"_s);
        ASSERT_NE(add, nullptr);
        add->setFocus(Qt::TabFocusReason);
        QTest::keyClick(add, Qt::Key_Return);
        auto* name = get<QLineEdit>("newPlanNameInput");
        QTest::keyClicks(name, planName);
        const auto count = context->plans().sortedPlans().size();
        QTest::keyClick(name, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return idle() && context->plans().sortedPlans().size() == count + 1; }, 20000));
    }

    // A menu item of the Save button, as its shortcut would trigger it; its dialog comes once
    // the event loop turns.
    void trigger(const char* name)
    {
        auto* action = app->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        ASSERT_TRUE(action->isEnabled()) << name;
        action->trigger();
    }

    // Ticks the saved plan of that name in the Compare list, with the keyboard.
    void compareWith(const QString& planName)
    {
        auto* button = get<CompareButton>("comparePlansButton");
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
        ASSERT_TRUE(QTest::qWaitFor([&] { return button->popup()->isVisible(); }));
        auto* list = button->popup()->findChild<QListWidget*>();
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->hasFocus(); }));
        const auto onPlan = [&] {
            return list->currentItem() &&
                   list->currentItem()->text().section(u'\n', 0, 0) == planName;
        };
        for (int step = 0; step < list->count() && !onPlan(); ++step)
            QTest::keyClick(list, Qt::Key_Down);
        ASSERT_TRUE(onPlan()) << planName.toStdString();
        QTest::keyClick(list, Qt::Key_Space);
        ASSERT_EQ(list->currentItem()->checkState(), Qt::Checked);
        QTest::keyClick(list, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !button->popup()->isVisible(); }));
    }

    std::optional<InvestmentPlan> planNamed(const QString& name) const
    {
        for (const InvestmentPlan& plan : context->plans().plans()) {
            if (plan.name == name)
                return plan;
        }
        return std::nullopt;
    }

    // The range drawn for the form's parameters, once its paths have run.
    bool rangeReady() const
    {
        const RangeStore& range = context->range();
        return range.active() && range.current() && !range.stale();
    }

    // The growth chart's median line, as drawn.
    std::vector<double> drawnMedian()
    {
        const auto& chart = get<BaseLineChart>("growthBaseLineChart")->config();
        const QString label = QString::fromStdString(translate("en", "range.legendMedian"));
        for (const ChartDataset& dataset : chart->datasets) {
            if (dataset.label == label)
                return dataset.data;
        }
        return {};
    }

    // The comparison table's text at a row and column.
    QString comparisonCell(int row, int column)
    {
        auto* table = get<QTableWidget>("planComparisonTableWidget");
        QTableWidgetItem* item = table ? table->item(row, column) : nullptr;
        return item ? item->text() : QString();
    }

    CalculatorStore& calculator() { return context->calculator(); }
    const SimulationResult& result() { return *calculator().results(); }

    RecordingSaveDialog saveDialog;
    FakeOpenFileDialog openDialog;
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
    saveActivePlan();
    saveAsNewPlan(u"  Ruhestand 2045 "_s);
    ASSERT_EQ(context->plans().sortedPlans().size(), 2);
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

// The figures the comparison table writes for a final value and its difference, from the
// engine: the difference is that of the figures as written.
QString finalValue(const SimulationParams& params)
{
    return formatCurrency(simulate(params).summary.finalTotal, u"EUR");
}

QString finalValueDifference(const SimulationParams& current, const SimulationParams& compared)
{
    const auto cents = [](const SimulationParams& params) {
        return std::round(simulate(params).summary.finalTotal * 100);
    };
    const double delta = (cents(compared) - cents(current)) / 100 + 0.0;
    return (delta > 0 ? u"+"_s : QString()) + formatCurrency(delta, u"EUR");
}

TEST_F(EndToEndTest, CostsTheRangeAComparisonAndPlanFilesAreAllBackAfterAStartAgain)
{
    startApplication();
    const QString firstName = context->plans().sortedPlans().front().name;

    // Costs and a one-off deposit, with a withdrawal phase to tax, from the keyboard.
    typeInto("yearsInput", u"30"_s);
    press("advancedSettingsButton");
    typeInto("annualFeeInput", u"0,5"_s);
    press("addOneOffButton");
    typeInto("oneOffYearInput", u"5"_s);
    typeInto("oneOffAmountInput", u"20000"_s);
    press("withdrawalPhaseSwitch");
    typeInto("withdrawalStartYearInput", u"20"_s);
    typeInto("withdrawalAmountInput", u"30000"_s);
    chooseInCombo("taxModeCombo", 1);
    typeInto("taxRateInput", u"10"_s);
    const SimulationParams first = calculator().params();
    EXPECT_EQ(first.annualFee, 0.005);
    EXPECT_EQ(first.oneOffs, (std::vector<OneOff>{{5, 20000}}));
    EXPECT_EQ(first.taxMode, TaxMode::OnWithdrawal);
    EXPECT_EQ(first.taxRate, 0.1);
    ASSERT_TRUE(first.withdrawal.has_value());
    EXPECT_EQ(result(), simulate(first));

    // The range: its median, as drawn, is the engine's for the same seed.
    press("showRangeToggleSwitch");
    EXPECT_TRUE(calculator().params().showRange);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rangeReady(); }, 120000));
    const OutcomeRange range =
        simulateRange(calculator().params(), rangeSettingsFor(calculator().params()));
    const std::vector<double> median = drawnMedian();
    ASSERT_EQ(median.size(), range.years.size());
    for (std::size_t year = 0; year < median.size(); ++year)
        EXPECT_EQ(median[year], range.years[year].value.p50) << "year " << year + 1;
    saveActivePlan();
    const SimulationParams kept = calculator().params();

    // A second plan with a higher contribution, compared with the first.
    saveAsNewPlan(u"Higher"_s);
    // Return commits: the name dialog took the window's focus with it.
    typeInto("recurringContributionInput", u"20000"_s, Qt::Key_Return);
    saveActivePlan();
    const SimulationParams higher = calculator().params();
    ASSERT_EQ(higher.recurringContribution, 20000);
    compareWith(firstName);
    ASSERT_TRUE(QTest::qWaitFor([&] { return get("planComparison")->isVisible(); }));
    EXPECT_EQ(comparisonCell(0, 1), finalValue(higher));
    EXPECT_EQ(comparisonCell(0, 2), finalValue(kept));
    EXPECT_EQ(comparisonCell(0, 3), finalValueDifference(higher, kept));
    // With the range shown, both plans' 10th percentiles, drawn with the same seed.
    SimulationParams keptDrawn = kept;
    keptDrawn.seed = higher.seed;
    const QString keptP10 = formatCurrency(
        simulateRange(keptDrawn, rangeSettingsFor(keptDrawn)).years.back().value.p10, u"EUR");
    const QString higherP10 = formatCurrency(
        simulateRange(higher, rangeSettingsFor(higher)).years.back().value.p10, u"EUR");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return comparisonCell(6, 1) == higherP10 && comparisonCell(6, 2) == keptP10; },
        120000))
        << comparisonCell(6, 1).toStdString() << " / " << comparisonCell(6, 2).toStdString();

    // The report and the plans file.
    const QDir folder = QFileInfo(dataFolder()).dir();
    saveDialog.answer = folder.filePath(u"report.pdf"_s);
    press("exportReportButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(saveDialog.answer).size() > 0; }));
    QFile report(saveDialog.answer);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_TRUE(report.readAll().startsWith("%PDF"));
    const QString plansFile = folder.filePath(u"plans.json"_s);
    saveDialog.answer = plansFile;
    trigger("exportAllPlansAction");
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(plansFile).size() > 0; }));
    ASSERT_EQ(readPlanFile(plansFile).plans.size(), 2);

    // The second plan goes, and comes back from the file as a new plan.
    trigger("deletePlanAction");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return idle() && context->plans().plans().size() == 1; }, 20000));
    EXPECT_EQ(calculator().params(), kept);
    openDialog.answer = plansFile;
    trigger("importPlansAction");
    PlanFileActions* files = get<InvestmentPlanControls>("investmentPlanControls")->fileActions();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return files->importDialog() && files->importDialog()->isOpen(); }));
    PlanImportDialog* preview = files->importDialog();
    ASSERT_EQ(preview->rowCount(), 2);
    for (int row = 0; row < preview->rowCount(); ++row) {
        auto* check = get<QCheckBox>(("planImportCheck" + std::to_string(row)).c_str());
        if (check->accessibleName() != u"Higher"_s)
            check->setChecked(false);
    }
    press("planImportConfirmButton");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return idle() && context->plans().plans().size() == 2; }, 20000));
    const std::optional<InvestmentPlan> imported = planNamed(u"Higher"_s);
    ASSERT_TRUE(imported.has_value());
    EXPECT_EQ(imported->params, higher);
    compareWith(u"Higher"_s);
    EXPECT_EQ(comparisonCell(0, 1), finalValue(kept));
    EXPECT_EQ(comparisonCell(0, 2), finalValue(higher));
    EXPECT_EQ(comparisonCell(0, 3), finalValueDifference(kept, higher));

    // Quit and start again: the plan with its costs, the range and the comparison are back.
    quitAndStartAgain();
    EXPECT_EQ(calculator().params(), kept);
    press("advancedSettingsButton");
    auto* fee = get<NumericInput>("annualFeeInput");
    ASSERT_NE(fee, nullptr);
    EXPECT_EQ(fee->text(), u"0.5 %"_s);
    EXPECT_TRUE(context->comparison().chosenIds().contains(imported->id));
    ASSERT_TRUE(QTest::qWaitFor([&] { return get("planComparison")->isVisible(); }));
    EXPECT_EQ(comparisonCell(0, 3), finalValueDifference(kept, higher));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rangeReady(); }, 120000));
    EXPECT_EQ(drawnMedian(), median);
}

} // namespace
} // namespace vantorel::test
