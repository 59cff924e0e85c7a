#pragma once

#include "engine/SimulationResult.h"
#include "localisation/Translate.h"
#include "report/ResultsColumns.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QString>

#include <array>
#include <vector>

namespace vantorel {

// The yearly rows of a result as a table: one row per year, the columns chosen by the
// caller. Cells are formatted only when a view asks for them, so a view formats what it
// draws and nothing more. Colours, fonts and alignment come through their roles; nothing
// is selectable or editable.
class ResultsTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // headerData: the heading of the group a column stands under, or nothing.
    static constexpr int GroupHeaderRole = Qt::UserRole + 1;

    explicit ResultsTableModel(QObject* parent = nullptr);

    // New rows and columns. Unchanged columns keep the view's columns and only the rows are
    // replaced, added or removed; other columns reset the model.
    void setContent(std::vector<YearlyResult> rows, std::vector<ResultsColumn> columns);

    // The headings in the UI language, the contribution column's as given.
    void setHeaderTexts(const LocaleCode& locale, const QString& contributionHeader);

    const std::vector<ResultsColumn>& columns() const { return m_columns; }
    ResultsColumn columnAt(int section) const { return m_columns.at(section); }

    // The widest text the column holds, found from the extreme values rather than by
    // formatting every row; for sizing the column.
    QString widestText(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Look {
        QColor colour;
        QFont font;
        Qt::Alignment alignment;
    };

    QString cellText(const YearlyResult& row, ResultsColumn column) const;
    const Look& lookOf(ResultsColumn column) const
    {
        return m_looks[static_cast<std::size_t>(column)];
    }

    std::vector<YearlyResult> m_rows;
    std::vector<ResultsColumn> m_columns;
    std::array<Look, ResultsColumnCount> m_looks;
    std::array<QString, ResultsColumnCount> m_headers;
    QString m_groupHeader;
};

} // namespace vantorel
