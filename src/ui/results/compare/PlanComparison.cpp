#include "ui/results/compare/PlanComparison.h"

#include "localisation/LocaleStore.h"
#include "report/ReportStore.h"
#include "state/CalculatorStore.h"
#include "state/ComparisonStore.h"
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

QTableWidgetItem* cell(const QString& text, const QString& spoken = {})
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (!spoken.isEmpty())
        item->setData(Qt::AccessibleTextRole, spoken);
    return item;
}

} // namespace

PlanComparison::PlanComparison(const ReportStore& report, const CalculatorStore& calculator,
                               const ComparisonStore& comparison, const LocaleStore& locale,
                               QWidget* parent)
    : QWidget(parent)
    , m_report(report)
    , m_calculator(calculator)
    , m_comparison(comparison)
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
    ComparisonTableData data =
        comparisonTable(m_report.result(), m_calculator.errors(), m_calculator.currency(),
                        m_comparison.compared(), m_locale.currentLocale());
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
    // The wide table is tried first; when the window cannot hold it, each difference goes
    // under its plan's figure instead of beside it.
    fill(false);
    m_wideWidth = contentWidth();
    if (m_wideWidth > width())
        fill(true);
    fit();
}

void PlanComparison::fill(bool stacked)
{
    m_stacked = stacked;
    const int rows = static_cast<int>(m_data.rows.size());
    // The row labels stand in a column of their own, so that they can wrap.
    int columns = 1;
    for (const ComparisonColumn& column : m_data.columns)
        columns += column.differences.empty() || stacked ? 1 : 2;
    m_table->clearSpans();
    m_table->setRowCount(rows);
    m_table->setColumnCount(columns);

    for (int row = 0; row < rows; ++row) {
        auto* label = cell(m_data.rowLabels[static_cast<size_t>(row)]);
        label->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setForeground(LabelColour);
        m_table->setItem(row, 0, label);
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
            auto* item = cell(column.error);
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
            item->setForeground(WorseColour);
            m_table->setItem(0, at, item);
            for (int row = 1; row < rows; ++row)
                m_table->setItem(row, at, cell({}));
            if (rows > 1)
                m_table->setSpan(0, at, rows, 1);
            errorColumns.append(at++);
            continue;
        }
        for (int row = 0; row < rows; ++row) {
            const auto index = static_cast<size_t>(row);
            auto* item = cell(column.values[index]);
            if (stacked && !column.differences.empty()) {
                const ComparisonDifference& difference = column.differences[index];
                item->setData(ComparisonCellDelegate::DifferenceRole, difference.text);
                if (const QColor colour = verdictColour(difference.verdict); colour.isValid())
                    item->setData(ComparisonCellDelegate::DifferenceColourRole, colour);
                item->setData(Qt::AccessibleTextRole,
                              column.values[index] + QStringLiteral(", ") + difference.spoken);
            }
            m_table->setItem(row, at, item);
        }
        ++at;
        if (column.differences.empty() || stacked)
            continue;
        headings.append(m_data.differenceHeading);
        for (int row = 0; row < rows; ++row) {
            const ComparisonDifference& difference = column.differences[static_cast<size_t>(row)];
            auto* item = cell(difference.text, difference.spoken);
            if (const QColor colour = verdictColour(difference.verdict); colour.isValid())
                item->setForeground(colour);
            m_table->setItem(row, at, item);
        }
        ++at;
    }
    m_table->setHorizontalHeaderLabels(headings);
    m_notes->setText(notes.join(u'\n'));
    m_notes->setVisible(!notes.isEmpty());

    m_table->resizeColumnsToContents();
    if (stacked)
        m_table->setColumnWidth(0, qMin(m_table->columnWidth(0), rem(9)));
    // An error wraps within a column of a figure's width rather than widening the table.
    for (int column : std::as_const(errorColumns))
        m_table->setColumnWidth(column, qMin(m_table->columnWidth(column), rem(12)));
    m_table->resizeRowsToContents();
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
    // Across the width of the wide table, the table changes its form.
    if (m_stacked != (m_wideWidth > width()))
        fill(!m_stacked);
    fit();
}

} // namespace vantorel
