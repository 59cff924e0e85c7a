#pragma once

#include "ui/controls/BoxShadow.h"

#include <QPointer>
#include <QWidget>

namespace vantorel {

class CalculatorStore;
class Clock;
class LocaleStore;
class ModalDialog;
class PlansStore;
class RangeStore;
class ReportStore;
class ResultsTableGrid;
class ResultsTableHeader;
class SaveFileDialog;
class ViewportFlags;

// The card with every year of the current result: the heading row with the real-value switch
// and the export buttons, and the table below it. Hidden while there is no result. The exports
// offer the results as a CSV file, or as a PDF report named after the active plan, through the
// save dialog and say so when the file cannot be written; cancelling the dialog writes nothing.
class ResultsTable : public QWidget {
    Q_OBJECT

public:
    // plans may be null: the report is then titled as the current simulation; range may be
    // null: the report then draws no range of outcomes.
    ResultsTable(ReportStore& report, const CalculatorStore& calculator, const PlansStore* plans,
                 const RangeStore* range, LocaleStore& locale, ViewportFlags& viewport,
                 const Clock& clock, SaveFileDialog& saveDialog, QWidget* parent = nullptr);

    // Whether the real-value columns are wanted; they show only with inflation. Starts on.
    bool showRealValue() const { return m_showRealValue; }

    // Starts the export as the button does: nothing without a result.
    void exportCsv();
    void exportReport();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void render();
    void retranslate();
    void applyViewport();
    void setShowRealValue(bool on);
    void reportSaveFailure(const QString& path, const QString& reason);
    QString contributionHeader() const;

    ReportStore& m_report;
    const CalculatorStore& m_calculator;
    const PlansStore* m_plans;
    const RangeStore* m_range;
    LocaleStore& m_locale;
    ViewportFlags& m_viewport;
    const Clock& m_clock;
    SaveFileDialog& m_saveDialog;
    ResultsTableHeader* m_header;
    ResultsTableGrid* m_grid;
    BoxShadow m_shadow;
    QPointer<ModalDialog> m_failure;
    bool m_showRealValue = true;
};

} // namespace vantorel
