#include "ui/results/compare/PlanComparison.h"

#include "localisation/LocaleStore.h"
#include "report/ReportStore.h"
#include "state/CalculatorStore.h"
#include "state/ComparedRangeStore.h"
#include "state/ComparisonStore.h"
#include "state/RangeStore.h"
#include "ui/results/compare/ComparisonCellDelegate.h"
#include "ui/style/Metrics.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vantorel {

namespace {

// Green and red that keep a contrast above 4.5:1 on white; the sign says the same in words.
const QColor BetterColour(0x15, 0x80, 0x3d);
const QColor WorseColour(0xb9, 0x1c, 0x1c);
const QColor LabelColour(0x47, 0x55, 0x69);

QColor verdictColour(ComparisonVerdict verdict)
{
    switch (verdict) {
    case ComparisonVerdict::Better:
        return BetterColour;
    case ComparisonVerdict::Worse:
        return WorseColour;
    case ComparisonVerdict::Equal:
    case ComparisonVerdict::Neutral:
        break;
    }
    return {};
}

} // namespace

PlanComparison::PlanComparison(const ReportStore& report, const CalculatorStore& calculator,
                               const ComparisonStore& comparison, const RangeStore& range,
                               const ComparedRangeStore& comparedRanges, const LocaleStore& locale,
                               QWidget* parent)
    : QWidget(parent)
    , m_report(report)
    , m_calculator(calculator)
    , m_comparison(comparison)
    , m_range(range)
    , m_comparedRanges(comparedRanges)
    , m_locale(locale)
    , m_title(new QLabel(this))
    , m_table(new QTableWidget(this))
    , m_notes(new QLabel(this))
{
    setObjectName(QStringLiteral("planComparison"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(rem(0.5));
    m_title->setObjectName(QStringLiteral("planComparisonTitleLabel"));
    m_title->setProperty("heading", 3);
    m_table->setObjectName(QStringLiteral("planComparisonTableWidget"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setTabKeyNavigation(false);
    m_table->setWordWrap(true);
    m_table->setShowGrid(false);
    m_table->setAlternatingRowColors(true);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_table->verticalHeader()->hide();
    m_table->setItemDelegate(new ComparisonCellDelegate(m_table));
    m_table->horizontalHeader()->setHighlightSections(false);
    // A white card like the other results; a cell keeps its green or red until it is the
    // current one, and its sign says the same in every case.
    m_table->setStyleSheet(QStringLiteral(
        "#planComparisonTableWidget { background: white; alternate-background-color: #f8fafc;"
        " border: 1px solid #e2e8f0; border-radius: 8px; color: #0f172a;"
        " selection-background-color: #dbeafe; selection-color: #0f172a; }"
        "#planComparisonTableWidget QHeaderView { background: white; }"
        "#planComparisonTableWidget QHeaderView::section { background: white; color: #334155;"
        " border: none; border-bottom: 1px solid #e2e8f0; padding: 6px 12px; font-weight: 600; }"
        "#planComparisonTableWidget QHeaderView::section:vertical { border-bottom: none;"
        " font-weight: 400; color: #475569; }"
        "#planComparisonTableWidget QTableCornerButton::section { background: white; border: none;"
        " border-bottom: 1px solid #e2e8f0; }"
        "#planComparisonTableWidget::item { padding: 6px 12px; }"));
    m_notes->setObjectName(QStringLiteral("planComparisonNotesLabel"));
    m_notes->setWordWrap(true);
    layout->addWidget(m_title);
    layout->addWidget(m_table);
    layout->addWidget(m_notes);

    connect(&report, &ReportStore::resultChanged, this, &PlanComparison::render);
    connect(&calculator, &CalculatorStore::currencyChanged, this, &PlanComparison::render);
    connect(&comparison, &ComparisonStore::comparisonChanged, this, &PlanComparison::render);
    connect(&range, &RangeStore::rangeChanged, this, &PlanComparison::render);
    connect(&comparedRanges, &ComparedRangeStore::rangesChanged, this, &PlanComparison::render);
    connect(&locale, &LocaleStore::localeChanged, this, &PlanComparison::render);
    render();
}

void PlanComparison::render()
{
    const bool shown = !m_comparison.compared().empty();
    setVisible(shown);
    if (!shown) {
        m_data = {};
        return;
    }
    // While the form shows its range, every plan's is listed, drawn with the same seed.
    std::optional<ComparisonRanges> ranges;
    if (m_range.active()) {
        ranges.emplace();
        ranges->current = m_range.current();
        for (const ComparedPlan& plan : m_comparison.compared())
            ranges->compared.push_back(m_comparedRanges.range(plan.id));
    }
    ComparisonTableData data = comparisonTable(
        m_report.result(), m_calculator.errors(), m_calculator.currency(), m_comparison.compared(),
        m_locale.currentLocale(), ranges ? &*ranges : nullptr);
    // An edit that moves no written figure leaves the table as it is.
    if (data == m_data)
        return;
    m_data = std::move(data);
    place();
}

void PlanComparison::place()
{
    m_title->setText(m_locale.translate("compare.tableTitle"));
    m_table->setAccessibleName(m_title->text());
    switch (fill(m_stacked)) {
    case Fill::Rewritten:
        return;
    case Fill::Widened:
        // Columns only grow on an edit, so a table that was stacked stays so; a wide one
        // stacks once it no longer fits.
        stackIfTooWide();
        fit();
        return;
    case Fill::Measured:
        measure();
        return;
    }
}

void PlanComparison::measure()
{
    // The wide table is preferred; when the window cannot hold it, each difference goes
    // under its plan's figure instead of beside it.
    if (m_stacked)
        fill(false);
    stackIfTooWide();
    fit();
}

void PlanComparison::stackIfTooWide()
{
    if (m_stacked)
        return;
    m_wideWidth = contentWidth();
    if (m_wideWidth > width())
        fill(true);
}

bool PlanComparison::put(int row, int column, const QString& text, const QColor& colour,
                         const QString& spoken, Qt::Alignment alignment)
{
    QTableWidgetItem* item = m_table->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_table->setItem(row, column, item);
    }
    const bool changed = item->text() != text;
    // An item ignores a value it already holds: an unchanged cell is not drawn again.
    item->setText(text);
    item->setTextAlignment(alignment);
    item->setData(Qt::ForegroundRole, colour.isValid() ? QVariant(QBrush(colour)) : QVariant());
    item->setData(Qt::AccessibleTextRole, spoken.isEmpty() ? QVariant() : QVariant(spoken));
    return changed;
}

PlanComparison::Fill PlanComparison::fill(bool stacked)
{
    const int rows = static_cast<int>(m_data.rows.size());
    // The row labels stand in a column of their own, so that they can wrap.
    int columns = 1;
    QList<int> shape;
    for (const ComparisonColumn& column : m_data.columns) {
        columns += column.differences.empty() || stacked ? 1 : 2;
        shape.append(column.error.isEmpty() ? static_cast<int>(column.differences.size()) : -1);
    }
    bool remeasure = stacked != m_stacked || shape != m_shape || rows != m_table->rowCount() ||
                     columns != m_table->columnCount();
    m_stacked = stacked;
    if (remeasure) {
        m_shape = shape;
        m_table->clearContents();
        m_table->clearSpans();
        m_table->setRowCount(rows);
        m_table->setColumnCount(columns);
    }
    // The figures an edit changed: only their columns are measured again.
    QList<QPoint> changed;

    constexpr Qt::Alignment Figure = Qt::AlignRight | Qt::AlignVCenter;
    for (int row = 0; row < rows; ++row) {
        remeasure |= put(row, 0, m_data.rowLabels[static_cast<size_t>(row)], LabelColour, {},
                         Qt::AlignLeft | Qt::AlignVCenter);
    }

    QStringList headings{QString()};
    QStringList notes;
    QList<int> errorColumns;
    int at = 1;
    for (const ComparisonColumn& column : m_data.columns) {
        headings.append(column.heading);
        if (!column.note.isEmpty())
            notes.append(column.heading + QStringLiteral(": ") + column.note);
        if (!column.error.isEmpty()) {
            // The first reason the plan cannot be simulated, in place of its figures.
            remeasure |= put(0, at, column.error, WorseColour, {}, Qt::AlignLeft | Qt::AlignTop);
            for (int row = 1; row < rows; ++row)
                put(row, at, {}, {}, {}, Figure);
            if (rows > 1 && m_table->rowSpan(0, at) != rows)
                m_table->setSpan(0, at, rows, 1);
            errorColumns.append(at++);
            continue;
        }
        for (int row = 0; row < rows; ++row) {
            const auto index = static_cast<size_t>(row);
            const bool under = stacked && !column.differences.empty();
            const QString spoken = under ? column.values[index] + QStringLiteral(", ") +
                                               column.differences[index].spoken
                                         : QString();
            bool rewritten = put(row, at, column.values[index], {}, spoken, Figure);
            QTableWidgetItem* item = m_table->item(row, at);
            if (under) {
                const ComparisonDifference& difference = column.differences[index];
                rewritten |= item->data(ComparisonCellDelegate::DifferenceRole).toString() !=
                             difference.text;
                item->setData(ComparisonCellDelegate::DifferenceRole, difference.text);
                const QColor colour = verdictColour(difference.verdict);
                item->setData(ComparisonCellDelegate::DifferenceColourRole,
                              colour.isValid() ? QVariant(colour) : QVariant());
            }
            if (rewritten)
                changed.append({at, row});
        }
        ++at;
        if (column.differences.empty() || stacked)
            continue;
        headings.append(m_data.differenceHeading);
        for (int row = 0; row < rows; ++row) {
            const ComparisonDifference& difference = column.differences[static_cast<size_t>(row)];
            if (put(row, at, difference.text, verdictColour(difference.verdict), difference.spoken,
                    Figure))
                changed.append({at, row});
        }
        ++at;
    }
    for (int column = 0; column < columns; ++column) {
        QTableWidgetItem* header = m_table->horizontalHeaderItem(column);
        if (!header || header->text() != headings[column]) {
            m_table->setHorizontalHeaderItem(column, new QTableWidgetItem(headings[column]));
            remeasure = true;
        }
    }
    const QString noteText = notes.join(u'\n');
    if (m_notes->text() != noteText)
        m_notes->setText(noteText);
    m_notes->setVisible(!notes.isEmpty());

    if (!remeasure) {
        // A figure's column grows when it no longer holds it and keeps its width otherwise,
        // so that the table does not shift on every keystroke. Rows keep their heights: the
        // labels and the error texts, which wrap, have not changed.
        bool widened = false;
        for (const QPoint& cell : std::as_const(changed)) {
            const int needed =
                m_table->sizeHintForIndex(m_table->model()->index(cell.y(), cell.x())).width();
            if (needed > m_table->columnWidth(cell.x())) {
                m_table->setColumnWidth(cell.x(), needed);
                widened = true;
            }
        }
        return widened ? Fill::Widened : Fill::Rewritten;
    }

    m_table->resizeColumnsToContents();
    if (stacked)
        m_table->setColumnWidth(0, qMin(m_table->columnWidth(0), rem(9)));
    // An error wraps within a column of a figure's width rather than widening the table.
    for (int column : std::as_const(errorColumns))
        m_table->setColumnWidth(column, qMin(m_table->columnWidth(column), rem(12)));
    m_table->resizeRowsToContents();
    return Fill::Measured;
}

int PlanComparison::contentWidth() const
{
    int width = 2 * m_table->frameWidth();
    for (int column = 0; column < m_table->columnCount(); ++column)
        width += m_table->columnWidth(column);
    return width;
}

void PlanComparison::fit()
{
    // The whole table shows at once and no wider than its columns: the page scrolls, the
    // table only sideways when the window is narrower than it.
    const int width = contentWidth();
    m_table->setMaximumWidth(width);
    int height = 2 * m_table->frameWidth() + m_table->horizontalHeader()->sizeHint().height();
    for (int row = 0; row < m_table->rowCount(); ++row)
        height += m_table->rowHeight(row);
    if (width > this->width())
        height += m_table->horizontalScrollBar()->sizeHint().height();
    m_table->setFixedHeight(height);
}

void PlanComparison::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_data.columns.empty())
        return;
    // Across the width of the wide table, the table changes its form. The wide width known
    // may be short of the figures written since, so the wide form is measured before it stays.
    if (m_stacked != (m_wideWidth > width())) {
        fill(!m_stacked);
        stackIfTooWide();
    }
    fit();
}

} // namespace vantorel
