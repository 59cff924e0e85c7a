/*
 * Tests the PDF plan report from start to finish. Each test builds report content from a fresh
 * simulation and renders it with planReportPdf. It then checks the raw bytes or, when pdftotext is
 * installed, the text extracted for each locale or page. PdfText keeps the PDF in a temporary
 * directory for the life of the object and runs pdftotext on it. Whitespace in both the extracted
 * text and the expected strings goes through normalised, so figures formatted with no-break spaces
 * still match. Further tests cover assembling the current report from live stores, writing reports
 * and plan files to disk with their failure causes, and export file names.
 */
#include "report/PlanReport.h"

#include "engine/OutcomeRange.h"
#include "engine/Simulation.h"
#include "localisation/Formatting.h"
#include "localisation/LocaleStore.h"
#include "report/FileNames.h"
#include "report/PlanFileExport.h"
#include "report/RangeFacts.h"
#include "report/ReportStore.h"
#include "report/ResultFacts.h"
#include "report/SummaryFigures.h"
#include "state/CalculatorStore.h"
#include "state/PlanFile.h"
#include "state/RangeStore.h"
#include "support/MemoryPreferenceStore.h"
#include "support/RangeWaits.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gmock/gmock.h>

namespace vantorel::test {
namespace {

using ::testing::HasSubstr;
using namespace Qt::StringLiterals;

// One fixed instant used as the creation time of every report and file name, so dates in the
// output and in the names do not depend on when the test runs.
const QDateTime Now = QDateTime(QDate(2025, 3, 14), QTime(10, 30), Qt::UTC);

// Runs simulate on the parameters and bundles the result with the name, currency, locale and the
// fixed instant; the currency is EUR unless given.
PlanReportContent reportOf(const SimulationParams& params, const QString& name,
                           const LocaleCode& locale, const QString& currency = u"EUR"_s)
{
    return {name, simulate(params), currency, locale, Now};
}

// Each "/Type /Pages" tree node also contains "/Type /Page" as a prefix, so tree nodes are
// subtracted from the raw count: 3 pages under one tree node give 4 - 1 = 3.
int pageCount(const QByteArray& pdf)
{
    return static_cast<int>(pdf.count("/Type /Page") - pdf.count("/Type /Pages"));
}

// A 100-year plan that keeps withdrawing: 200 rows of the yearly table.
SimulationParams longPlan()
{
    // Starts from the default plan and stretches it to 100 years, so the yearly table needs
    // several continuation pages.
    SimulationParams params = defaultParams();
    params.years = 100;
    // An override of 20000 from year 3, then an override with no amount at year 10.
    params.contributionOverrides = {{3, 20000}, {10, std::nullopt}};
    params.inflationOverrides = {{5, 0.08}};
    // Withdrawals start in year 60, monthly, with no stop year.
    params.withdrawal = WithdrawalConfig{60, std::nullopt, Frequency::Monthly, 100};
    return params;
}

// Whitespace of any kind (pdftotext writes no-break spaces as they are) as one space.
QString normalised(QString text)
{
    // Collapses any run of whitespace, no-break space (U+00A0) or narrow no-break space (U+202F)
    // into one plain space. The pattern is static, so it is compiled only once for all calls.
    static const QRegularExpression spaces(u"[\\s\\x{00A0}\\x{202F}]+"_s);
    return text.replace(spaces, u" "_s);
}

// Owns a QTemporaryDir holding report.pdf. The directory and file go away when the object is
// destroyed, so the object must outlive every text() or textReach() call on it.
class PdfText {
public:
    // Tests call this first and skip when pdftotext cannot be found on the PATH.
    static bool available() { return !QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty(); }

    // Problems writing the file are recorded as non-fatal expectations, so the constructor always
    // completes. The QFile closes at the end of the constructor, which flushes the bytes before
    // pdftotext reads them.
    explicit PdfText(const QByteArray& pdf)
    {
        EXPECT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(u"report.pdf"_s);
        QFile file(m_path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pdf);
    }
    // The text of one page (from 1), or of all pages.
    QString text(int page = 0) const
    {
        QStringList arguments;
        // A page of 0 or below passes no -f/-l range, so the whole document is extracted.
        if (page > 0)
            arguments << u"-f"_s << QString::number(page) << u"-l"_s << QString::number(page);
        // The output file "-" makes pdftotext write to standard output, which is read back below.
        arguments << u"-enc"_s << u"UTF-8"_s << m_path << u"-"_s;
        QProcess process;
        process.start(u"pdftotext"_s, arguments);
        // Waits up to 60 seconds. A timeout or a non-zero exit fails the test but still returns
        // whatever text was read.
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return normalised(QString::fromUtf8(process.readAllStandardOutput()));
    }
    const QString& path() const { return m_path; }

    // How far down the page (from 1) its text reaches above the footer, as a share of the
    // page's height.
    double textReach(int page) const
    {
        // With -bbox, pdftotext writes HTML with a page element and one word element per word. The
        // word coordinates are in points, measured down from the top of the page.
        QProcess process;
        process.start(u"pdftotext"_s, {u"-bbox"_s, u"-f"_s, QString::number(page), u"-l"_s,
                                       QString::number(page), m_path, u"-"_s});
        EXPECT_TRUE(process.waitForFinished(60000));
        const QString html = QString::fromUtf8(process.readAllStandardOutput());
        static const QRegularExpression pageSize(
            u"<page width=\"([\\d.]+)\" height=\"([\\d.]+)\""_s);
        static const QRegularExpression word(
            u"<word xMin=\"[\\d.]+\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\""_s);
        const QRegularExpressionMatch size = pageSize.match(html);
        EXPECT_TRUE(size.hasMatch());
        // The second capture of the page pattern is the height in points; for A4 it is 842.
        const double height = size.captured(2).toDouble();
        // The footer stands in the bottom margin, 68 px (51 pt) high.
        const double footerTop = height - 51;
        double reach = 0;
        for (QRegularExpressionMatchIterator it = word.globalMatch(html); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            // Keeps the lowest bottom edge among body words. On A4, a last body word with yMax 600
            // gives a reach of 600 / 842 ≈ 0.71.
            if (match.captured(1).toDouble() < footerTop)
                reach = std::max(reach, match.captured(2).toDouble());
        }
        // If no page size was parsed the height stays 0 and the reach is 0, which fails any
        // threshold the caller sets.
        return height > 0 ? reach / height : 0;
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// The plan name mixes Romanian and German letters with an en dash, so the test also checks that
// these characters come back out of the PDF unchanged.
TEST(PlanReport, TheTextHoldsThePlanTheSummaryAndTheLastRowInEveryLanguage)
{
    if (!PdfText::available())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    SimulationParams params = defaultParams();
    // Withdrawals from year 20 to year 30, so the withdrawn total and the withdrawal column hold
    // non-zero figures.
    params.withdrawal = WithdrawalConfig{20, 30, Frequency::Yearly, 20000};
    for (const LocaleCode& locale : supportedLocales()) {
        SCOPED_TRACE(locale);
        const QString name = u"Pensie în 2045 – Müller"_s;
        const PlanReportContent content = reportOf(params, name, locale, u"RON"_s);
        const QByteArray pdf = planReportPdf(content, QPageSize::A4);
        ASSERT_TRUE(pdf.startsWith("%PDF"));
        const QString text = PdfText(pdf).text();

        EXPECT_TRUE(text.contains(name)) << text.left(300).toStdString();
        const SimulationSummary& summary = content.result.summary;
        // Summary figures are formatted as the report formats them and normalised, because the
        // currency formatting may contain no-break spaces.
        for (const QString& figure : QStringList{
                 formatCompactCurrency(summary.finalTotal, u"RON"),
                 formatCompactCurrency(summary.totalProfit, u"RON"),
                 formatCompactCurrency(summary.totalWithdrawn, u"RON"),
                 formatCompactCurrency(summary.finalRealValue, u"RON"),
                 formatCurrency(summary.totalInvested, u"RON"), formatPercent(returnRatio(summary)),
                 simulationPeriodLabel(content.result, locale)})
            EXPECT_TRUE(text.contains(normalised(figure))) << figure.toStdString();

        const YearlyResult& last = content.result.yearlyResults.back();
        // Every money column of the last yearly row must appear in the extracted text, which shows
        // the table reaches its final year.
        for (double value : {last.contributionApplied, last.withdrawalApplied, last.totalInvested,
                             last.annualProfit, last.totalProfit, last.portfolioValue,
                             last.monthlyProfit, last.realValue, last.monthlyRealProfit})
            EXPECT_TRUE(text.contains(formatNumber(value))) << formatNumber(value).toStdString();
        EXPECT_TRUE(text.contains(normalised(formatPercent(last.yearInflationRate))));

        // The expected footer of page 1 uses the page count taken from the bytes, so pageCount
        // must agree with the renderer's own total.
        const QString footer = QString::fromStdString(
            translate(locale, "report.pageFooter", {{"page", 1}, {"pages", pageCount(pdf)}}));
        EXPECT_TRUE(text.contains(footer)) << footer.toStdString();
        EXPECT_TRUE(text.contains(QString::fromStdString(translate(locale, "explanations.title"))));
        // The charts' legends and year labels are text too.
        EXPECT_TRUE(text.contains(QString::fromStdString(
            translate(locale, "chart.datasetPortfolioValue", {{"currency", "RON"}}))));
        EXPECT_TRUE(
            text.contains(QString::fromStdString(translate(locale, "chart.datasetAnnualProfit"))));
        EXPECT_TRUE(text.contains(
            QString::fromStdString(translate(locale, "common.yearNumber", {{"year", 1}}))));
    }
}

// Shorthand that turns a translation into a QString for comparison with extracted text.
QString tr(const LocaleCode& locale, std::string_view key, const TranslationArgs& args = {})
{
    return QString::fromStdString(translate(locale, key, args));
}

// Fees, tax on withdrawal, a deposit and a withdrawal of their own, and the range shown.
SimulationParams planWithEveryExtra()
{
    // A fee of 0.75 % a year and 10 % tax taken on withdrawals.
    SimulationParams params = defaultParams();
    params.annualFee = 0.0075;
    params.taxMode = TaxMode::OnWithdrawal;
    params.taxRate = 0.1;
    // A deposit of 15000 in year 5, and a negative amount in year 12 that the report lists as a
    // one-off withdrawal of 2500.
    params.oneOffs = {{5, 15000}, {12, -2500}};
    params.withdrawal = WithdrawalConfig{20, std::nullopt, Frequency::Yearly, 6000};
    // The range is switched on with 18 % volatility and a fixed seed, so its figures repeat from
    // run to run.
    params.showRange = true;
    params.volatility = 0.18;
    params.seed = 4242;
    return params;
}

// A small but real range of the plan's own parameters.
OutcomeRange rangeOf(const SimulationParams& params)
{
    RangeSettings settings = rangeSettingsFor(params);
    // Sets 400 paths over whatever rangeSettingsFor chose, and keeps every other setting from the
    // plan.
    settings.paths = 400;
    return simulateRange(params, settings);
}

TEST(PlanReport, CostsOneOffsAndRangeSettingsAreListedWithTheInputsInEveryLanguage)
{
    if (!PdfText::available())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const SimulationParams params = planWithEveryExtra();
    for (const LocaleCode& locale : supportedLocales()) {
        SCOPED_TRACE(locale);
        // Each expected entry is a label followed by its value with one space between them, which
        // only matches when both sit on one extracted line.
        const QString text = PdfText(planReportPdf(reportOf(params, u"Extras"_s, locale))).text();
        // Builds a one-off label from the year, printed through plainNumber, and the translated
        // kind.
        const auto oneOff = [&](double year, const char* kind) {
            return tr(locale, "planReport.oneOffLabel",
                      {{"year", plainNumber(year)}, {"kind", translate(locale, kind)}});
        };
        for (const QString& expected : QStringList{
                 tr(locale, "costs.sectionTitle"),
                 tr(locale, "costs.annualFee") + u' ' + normalised(formatPercent(0.0075)),
                 tr(locale, "costs.taxMode") + u' ' + tr(locale, "costs.taxModeOnWithdrawal"),
                 tr(locale, "costs.taxRate") + u' ' + normalised(formatPercent(0.1)),
                 tr(locale, "costs.oneOffsTitle"),
                 oneOff(5, "costs.oneOffDeposit") + u' ' +
                     normalised(formatCurrency(15000, u"EUR")),
                 oneOff(12, "costs.oneOffWithdrawal") + u' ' +
                     normalised(formatCurrency(2500, u"EUR")),
                 tr(locale, "range.blockTitle"),
                 tr(locale, "planReport.volatility") + u' ' + normalised(formatPercent(0.18)),
                 tr(locale, "range.seed") + u" 4242"_s,
                 // The yearly table has the cost columns the window shows.
                 tr(locale, "costs.columnOneOff").toUpper(),
                 tr(locale, "costs.columnFees").toUpper(),
                 tr(locale, "costs.columnTax").toUpper(),
             })
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
    }
}

TEST(PlanReport, SettingsOfUnusedFeaturesLeaveTheTextAsItWas)
{
    if (!PdfText::available())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // A tax rate without a tax mode taxes nothing; the range's settings without the range
    // shown draw nothing.
    SimulationParams unused = defaultParams();
    // The tax rate, volatility and seed are changed while no tax mode is set and showRange stays
    // off in the default plan.
    unused.taxRate = 0.3;
    unused.volatility = 0.4;
    unused.seed = 99;
    for (const LocaleCode& locale : supportedLocales()) {
        SCOPED_TRACE(locale);
        const QString plain =
            PdfText(planReportPdf(reportOf(defaultParams(), u"P"_s, locale))).text();
        const QString text = PdfText(planReportPdf(reportOf(unused, u"P"_s, locale))).text();
        // The whole extracted text must equal that of the default plan; both reports share the
        // name and the instant, so only the parameters differ.
        EXPECT_EQ(text, plain);
        for (const char* key :
             {"costs.sectionTitle", "costs.annualFee", "costs.oneOffsTitle", "range.blockTitle",
              "planReport.volatility", "range.seed", "range.legendOuterBand", "range.legendMedian"})
            EXPECT_FALSE(text.contains(tr(locale, key))) << key;
    }
}

TEST(PlanReport, TheGrowthChartDrawsTheRangeOnlyWhenTheReportHasIt)
{
    if (!PdfText::available())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const SimulationParams params = planWithEveryExtra();
    // Starts with no range attached, so the first rendering shows what is drawn without one.
    PlanReportContent content = reportOf(params, u"Range"_s, "ro");
    const QString without = PdfText(planReportPdf(content)).text();
    content.range = rangeOf(params);
    const QString with = PdfText(planReportPdf(content)).text();
    const std::vector<QString> lines = rangeSummaryLines(*content.range, u"EUR", "ro");
    // The plan has a withdrawal phase, so at least three summary lines are expected.
    ASSERT_GE(lines.size(), 3u) << "at least, median and the chance the money lasts";
    QStringList drawn{tr("ro", "range.legendOuterBand"), tr("ro", "range.legendInnerBand"),
                      tr("ro", "range.legendMedian"),
                      normalised(rangeExplanation(params, "ro")).left(60)};
    for (const QString& line : lines)
        drawn << normalised(line);
    // Each legend, summary line and explanation slice must appear with the range and be absent
    // without it.
    for (const QString& expected : drawn) {
        EXPECT_TRUE(with.contains(expected)) << expected.toStdString();
        EXPECT_FALSE(without.contains(expected)) << expected.toStdString();
    }
    // The range of a plan that no longer shows it is not drawn.
    content.result.params.showRange = false;
    EXPECT_FALSE(PdfText(planReportPdf(content)).text().contains(tr("ro", "range.legendMedian")));
}

TEST(PlanReport, TheCurrentReportTakesTheRangeOnlyWhileItIsShownAndCurrent)
{
    // Store-level test that needs no external tool. Stores are built in dependency order:
    // preferences, then locale and calculator, then the stores that read from them.
    MemoryPreferenceStore preferences;
    LocaleStore locale{preferences};
    CalculatorStore calculator{preferences};
    ReportStore report{calculator, locale};
    RangeStore range(calculator);
    calculator.updateParam(ParamField::Years, 10.0);
    calculator.updateParam(ParamField::ShowRange, true);
    // RangeStore computes its range asynchronously; waitForCurrent waits until a run for the
    // current parameters has arrived.
    ASSERT_TRUE(waitForCurrent(range));

    std::optional<PlanReportContent> content =
        currentReportContent(report, calculator, nullptr, &range, locale, Now);
    ASSERT_TRUE(content.has_value());
    ASSERT_TRUE(content->range.has_value());
    // The reported range equals the store's current range.
    EXPECT_EQ(*content->range, *range.current());
    // Passing no range store leaves the report without a range.
    EXPECT_FALSE(
        currentReportContent(report, calculator, nullptr, nullptr, locale, Now)->range.has_value());

    // An edit makes the figures stale until the new run arrives.
    calculator.updateParam(ParamField::Years, 12.0);
    // An edit marks the range stale, and a stale range is left out instead of reporting figures
    // for the old 10 years.
    ASSERT_TRUE(range.stale());
    content = currentReportContent(report, calculator, nullptr, &range, locale, Now);
    ASSERT_TRUE(content.has_value());
    EXPECT_FALSE(content->range.has_value());
    ASSERT_TRUE(waitForCurrent(range));
    content = currentReportContent(report, calculator, nullptr, &range, locale, Now);
    ASSERT_TRUE(content->range.has_value());
    // The new run covers 12 years, matching the edited horizon.
    EXPECT_EQ(content->range->years.size(), 12u);

    // Hidden, the range is not reported.
    calculator.updateParam(ParamField::ShowRange, false);
    // With the range switched off, the finished range is not reported.
    EXPECT_FALSE(
        currentReportContent(report, calculator, nullptr, &range, locale, Now)->range.has_value());
}

TEST(PlanReport, AChartShrinksToTheRoomLeftRatherThanLeavePageOneEmpty)
{
    if (!PdfText::available())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // Each row of overrides moves the charts further down page 1. A chart moved to the next
    // page leaves at most its smallest height empty; one that never shrank left up to its
    // whole height, and page 1 then ended near 54 % of its height.
    for (int count = 0; count <= 36; count += 3) {
        SCOPED_TRACE(count);
        SimulationParams params = defaultParams();
        for (int year = 1; year <= count; ++year)
            params.contributionOverrides.push_back({static_cast<double>(year), 1000.0 * year});
        const PdfText pdf(planReportPdf(reportOf(params, u"Fill"_s, "en")));
        EXPECT_GT(pdf.textReach(1), 0.62);
    }
}

TEST(PlanReport, ALongPlanTakesMorePagesAndRepeatsTheTableHeaderOnEach)
{
    const QByteArray shortReport = planReportPdf(reportOf(defaultParams(), u"Short"_s, "en"));
    const QByteArray longReport = planReportPdf(reportOf(longPlan(), u"Long"_s, "en"));
    // Page counts come from the bytes, so these checks run even where pdftotext is missing; the
    // skip below comes after them.
    const int shortPages = pageCount(shortReport);
    const int longPages = pageCount(longReport);
    EXPECT_GE(shortPages, 2);
    // 175 more rows of the table: two pages more at least, whatever the charts fill.
    EXPECT_GE(longPages, shortPages + 2);

    if (!PdfText::available())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const PdfText pdf(longReport);
    int tablePages = 0;
    for (int page = 1; page <= longPages; ++page) {
        const QString text = pdf.text(page);
        // Every page carries the English footer with its own number and the total.
        EXPECT_TRUE(text.contains(u"Page %1 of %2"_s.arg(page).arg(longPages)));
        // Continuation pages of the table are found by their heading, and each must repeat the
        // column headings.
        if (text.contains(u"Yearly Results (continued)"_s)) {
            ++tablePages;
            EXPECT_TRUE(text.contains(u"PORTFOLIO VALUE"_s)) << page;
            EXPECT_TRUE(text.contains(u"TODAY’S PURCHASING POWER"_s)) << page;
        }
    }
    // With about 200 rows, the table must continue onto at least three pages.
    EXPECT_GE(tablePages, 3);
    // The explanation section must stand on the last page or the one before it.
    EXPECT_TRUE(pdf.text(longPages).contains(u"Understanding Real Value"_s) ||
                pdf.text(longPages - 1).contains(u"Understanding Real Value"_s));
}

TEST(PlanReport, PagesAreA4OrLetterAndTheFontsAreEmbedded)
{
    const PlanReportContent content = reportOf(defaultParams(), u"Sizes"_s, "de");
    // MediaBox values are in points: A4 is 595 × 842 and Letter is 612 × 792, written with six
    // decimals.
    EXPECT_TRUE(
        planReportPdf(content, QPageSize::A4).contains("/MediaBox [0 0 595.000000 842.000000]"));
    EXPECT_TRUE(planReportPdf(content, QPageSize::Letter)
                    .contains("/MediaBox [0 0 612.000000 792.000000]"));

    // The embedded-font check needs pdffonts; the page-size checks above have already run by then.
    if (QStandardPaths::findExecutable(u"pdffonts"_s).isEmpty())
        GTEST_SKIP() << "pdffonts (poppler-utils) is not installed";
    const PdfText pdf(planReportPdf(content, QPageSize::A4));
    QProcess process;
    process.start(u"pdffonts"_s, {pdf.path()});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QStringList lines =
        QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // Two heading lines plus at least one font line.
    ASSERT_GT(lines.size(), 2);
    // After the two heading lines, one line per font; "emb" is the first yes/no column.
    for (const QString& line : lines.mid(2)) {
        // The three yes/no columns are emb, sub and uni, in that order; the first capture is emb.
        static const QRegularExpression flags(u"\\s(yes|no)\\s+(yes|no)\\s+(yes|no)\\s"_s);
        const QRegularExpressionMatch match = flags.match(line);
        ASSERT_TRUE(match.hasMatch()) << line.toStdString();
        EXPECT_EQ(match.captured(1), u"yes"_s) << line.toStdString();
    }
}

TEST(PlanReport, AReportIsWrittenWholeOrTheReasonIsGiven)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const PlanReportContent content = reportOf(defaultParams(), u"Plan"_s, "en");
    const QString path = dir.filePath(u"report.pdf"_s);
    // Success is reported as no failure at all.
    EXPECT_EQ(exportPlanReport(path, content), std::nullopt);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    EXPECT_TRUE(written.startsWith("%PDF"));
    // The written file holds a whole PDF, from its header to the trailing end-of-file marker;
    // surrounding whitespace is trimmed first.
    EXPECT_TRUE(written.trimmed().endsWith("%%EOF"));

    // The parent directory does not exist, so the write must fail.
    const QString nowhere = dir.filePath(u"missing/report.pdf"_s);
    const std::optional<SaveFailure> failure = exportPlanReport(nowhere, content);
    ASSERT_TRUE(failure.has_value());
    // The failure carries a cause and the system's own message, and no file is left at the path.
    EXPECT_EQ(failure->cause, SaveFailure::Cause::NotFound);
    EXPECT_FALSE(failure->systemText.isEmpty());
    EXPECT_FALSE(QFile::exists(nowhere));
}

TEST(PlanReport, FileNamesAreSafeOnEveryFileSystem)
{
    struct Case {
        QString name;
        QString expected;
    };
    // A 300-character name is cut to 80 characters in the file name.
    const QString longName(300, u'x');
    // Each character of /\:*?"<>| becomes a dash. Leading and trailing spaces and dots are
    // dropped. A run of control whitespace becomes one dash, and a run of spaces becomes one
    // space. A name made only of separators, or an empty name, leaves just the prefix and the
    // date.
    const std::vector<Case> cases{
        {u"Retirement 2045"_s, u"vantorel-Retirement 2045-2025-03-14.pdf"_s},
        {u"Pensie în 2045 – „Ștefan”"_s, u"vantorel-Pensie în 2045 – „Ștefan”-2025-03-14.pdf"_s},
        {u"a/b\\c:d*e?f\"g<h>i|j"_s, u"vantorel-a-b-c-d-e-f-g-h-i-j-2025-03-14.pdf"_s},
        {u"  ..hidden plan.  "_s, u"vantorel-hidden plan-2025-03-14.pdf"_s},
        {u"two\n\tlines"_s, u"vantorel-two-lines-2025-03-14.pdf"_s},
        {u"many    spaces"_s, u"vantorel-many spaces-2025-03-14.pdf"_s},
        {u"///"_s, u"vantorel-2025-03-14.pdf"_s},
        {QString(), u"vantorel-2025-03-14.pdf"_s},
        {longName, u"vantorel-"_s + QString(80, u'x') + u"-2025-03-14.pdf"_s},
        // A character outside the basic plane is never cut in half.
        {QString(79, u'x') + u"😀tail"_s, u"vantorel-"_s + QString(79, u'x') + u"-2025-03-14.pdf"_s},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name.toStdString());
        EXPECT_EQ(reportFileName(entry.name, Now), entry.expected);
    }
    // The local date: 00:30 in Bucharest is still the evening before in UTC.
    const QDateTime justAfterMidnight(QDate(2025, 3, 15), QTime(0, 30),
                                      QTimeZone(QByteArrayLiteral("Europe/Bucharest")));
    // The instant is passed in UTC, but the expected name carries the Bucharest calendar day, one
    // day after the UTC day.
    EXPECT_EQ(reportFileName(u"P"_s, justAfterMidnight.toUTC()), u"vantorel-P-2025-03-15.pdf"_s);
}

TEST(PlanFileExport, ExportedPlansReadBackAndAreNamedAfterThePlan)
{
    InvestmentPlan plan;
    plan.name = u"Haus: Umbau"_s;
    plan.params = longPlan();
    plan.currency = u"CHF"_s;
    plan.locale = "de";
    InvestmentPlan other = plan;
    other.name = u"Other"_s;
    // One plan gives a name built from the plan's name, with the colon and the space after it
    // turned into one dash. Two plans give the generic plans name.
    EXPECT_EQ(planFileName({plan}, Now), u"vantorel-Haus-Umbau-2025-03-14.json"_s);
    EXPECT_EQ(planFileName({plan, other}, Now), u"vantorel-plans-2025-03-14.json"_s);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(planFileName({plan, other}, Now));
    // Writes both plans and reads them back from the same path.
    ASSERT_EQ(exportPlanFile(path, {plan, other}, Now), std::nullopt);
    const PlanFileContents contents = readPlanFile(path);
    ASSERT_FALSE(contents.error.has_value());
    ASSERT_EQ(contents.plans.size(), 2);
    // The first plan's parameters, currency and locale come back as one snapshot, and the second
    // plan keeps its name.
    EXPECT_EQ(contents.plans[0].snapshot, (PlanSnapshot{plan.params, plan.currency, plan.locale}));
    EXPECT_EQ(contents.plans[1].name, u"Other"_s);
    // Writing into a missing directory fails with NotFound, as the PDF export does.
    const std::optional<SaveFailure> failure =
        exportPlanFile(dir.filePath(u"missing/plans.json"_s), {plan}, Now);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->cause, SaveFailure::Cause::NotFound);
}

} // namespace
} // namespace vantorel::test
