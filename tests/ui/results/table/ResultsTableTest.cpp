/*
 * Exercises ResultsTable as a standalone widget wired to in-memory stores. Preferences feed the
 * locale and calculator stores, and the report store turns calculator parameters into a result. A
 * fixed clock and a fake save dialog make every export repeatable. Each test changes parameters,
 * locale or viewport width through those stores, then reads back the model's headings and cell
 * texts, the real-value switch, the export buttons, the saved CSV or PDF and any failure dialog. A
 * QAbstractItemModelTester fails a test at once on any inconsistent model change. The PDF checks
 * run pdftotext and are skipped when it is missing.
 */
#include "ui/results/table/ResultsTable.h"

#include "localisation/Formatting.h"
#include "localisation/LocaleStore.h"
#include "report/ReportStore.h"
#include "report/ResultsColumns.h"
#include "report/ResultsCsv.h"
#include "state/CalculatorStore.h"
#include "state/RangeStore.h"
#include "support/MemoryPreferenceStore.h"
#include "support/QtPrinters.h"
#include "ui/controls/ModalDialog.h"
#include "ui/controls/ToggleSwitch.h"
#include "ui/results/table/ResultsHeaderView.h"
#include "ui/results/table/ResultsTableGrid.h"
#include "ui/results/table/ResultsTestSupport.h"
#include "ui/services/ViewportFlags.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QVBoxLayout>

#include <gmock/gmock.h>

#include <functional>
#include <memory>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace vantorel::test {
namespace {

using testing::HasSubstr;

class ResultsTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every export is written into this temporary folder, which savedFiles() then lists.
        ASSERT_TRUE(folder.isValid());
        // The viewport flags are set before the table is built, because the export buttons pick
        // text or icon from this width, not from the window width.
        viewport.setWidth(1280);
        window.resize(1280, 800);
        auto* layout = new QVBoxLayout(&window);
        // As on the page, which scrolls, the window may be shorter than its content.
        layout->setSizeConstraint(QLayout::SetNoConstraint);
        // No range store is given as the fourth argument, so reports from this table never draw a
        // range. ExportedReportDrawsTheRangeOnlyWhileItsFiguresAreCurrent builds a table with one.
        table = new ResultsTable(report, calculator, nullptr, nullptr, locale, viewport, clock,
                                 dialog, &window);
        layout->addWidget(table);
        layout->addStretch(1);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The grid is only reachable by its object name, so every test here depends on that name.
        grid = table->findChild<ResultsTableGrid*>(QStringLiteral("resultsTableGrid"));
        ASSERT_NE(grid, nullptr);
        // Every change the table makes to its model is checked for consistency.
        tester = std::make_unique<QAbstractItemModelTester>(
            &grid->resultsModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    template <typename Widget>
    Widget* child(const char* name) const
    {
        return table->findChild<Widget*>(QString::fromLatin1(name));
    }

    QStringList headers() const
    {
        QStringList texts;
        const ResultsTableModel& model = grid->resultsModel();
        for (int column = 0; column < model.columnCount(); ++column)
            texts << model.headerData(column, Qt::Horizontal).toString();
        return texts;
    }

    QStringList rowTexts(int row) const
    {
        QStringList texts;
        const ResultsTableModel& model = grid->resultsModel();
        for (int column = 0; column < model.columnCount(); ++column)
            texts << model.index(row, column).data().toString();
        return texts;
    }

    bool twoHeaderRows() const
    {
        // The cast relies on the grid's header being a ResultsHeaderView.
        return static_cast<ResultsHeaderView*>(grid->horizontalHeader())->twoRows();
    }

    void clickSwitch()
    {
        auto* toggle = child<ToggleSwitch>("showRealValueSwitch");
        QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->rect().center());
    }

    void exportByClick(const char* button = "exportCsvButton")
    {
        auto* pressed = child<QPushButton>(button);
        QTest::mouseClick(pressed, Qt::LeftButton, {}, pressed->rect().center());
    }

    // QDir::Files lists plain files only, so the taken.csv folder made by
    // FailedSaveGivesTheReasonInTheUiLanguage is not counted.
    QStringList savedFiles() const { return QDir(folder.path()).entryList(QDir::Files); }

    // The members are declared in dependency order: locale and calculator read preferences, and
    // report reads both. In-order construction therefore builds preferences first and destroys it
    // last.
    MemoryPreferenceStore preferences;
    LocaleStore locale{preferences};
    CalculatorStore calculator{preferences};
    ReportStore report{calculator, locale};
    ViewportFlags viewport;
    // 00:30 on 15 March 2025, two hours ahead of UTC.
    FixedClock clock{QDateTime(QDate(2025, 3, 15), QTime(0, 30), QTimeZone(2 * 3600))};
    // The fake records each call's count, proposed name, title, filter and parent, and returns
    // answer as the chosen path. An empty answer acts as a cancel.
    FakeSaveFileDialog dialog;
    QTemporaryDir folder;
    QWidget window;
    ResultsTable* table = nullptr;
    ResultsTableGrid* grid = nullptr;
    // Being the last member, the tester is destroyed before the window and the table's model it
    // watches.
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(ResultsTableTest, WorkedExample)
{
    EXPECT_TRUE(table->isVisible());
    EXPECT_EQ(child<QLabel>("resultsTableTitleLabel")->text(), u"Yearly Results"_qs);
    EXPECT_EQ(headers(),
              (QStringList{u"Year"_qs, u"Contribution Applied"_qs, u"Total Invested"_qs,
                           u"Annual Profit"_qs, u"Total Profit"_qs, u"Portfolio Value"_qs,
                           u"Monthly Profit"_qs, u"Inflation Rate"_qs, u"Real Value"_qs,
                           u"Monthly Real Profit"_qs}));
    // The default parameters give 25 rows and 10 columns: 7 plain, then the 3 real-value columns,
    // because inflation is on.
    EXPECT_EQ(grid->resultsModel().rowCount(), 25);
    // Numbers use dot thousands and comma decimals even with English headings, and the percent
    // sign follows a no-break space.
    EXPECT_EQ(rowTexts(0), (QStringList{u"1"_qs, u"12.000,00"_qs, u"12.000,00"_qs, u"528,37"_qs,
                                        u"528,37"_qs, u"12.528,37"_qs, u"44,03"_qs,
                                        u"4,00\u00A0%"_qs, u"12.046,51"_qs, u"42,34"_qs}));
    // Showing real values puts the grouped real-value headings on a second header row.
    EXPECT_TRUE(twoHeaderRows());
    auto* toggle = child<ToggleSwitch>("showRealValueSwitch");
    EXPECT_TRUE(toggle->isVisible());
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_EQ(toggle->text(), u"Show Real Value"_qs);
    EXPECT_EQ(child<QPushButton>("exportCsvButton")->text(), u"Export CSV"_qs);
}

TEST_F(ResultsTableTest, ColumnsFollowTheResult)
{
    struct Case {
        const char* name;
        std::function<void(SimulationParams&)> change;
        int columns;
        bool withdrawalColumn;
        bool switchShown;
    };
    // Columns are 7 plain, plus 1 for withdrawals, plus 3 for real values. A withdrawal of zero
    // adds no column, and an inflation override alone is enough to bring in the real-value columns
    // and the switch.
    const Case cases[] = {
        {"no inflation", [](SimulationParams& p) { p.inflationRate = 0; }, 7, false, false},
        {"no inflation, withdrawals",
         [](SimulationParams& p) {
             p.inflationRate = 0;
             p.withdrawal = WithdrawalConfig{25, std::nullopt, Frequency::Yearly, 1000};
         },
         8, true, false},
        {"withdrawal of nothing",
         [](SimulationParams& p) {
             p.withdrawal = WithdrawalConfig{25, std::nullopt, Frequency::Yearly, 0};
         },
         10, false, true},
        {"override inflation only",
         [](SimulationParams& p) {
             p.inflationRate = 0;
             p.inflationOverrides = {{3, 0.03}};
         },
         10, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulationParams params = defaultParams();
        c.change(params);
        // The checks follow setParams directly, so the table must be rebuilt before setParams
        // returns.
        calculator.setParams(params);
        EXPECT_EQ(headers().size(), c.columns);
        EXPECT_EQ(headers().contains(u"Withdrawal Applied"_qs), c.withdrawalColumn);
        EXPECT_EQ(child<ToggleSwitch>("showRealValueSwitch")->isVisible(), c.switchShown);
        // The two-row heading follows the switch's visibility: it appears only with the real-value
        // columns.
        EXPECT_EQ(twoHeaderRows(), c.switchShown);
    }
}

TEST_F(ResultsTableTest, CostColumnsStandAfterTheMonthlyProfitWhileEachIsInUse)
{
    const QStringList plain{u"Year"_qs,          u"Contribution Applied"_qs, u"Total Invested"_qs,
                            u"Annual Profit"_qs, u"Total Profit"_qs,         u"Portfolio Value"_qs,
                            u"Monthly Profit"_qs};
    const QStringList real{u"Inflation Rate"_qs, u"Real Value"_qs, u"Monthly Real Profit"_qs};
    struct Case {
        const char* name;
        std::function<void(SimulationParams&)> change;
        QStringList costs;
    };
    // Cost columns come in the order One-off, Fees, Tax, between the plain block and the
    // real-value block, each only while its parameter is in use.
    const Case cases[] = {
        {"none", [](SimulationParams&) {}, {}},
        {"fee", [](SimulationParams& p) { p.annualFee = 0.01; }, {u"Fees"_qs}},
        // A tax mode brings its column also in years without tax.
        {"tax on withdrawal, nothing withdrawn",
         [](SimulationParams& p) {
             p.taxMode = TaxMode::OnWithdrawal;
             p.taxRate = 0.25;
         },
         {u"Tax"_qs}},
        {"a deposit",
         [](SimulationParams& p) {
             p.oneOffs = {{2, 5000}};
         },
         {u"One-off"_qs}},
        {"all three",
         [](SimulationParams& p) {
             p.annualFee = 0.01;
             p.taxMode = TaxMode::Yearly;
             p.taxRate = 0.25;
             // Both deposits of year 2, 5000 and 700, add up to the single cell 5.700,00 in row 1.
             p.oneOffs = {{2, 5000}, {2, 700}};
         },
         {u"One-off"_qs, u"Fees"_qs, u"Tax"_qs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulationParams params = defaultParams();
        c.change(params);
        calculator.setParams(params);
        EXPECT_EQ(headers(), plain + c.costs + real);
    }
    // Both deposits of year 2 in its row; the fee and the tax of each year beside them.
    const QStringList second = rowTexts(1);
    // The fee and tax cells are found by offset from One-off, which relies on the fixed cost
    // order.
    const int oneOff = static_cast<int>(headers().indexOf(u"One-off"_qs));
    EXPECT_EQ(second.at(oneOff), u"5.700,00"_qs);
    EXPECT_EQ(rowTexts(0).at(oneOff), u"0,00"_qs);
    const YearlyResult& row = report.result()->yearlyResults[1];
    EXPECT_GT(row.feesPaid, 0);
    EXPECT_GT(row.taxPaid, 0);
    // Fee and tax cells must match formatNumber on the result's own figures, so the table adds no
    // rounding of its own.
    EXPECT_EQ(second.at(oneOff + 1), formatNumber(row.feesPaid));
    EXPECT_EQ(second.at(oneOff + 2), formatNumber(row.taxPaid));
}

TEST_F(ResultsTableTest, SwitchRemovesOnlyTheRealValuesAndIsKeptWhileInflationIsAway)
{
    // Turning the switch off drops Real Value and Monthly Real Profit. That leaves 8 columns,
    // Inflation Rate last, and a one-row heading.
    clickSwitch();
    EXPECT_FALSE(table->showRealValue());
    EXPECT_FALSE(child<ToggleSwitch>("showRealValueSwitch")->isChecked());
    EXPECT_EQ(headers().size(), 8);
    EXPECT_EQ(headers().last(), u"Inflation Rate"_qs);
    EXPECT_FALSE(twoHeaderRows());

    // With zero inflation the switch is hidden. When inflation returns the switch comes back still
    // off, so the choice survives the gap.
    calculator.updateParam(ParamField::InflationRate, 0.0);
    EXPECT_FALSE(child<ToggleSwitch>("showRealValueSwitch")->isVisible());
    calculator.updateParam(ParamField::InflationRate, 0.02);
    EXPECT_TRUE(child<ToggleSwitch>("showRealValueSwitch")->isVisible());
    EXPECT_FALSE(child<ToggleSwitch>("showRealValueSwitch")->isChecked());
    EXPECT_EQ(headers().size(), 8);

    // Turning the switch back on restores all 10 columns and the two-row heading.
    clickSwitch();
    EXPECT_TRUE(table->showRealValue());
    EXPECT_EQ(headers().size(), 10);
    EXPECT_TRUE(twoHeaderRows());
}

TEST_F(ResultsTableTest, LanguageChangesHeadingsButNotNumbersAndCurrencyChangesNothing)
{
    SimulationParams params = defaultParams();
    // 1000 a month sums to 12.000,00 in the first row, and the heading gains its year-total
    // suffix.
    params.contributionFrequency = Frequency::Monthly;
    params.recurringContribution = 1000;
    calculator.setParams(params);
    EXPECT_EQ(headers().at(1), u"Contribution Applied (Year Total)"_qs);
    const QStringList firstRow = rowTexts(0);
    EXPECT_EQ(firstRow.at(1), u"12.000,00"_qs);

    locale.setLocale("de");
    EXPECT_EQ(headers().at(0), u"Jahr"_qs);
    EXPECT_EQ(headers().at(1), u"Beitrag angewendet (Jahressumme)"_qs);
    EXPECT_EQ(child<QLabel>("resultsTableTitleLabel")->text(), u"Jahresergebnisse"_qs);
    EXPECT_EQ(child<QPushButton>("exportCsvButton")->text(), u"CSV exportieren"_qs);
    // Group headings come from the model through GroupHeaderRole and are translated along with the
    // others.
    EXPECT_EQ(grid->resultsModel()
                  .headerData(9, Qt::Horizontal, ResultsTableModel::GroupHeaderRole)
                  .toString(),
              u"Heutige Kaufkraft"_qs);
    EXPECT_EQ(rowTexts(0), firstRow);

    const QStringList germanHeaders = headers();
    // Changing the currency alters neither headings nor cell texts, so the cells carry no currency
    // symbol.
    calculator.setCurrency(u"JPY"_qs);
    EXPECT_EQ(headers(), germanHeaders);
    EXPECT_EQ(rowTexts(0), firstRow);
}

TEST_F(ResultsTableTest, ExportSavesTheFileUnderTheProposedName)
{
    // The fake dialog returns this path as the user's choice.
    dialog.answer = folder.filePath(QStringLiteral("chosen.csv"));
    exportByClick();

    EXPECT_EQ(dialog.calls, 1);
    // The UTC date, not the local one.
    EXPECT_EQ(dialog.askedName, u"vantorel-simulation-2025-03-14.csv"_qs);
    EXPECT_EQ(dialog.askedTitle, u"Export CSV"_qs);
    EXPECT_THAT(dialog.askedFilter.toStdString(), HasSubstr("*.csv"));
    EXPECT_EQ(dialog.askedParent, &window);
    QFile saved(dialog.answer);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // The byte count pins the whole file. The second check compares it with exportResultsCsv using
    // real values on and English, which must be what the table passes.
    EXPECT_EQ(bytes.size(), 2289);
    EXPECT_EQ(bytes, exportResultsCsv(*report.result(), u"Contribution Applied"_qs, true, "en"));
    // A successful save opens no ModalDialog.
    EXPECT_EQ(window.findChild<ModalDialog*>(), nullptr);
}

TEST_F(ResultsTableTest, ExportKeepsTheInflationColumnsWhateverTheSwitchAndFollowsTheLanguage)
{
    // The switch is off and the language is Romanian, yet the CSV header still has 10 commas, so
    // the switch removes no CSV column.
    clickSwitch();
    locale.setLocale("ro");
    dialog.answer = folder.filePath(QStringLiteral("ro.csv"));
    exportByClick();
    EXPECT_EQ(dialog.askedName, u"simulare-vantorel-2025-03-14.csv"_qs);
    EXPECT_EQ(dialog.askedTitle, u"Export\u0103 CSV"_qs);
    QFile saved(dialog.answer);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray header = saved.readLine();
    // The heading is compared as raw UTF-8 bytes, so the CSV must be written in UTF-8.
    EXPECT_TRUE(header.startsWith("An,Contribu\xC8\x9Bie aplicat\xC4\x83,"));
    EXPECT_EQ(header.count(','), 10);
}

// The text of a PDF file as pdftotext reads it, all whitespace as single spaces.
QString pdfText(const QString& path)
{
    QProcess process;
    process.start(u"pdftotext"_qs, {u"-enc"_qs, u"UTF-8"_qs, path, u"-"_qs});
    // The wait allows up to 60 seconds. A failure is recorded but the text is still returned, so
    // the caller's contains check fails alongside it.
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // No-break and narrow no-break spaces are folded too, because formatted numbers may contain
    // them. The regex is built once and kept as a static.
    static const QRegularExpression spaces(u"[\\s\\x{00A0}\\x{202F}]+"_qs);
    return QString::fromUtf8(process.readAllStandardOutput()).replace(spaces, u" "_qs);
}

TEST_F(ResultsTableTest, ExportReportWritesThePdfUnderTheProposedNameInTheUiLanguage)
{
    if (QStandardPaths::findExecutable(u"pdftotext"_qs).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // The proposed PDF name uses the clock's time in local time, unlike the CSV name. The
    // expectation is therefore built the same way and not written out.
    const QString date = clock.nowUtc().toLocalTime().date().toString(Qt::ISODate);
    struct Case {
        LocaleCode locale;
        QString title;
        QString heading;
    };
    const Case cases[] = {
        {"en", u"Export report"_qs, u"Current simulation"_qs},
        {"ro", u"Export\u0103 raportul"_qs, u"Simularea curent\u0103"_qs},
        {"de", u"Bericht exportieren"_qs, u"Aktuelle Simulation"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        locale.setLocale(c.locale);
        // Each locale writes its own file, so the checks never read an earlier export.
        dialog.answer = folder.filePath(QString::fromStdString(c.locale) + u".pdf"_qs);
        const int before = dialog.calls;
        exportByClick("exportReportButton");
        EXPECT_EQ(dialog.calls, before + 1);
        EXPECT_EQ(dialog.askedName, u"vantorel-"_qs + date + u".pdf"_qs);
        EXPECT_EQ(dialog.askedTitle, c.title);
        EXPECT_THAT(dialog.askedFilter.toStdString(), HasSubstr("*.pdf"));
        EXPECT_EQ(dialog.askedParent, &window);
        QFile saved(dialog.answer);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_TRUE(saved.read(5).startsWith("%PDF-"));
        const QString text = pdfText(dialog.answer);
        // The heading text shows that the report follows the UI language set just above.
        EXPECT_TRUE(text.contains(c.heading)) << text.left(400).toStdString();
        // The last year of the table, as the window shows it.
        const int last = grid->resultsModel().rowCount() - 1;
        EXPECT_TRUE(text.contains(grid->resultsModel().index(last, 1).data().toString()))
            << text.toStdString();
        EXPECT_EQ(window.findChild<ModalDialog*>(), nullptr);
    }
}

TEST_F(ResultsTableTest, ExportedReportDrawsTheRangeOnlyWhileItsFiguresAreCurrent)
{
    if (QStandardPaths::findExecutable(u"pdftotext"_qs).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // This second table gets a RangeStore as its fourth argument, unlike the fixture's table.
    RangeStore range(calculator);
    QWidget other;
    auto* layout = new QVBoxLayout(&other);
    auto* withRange = new ResultsTable(report, calculator, nullptr, &range, locale, viewport, clock,
                                       dialog, &other);
    layout->addWidget(withRange);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    auto* button = withRange->findChild<QPushButton*>(u"exportReportButton"_qs);
    ASSERT_NE(button, nullptr);
    // The English median legend is what marks a drawn range in the PDF text.
    const QString median = QString::fromStdString(translate("en", "range.legendMedian"));
    const auto exported = [&](const QString& name) {
        dialog.answer = folder.filePath(name);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        return pdfText(dialog.answer);
    };

    calculator.updateParam(ParamField::Years, 8.0);
    calculator.updateParam(ParamField::ShowRange, true);
    // The range figures arrive later than the parameter change, so the test polls for up to 20
    // seconds until current() is set.
    ASSERT_TRUE(QTest::qWaitFor([&] { return range.current() != nullptr; }, 20000));
    EXPECT_TRUE(exported(u"current.pdf"_qs).contains(median));

    // An edit leaves the figures of the older parameters: they are not reported.
    calculator.updateParam(ParamField::Years, 9.0);
    // The edit marks the range stale at once, before new figures exist, and a stale range is left
    // out of the report.
    ASSERT_TRUE(range.stale());
    EXPECT_FALSE(exported(u"stale.pdf"_qs).contains(median));
    ASSERT_TRUE(QTest::qWaitFor([&] { return range.current() != nullptr; }, 20000));
    EXPECT_TRUE(exported(u"again.pdf"_qs).contains(median));
}

TEST_F(ResultsTableTest, CancelWritesNothingAndSaysNothing)
{
    // Both buttons go through the same dialog. An empty answer is a cancel: the dialog is asked
    // once, nothing is written and no failure dialog opens.
    for (const char* button : {"exportCsvButton", "exportReportButton"}) {
        SCOPED_TRACE(button);
        dialog.answer.clear();
        const int before = dialog.calls;
        exportByClick(button);
        EXPECT_EQ(dialog.calls, before + 1);
        EXPECT_TRUE(savedFiles().isEmpty());
        EXPECT_EQ(window.findChild<ModalDialog*>(), nullptr);
    }
}

TEST_F(ResultsTableTest, FailedSaveNamesTheFileAndTheReason)
{
    for (const char* button : {"exportCsvButton", "exportReportButton"}) {
        SCOPED_TRACE(button);
#ifdef Q_OS_UNIX
        // No one may create files in /proc/self, the super-user included.
        const QString target = QStringLiteral("/proc/self/export.file");
#else
        // Elsewhere a file inside a folder that does not exist cannot be created.
        const QString target = folder.filePath(QStringLiteral("missing/export.file"));
#endif
        dialog.answer = target;
        exportByClick(button);

        QPointer<ModalDialog> failure =
            window.findChild<ModalDialog*>(QStringLiteral("exportFailedDialog"));
        ASSERT_NE(failure, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return failure->isOpen(); }));
        EXPECT_EQ(failure->title(), u"Export failed"_qs);
        const QString message =
            failure->findChild<QLabel*>(QStringLiteral("exportFailedMessageLabel"))->text();
        const QString prefix =
            u"The file "_qs + QDir::toNativeSeparators(target) + u" could not be saved: "_qs;
        EXPECT_TRUE(message.startsWith(prefix)) << message.toStdString();
        EXPECT_GT(message.size(), prefix.size()) << "no reason given";
        // A failed save leaves no partial file behind.
        EXPECT_FALSE(QFile::exists(target));

        auto* close = failure->findChild<QPushButton*>(QStringLiteral("exportFailedCloseButton"));
        QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
        // The next iteration waits for deletion here, so findChild cannot return this old dialog.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !failure; }));
    }
}

// The common reasons read in the UI language; Qt's own text for them is English where Qt
// ships no translation (Romanian).
TEST_F(ResultsTableTest, FailedSaveGivesTheReasonInTheUiLanguage)
{
    // A folder named taken.csv makes a save to that name fail for the folder reason.
    // missing/export.csv fails because its folder does not exist.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("taken.csv")));
    struct Case {
        const char* locale;
        const char* target;
        QString message;
    };
    const Case cases[] = {
        {"en", "taken.csv", u"could not be saved: A folder has that name"_qs},
        {"ro", "taken.csv", u"nu a putut fi salvat: Un dosar are acest nume"_qs},
        {"de", "taken.csv", u"Ein Ordner tr\u00E4gt diesen Namen"_qs},
        {"en", "missing/export.csv", u"could not be saved: No such file or folder"_qs},
        {"ro", "missing/export.csv", u"Fi\u0219ierul sau dosarul nu exist\u0103"_qs},
        {"de", "missing/export.csv", u"Datei oder Ordner existiert nicht"_qs},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.locale) + " " + test.target);
        locale.setLocale(test.locale);
        dialog.answer = folder.filePath(QString::fromLatin1(test.target));
        exportByClick();
        QPointer<ModalDialog> failure =
            window.findChild<ModalDialog*>(QStringLiteral("exportFailedDialog"));
        ASSERT_NE(failure, nullptr);
        const QString message =
            failure->findChild<QLabel*>(QStringLiteral("exportFailedMessageLabel"))->text();
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(dialog.answer)))
            << message.toStdString();
        // Only the end of the message is compared, so each case checks the translated reason; the
        // German cases give just the reason text.
        EXPECT_TRUE(message.endsWith(test.message)) << message.toStdString();
        auto* close = failure->findChild<QPushButton*>(QStringLiteral("exportFailedCloseButton"));
        QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
        // Closing may either delete the dialog or only close it, and either state ends the wait.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !failure || !failure->isOpen(); }));
    }
    // No case may leave a file behind.
    EXPECT_TRUE(savedFiles().isEmpty());
}

TEST_F(ResultsTableTest, ExportButtonsShowOnlyTheirIconsUpTo640Px)
{
    // At 640 pixels or less each button shows only its icon and keeps its label as accessible name
    // and tooltip, with no buttonSize. From 641 pixels it shows its text and is marked small.
    for (auto [name, text] : {std::pair("exportCsvButton", u"Export CSV"_qs),
                              std::pair("exportReportButton", u"Export report"_qs)}) {
        SCOPED_TRACE(name);
        auto* button = child<QPushButton>(name);
        viewport.setWidth(640);
        EXPECT_TRUE(button->text().isEmpty());
        EXPECT_FALSE(button->icon().isNull());
        EXPECT_EQ(button->accessibleName(), text);
        EXPECT_EQ(button->toolTip(), text);
        EXPECT_EQ(button->property("buttonSize").toString(), QString());
        viewport.setWidth(641);
        EXPECT_EQ(button->text(), text);
        EXPECT_EQ(button->property("buttonSize").toString(), u"small"_qs);
    }
}

TEST_F(ResultsTableTest, ControlsMoveBelowTheTitleInAShortRow)
{
    auto* title = child<QLabel>("resultsTableTitleLabel");
    auto* toggle = child<ToggleSwitch>("showRealValueSwitch");
    auto* button = child<QPushButton>("exportCsvButton");
    // Title and button count as one row when their vertical centres are less than 4 pixels apart.
    const auto sameRow = [&] {
        return qAbs(title->geometry().center().y() - button->geometry().center().y()) < 4;
    };
    EXPECT_TRUE(sameRow());
    // Romanian texts and a 360-pixel width no longer fit in one row, so the controls wrap below
    // the title.
    locale.setLocale("ro");
    viewport.setWidth(360);
    window.resize(360, 800);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !sameRow(); }));
    EXPECT_GE(button->geometry().top(), title->geometry().bottom());
    // The switch keeps its whole text on one line.
    EXPECT_EQ(toggle->width(), toggle->sizeHint().width());
    window.resize(1280, 800);
    EXPECT_TRUE(QTest::qWaitFor(sameRow));
}

TEST_F(ResultsTableTest, TableAreaFollowsTheWindowHeight)
{
    const QHeaderView* header = grid->horizontalHeader();
    // The grid's height is the window height less WindowReserve, and it follows resizes.
    EXPECT_EQ(grid->height(), 800 - ResultsTableGrid::WindowReserve);
    EXPECT_TRUE(grid->verticalScrollBar()->isVisible());
    window.resize(1280, 600);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return grid->height() == 600 - ResultsTableGrid::WindowReserve;
    })) << grid->height();
    EXPECT_TRUE(header->isVisible());
    EXPECT_EQ(header->geometry().top(), grid->frameWidth());

    // Scrolled to the end, the headings are still at the top.
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    EXPECT_EQ(header->geometry().top(), grid->frameWidth());

    // A short table takes only the room it needs.
    calculator.updateParam(ParamField::Years, 3.0);
    EXPECT_LT(grid->height(), 600 - ResultsTableGrid::WindowReserve);
    EXPECT_FALSE(grid->verticalScrollBar()->isVisible());
    EXPECT_GE(grid->viewport()->height(), 3 * ResultsTableGrid::RowHeight);
}

TEST_F(ResultsTableTest, HiddenWithoutAResult)
{
    // Zero years yields no result. The table hides, and both export entry points return without
    // opening the dialog.
    calculator.updateParam(ParamField::Years, 0.0);
    ASSERT_EQ(report.result(), nullptr);
    EXPECT_FALSE(table->isVisible());
    dialog.answer = folder.filePath(QStringLiteral("none.csv"));
    table->exportCsv();
    table->exportReport();
    EXPECT_EQ(dialog.calls, 0);
    // A new result shows the table again with one row per year.
    calculator.updateParam(ParamField::Years, 10.0);
    EXPECT_TRUE(table->isVisible());
    EXPECT_EQ(grid->resultsModel().rowCount(), 10);
}

} // namespace
} // namespace vantorel::test
