/*
 * Serves yearly result rows as a flat Qt table whose visible columns are a chosen list of
 * ResultsColumn values. Each column's colour, font and alignment, and its heading, are stored per
 * enumerator and looked up by the column's enum value rather than by its position. setContent
 * swaps in new rows and columns and tells views only what changed. setHeaderTexts retranslates the
 * headings independently of the rows. widestText lets a view size a column by the widest text the
 * current rows produce.
 */
#include "report/ResultsTableModel.h"

#include "localisation/Formatting.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <algorithm>
#include <optional>
#include <utility>

namespace vantorel {

namespace {

// Cells are set in 0.875rem text.
constexpr int CellTextPx = 14;

// Takes the font by value, so the caller's font keeps its own weight.
QFont withWeight(QFont font, QFont::Weight weight)
{
    font.setWeight(weight);
    return font;
}

} // namespace

ResultsTableModel::ResultsTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
    // Text cells use the application font. Figures use the system's fixed-width font, so digits
    // line up across rows.
    QFont text = QGuiApplication::font();
    text.setPixelSize(CellTextPx);
    QFont numbers = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    numbers.setPixelSize(CellTextPx);

    const QColor ink(0x11, 0x18, 0x27);
    const QColor red(0xdc, 0x26, 0x26);
    const QColor green(0x16, 0xa3, 0x4a);
    const QColor blue(0x25, 0x63, 0xeb);
    const QColor grey(0x4b, 0x55, 0x63);
    const QColor amber(0xd9, 0x77, 0x06);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // The looks are indexed by the enum's value; each of the 14 enumerators is set below.
    const auto set = [this](ResultsColumn column, Look look) {
        m_looks[static_cast<std::size_t>(column)] = std::move(look);
    };
    using enum ResultsColumn;
    set(Year, {ink, withWeight(text, QFont::Medium), Qt::AlignLeft | Qt::AlignVCenter});
    set(ContributionApplied, {ink, numbers, right});
    set(WithdrawalApplied, {red, numbers, right});
    set(TotalInvested, {ink, numbers, right});
    set(AnnualProfit, {green, numbers, right});
    set(TotalProfit, {green, withWeight(numbers, QFont::Medium), right});
    set(PortfolioValue, {blue, withWeight(numbers, QFont::DemiBold), right});
    set(MonthlyProfit, {ink, numbers, right});
    set(InflationRate, {grey, numbers, right});
    set(RealValue, {amber, numbers, right});
    set(MonthlyRealProfit, {amber, numbers, right});
    set(OneOff, {ink, numbers, right});
    set(Fees, {red, numbers, right});
    set(Tax, {red, numbers, right});
}

void ResultsTableModel::setContent(std::vector<YearlyResult> rows,
                                   std::vector<ResultsColumn> columns)
{
    // A different column list changes what every position means, so views are reset instead of
    // patched.
    if (columns != m_columns) {
        beginResetModel();
        m_rows = std::move(rows);
        m_columns = std::move(columns);
        endResetModel();
        return;
    }
    const int before = rowCount();
    const int after = static_cast<int>(rows.size());
    std::vector<YearlyResult> previous;
    // Rows only ever come or go at the end. Swapping the vector between begin and end lets views
    // see the new count exactly when Qt expects it.
    if (after < before) {
        beginRemoveRows({}, after, before - 1);
        previous = std::exchange(m_rows, std::move(rows));
        endRemoveRows();
    } else if (after > before) {
        beginInsertRows({}, before, after - 1);
        previous = std::exchange(m_rows, std::move(rows));
        endInsertRows();
    } else {
        // The old rows are kept only to compare figures below.
        previous = std::exchange(m_rows, std::move(rows));
    }
    // Rows that stayed carry new figures. Each column names the rows whose figure moved, as
    // an edit leaves whole columns alone and the views redraw only what is named.
    const std::size_t kept = std::min(previous.size(), m_rows.size());
    // Changed rows in a column are reported as one span from the first to the last. Example:
    // changes in rows 3 and 7 give one signal for rows 3 to 7, including the unchanged rows
    // between them.
    for (int column = 0; column < columnCount(); ++column) {
        const ResultsColumn which = m_columns[static_cast<std::size_t>(column)];
        std::optional<std::size_t> first;
        std::size_t last = 0;
        for (std::size_t row = 0; row < kept; ++row) {
            // A cell's text follows from its figure alone; NaN is taken as moved.
            if (columnValue(previous[row], which) == columnValue(m_rows[row], which))
                continue;
            if (!first)
                first = row;
            last = row;
        }
        if (first)
            Q_EMIT dataChanged(index(static_cast<int>(*first), column),
                               index(static_cast<int>(last), column));
    }
}

void ResultsTableModel::setHeaderTexts(const LocaleCode& locale, const QString& contributionHeader)
{
    // Headings are made for all 14 enumerators, not only the visible ones, so a later change of
    // columns needs no retranslation.
    std::array<QString, ResultsColumnCount> headers;
    for (std::size_t column = 0; column < headers.size(); ++column)
        headers[column] =
            columnHeader(static_cast<ResultsColumn>(column), contributionHeader, locale);
    QString group = QString::fromStdString(translate(locale, "table.groupPurchasingPower"));
    // Unchanged texts emit nothing, which spares the views a header repaint.
    if (headers == m_headers && group == m_groupHeader)
        return;
    m_headers = std::move(headers);
    m_groupHeader = std::move(group);
    // With no columns, columnCount() − 1 would be −1, an invalid section range.
    if (!m_columns.empty())
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QString ResultsTableModel::widestText(int column) const
{
    // An out-of-range column or an empty table gives an empty text.
    if (column < 0 || column >= columnCount() || m_rows.empty())
        return {};
    const ResultsColumn which = m_columns[static_cast<std::size_t>(column)];
    const auto [lowest, highest] =
        std::minmax_element(m_rows.begin(), m_rows.end(), [which](const auto& a, const auto& b) {
            return columnValue(a, which) < columnValue(b, which);
        });
    // A text grows with the number's magnitude and by its sign, so one of the two extremes
    // is the widest.
    QString low = cellText(*lowest, which);
    QString high = cellText(*highest, which);
    return low.size() > high.size() ? low : high;
}

int ResultsTableModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has rows, and no cell has children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ResultsTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QString ResultsTableModel::cellText(const YearlyResult& row, ResultsColumn column) const
{
    switch (column) {
    case ResultsColumn::Year:
        // The year is shown as a plain integer without the number formatting applied to the
        // amounts.
        return QString::number(row.year);
    case ResultsColumn::InflationRate:
        return formatPercent(row.yearInflationRate);
    default:
        return formatNumber(columnValue(row, column));
    }
}

QVariant ResultsTableModel::data(const QModelIndex& index, int role) const
{
    // Rejects invalid indices and ones with a parent before m_columns and m_rows are indexed.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ResultsColumn column = m_columns[static_cast<std::size_t>(index.column())];
    switch (role) {
    case Qt::DisplayRole:
        return cellText(m_rows[static_cast<std::size_t>(index.row())], column);
    case Qt::ForegroundRole:
        return lookOf(column).colour;
    case Qt::FontRole:
        return lookOf(column).font;
    case Qt::TextAlignmentRole:
        return static_cast<int>(lookOf(column).alignment);
    default:
        return {};
    }
}

QVariant ResultsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    const ResultsColumn column = m_columns[static_cast<std::size_t>(section)];
    switch (role) {
    case Qt::DisplayRole:
        // Looked up by the column's enum value, not by section, because m_headers holds every
        // enumerator.
        return m_headers[static_cast<std::size_t>(column)];
    case Qt::TextAlignmentRole:
        // Headings stand over their figures: numbers to the right.
        return static_cast<int>(lookOf(column).alignment);
    case GroupHeaderRole:
        // Only the two real-value columns carry the group text; the others return an empty
        // variant.
        return inPurchasingPowerGroup(column) ? QVariant(m_groupHeader) : QVariant();
    default:
        return {};
    }
}

Qt::ItemFlags ResultsTableModel::flags(const QModelIndex& index) const
{
    // Cells are enabled but neither selectable nor editable.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

} // namespace vantorel
