#include "engine/OutcomeRange.h"
#include "engine/Simulation.h"
#include "report/PlanReport.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace vantorel;

// Years 100 and a withdrawal phase without a stop year that never empties the portfolio:
// 200 rows of the yearly table, over several pages.
PlanReportContent twoHundredYears(const LocaleCode& locale)
{
    SimulationParams params = defaultParams();
    params.years = 100;
    params.contributionOverrides = {{3, 20000}, {40, 0}};
    params.inflationOverrides = {{10, 0.07}};
    params.withdrawal = WithdrawalConfig{100, std::nullopt, Frequency::Yearly, 1000};
    return {QStringLiteral("Retirement 2125"), simulate(params), QStringLiteral("EUR"), locale,
            QDateTime::currentDateTimeUtc()};
}

// The whole report as PDF bytes: layout, the table's cells formatted, charts, fonts embedded.
void BM_ReportPdf200Years(benchmark::State& state)
{
    const PlanReportContent content = twoHundredYears("de");
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray pdf = planReportPdf(content, QPageSize::A4);
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ReportPdf200Years)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same plan with fees, tax on withdrawal, one-off amounts and its range of outcomes
// shown: more input rows, the range's bands over the growth chart, three more columns.
void BM_ReportPdf200YearsWithRange(benchmark::State& state)
{
    PlanReportContent content = twoHundredYears("ro");
    SimulationParams params = content.result.params;
    params.annualFee = 0.005;
    params.taxMode = TaxMode::OnWithdrawal;
    params.taxRate = 0.1;
    params.oneOffs = {{5, 10000}, {30, -5000}, {60, 2500}};
    params.showRange = true;
    content.result = simulate(params);
    content.range = simulateRange(params, rangeSettingsFor(params, 0));
    for (auto _ : state)
        benchmark::DoNotOptimize(planReportPdf(content, QPageSize::A4).data());
}
BENCHMARK(BM_ReportPdf200YearsWithRange)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same, written whole to a file.
void BM_ExportReport200Years(benchmark::State& state)
{
    const PlanReportContent content = twoHundredYears("en");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    for (auto _ : state)
        benchmark::DoNotOptimize(exportPlanReport(path, content));
}
BENCHMARK(BM_ExportReport200Years)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

// Fonts need a GUI application; no window is shown.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
