#pragma once

#include "engine/OutcomeRange.h"
#include "engine/SimulationResult.h"
#include "localisation/Translate.h"
#include "report/SaveFile.h"
#include "state/Currency.h"

#include <QByteArray>
#include <QDateTime>
#include <QPageSize>
#include <QString>

#include <optional>

namespace vantorel {

class CalculatorStore;
class LocaleStore;
class PlansStore;
class RangeStore;
class ReportStore;

// What a printable report shows: a result with its inputs, named after a plan, in a UI
// language and a currency, dated.
struct PlanReportContent {
    // Empty when no plan is active: the report is titled as the current simulation.
    QString planName;
    SimulationResult result;
    CurrencyCode currency;
    LocaleCode locale;
    QDateTime createdAt;
    // The range of outcomes of exactly result's parameters, drawn over the growth chart;
    // none while the plan does not show it or its figures are not yet those of the result.
    std::optional<OutcomeRange> range = std::nullopt;
};

// The current result as the window shows it, named after the active plan, with its range
// of outcomes while the window shows that range and its figures are current; none while
// there is no result. plans and range may be null.
std::optional<PlanReportContent>
currentReportContent(const ReportStore& report, const CalculatorStore& calculator,
                     const PlansStore* plans, const RangeStore* range, const LocaleStore& locale,
                     const QDateTime& now);

// A4, or Letter where the system's locale measures in inches (the United States).
QPageSize::PageSizeId reportPageSize();

// The report as PDF bytes: vector text with the fonts embedded, on pages of pageSize.
// Title, inputs, summary, the growth chart (with the range of outcomes when content has one)
// and the profit chart, the yearly table (its header repeated on every page it spans) and the
// explanations; "Page n of m" below each page.
QByteArray planReportPdf(const PlanReportContent& content,
                         QPageSize::PageSizeId pageSize = reportPageSize());

// Writes the report to path whole or not at all. Nothing on success, otherwise why
// it failed (saveFailureReason), to be shown with the path.
std::optional<SaveFailure> exportPlanReport(const QString& path, const PlanReportContent& content);

// "vantorel-{plan name}-{YYYY-MM-DD}.pdf", safe on every file system; the local date.
QString reportFileName(const QString& planName, const QDateTime& now);

} // namespace vantorel
