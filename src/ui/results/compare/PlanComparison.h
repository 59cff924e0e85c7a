#pragma once

#include "report/ComparisonTable.h"

#include <QList>
#include <QWidget>

class QLabel;
class QTableWidget;

namespace vantorel {

class CalculatorStore;
class ComparedRangeStore;
class ComparisonStore;
class LocaleStore;
class RangeStore;
class ReportStore;

// The comparison table under the summary while any plan is compared: the current plan's
// headline figures, each compared plan's, and beside each its signed difference to the
// current plan, green when better and red when worse. The cells are reached with Tab and
// the arrows; each reads its row, column and, for a difference, better or worse.
class PlanComparison : public QWidget {
    Q_OBJECT

public:
    PlanComparison(const ReportStore& report, const CalculatorStore& calculator,
                   const ComparisonStore& comparison, const RangeStore& range,
                   const ComparedRangeStore& comparedRanges, const LocaleStore& locale,
                   QWidget* parent = nullptr);

    const ComparisonTableData& data() const { return m_data; }
    // Whether the differences stand under the figures, as in a narrow window.
    bool stacked() const { return m_stacked; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();
    void place();
    // What filling the table took: rewriting cells in place, widening the columns a longer
    // figure no longer fitted, or measuring every column and row again.
    enum class Fill { Rewritten, Widened, Measured };
    // Fills the table: each difference in a column of its own, or stacked under its figure.
    Fill fill(bool stacked);
    // Writes one cell; answers whether its text changed.
    bool put(int row, int column, const QString& text, const QColor& colour, const QString& spoken,
             Qt::Alignment alignment);
    // Measures the whole table in the form it has and fits it to the window's width.
    void measure();
    // The wide table measured as it is; stacked when the window cannot hold it.
    void stackIfTooWide();
    int contentWidth() const;
    void fit();

    const ReportStore& m_report;
    const CalculatorStore& m_calculator;
    const ComparisonStore& m_comparison;
    const RangeStore& m_range;
    const ComparedRangeStore& m_comparedRanges;
    const LocaleStore& m_locale;
    QLabel* m_title;
    QTableWidget* m_table;
    QLabel* m_notes;
    ComparisonTableData m_data;
    bool m_stacked = false;
    // Per compared column: the number of differences, or -1 for an error.
    QList<int> m_shape;
    // The width the table needs with the differences beside the figures.
    int m_wideWidth = 0;
};

} // namespace vantorel
