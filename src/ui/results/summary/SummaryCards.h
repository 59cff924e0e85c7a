#pragma once

#include <QWidget>

class QLabel;

namespace vantorel {

class CalculatorStore;
class LocaleStore;
class ReportStore;
class SummaryCardGrid;
class SummaryMetrics;
class ViewportFlags;

// The summary of the current result: the headline cards and the strip below them. Shows
// nothing while there is no result; re-renders in place on a new result, a currency and a
// language.
class SummaryCards : public QWidget {
    Q_OBJECT

public:
    SummaryCards(ReportStore& report, CalculatorStore& calculator, LocaleStore& locale,
                 ViewportFlags& viewport, QWidget* parent = nullptr);

    // Brings cards and strip up to date with the stores.
    void render();

private:
    ReportStore& m_report;
    CalculatorStore& m_calculator;
    LocaleStore& m_locale;
    SummaryCardGrid* m_grid;
    SummaryMetrics* m_metrics;
    // "Fees cost you …" under the strip, only while the plan charges a fee.
    QLabel* m_feesCost;
    // Hidden for want of a result.
    bool m_empty = false;
};

} // namespace vantorel
