#pragma once

#include "engine/SimulationParams.h"

#include <QList>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vantorel {

class LocaleStore;
class OneOffRow;

// Which part of a one-off amount an edit replaces.
enum class OneOffPart { Year, Kind, Amount };

// The one-off deposits and withdrawals: the heading with its description, one row per
// entry in list order (two in one year are allowed and both apply), the empty-list text and
// the add button. Rows are kept and updated in place; one is created or removed only when
// the number of entries changes.
class OneOffsPanel : public QWidget {
    Q_OBJECT

public:
    explicit OneOffsPanel(const LocaleStore& locale, QWidget* parent = nullptr);

    void setParams(const SimulationParams& params);
    void setCurrency(const QString& currency);
    // Below 640 px the texts are smaller and the rows narrower.
    void setWide(bool wide);
    // Above 640 px rows show "Remove" in words.
    void setLargerThanSm(bool largerThanSm);

    // The entry with one part replaced as the row shows it: the year (1 when emptied), the
    // kind (the size kept, the sign changed) or the size (0 when emptied, the kind kept).
    static OneOff edited(OneOff entry, OneOffPart part, double value);

Q_SIGNALS:
    void add();
    void remove(int position);
    // Year: the year; Kind: 1 for a withdrawal, 0 for a deposit; Amount: the size.
    void updateEntry(int position, vantorel::OneOffPart part, double value);
    // Rows were added or removed.
    void rowsChanged();

private:
    void retranslate();
    void retranslateRow(OneOffRow* row) const;
    void setRowCount(int count);
    void showEntries();
    void emitFromRow(OneOffRow* row, OneOffPart part, double value);

    const LocaleStore& m_locale;
    QLabel* m_title;
    QLabel* m_description;
    QLabel* m_empty;
    QWidget* m_rowsBox;
    QVBoxLayout* m_rowsLayout;
    QPushButton* m_add;
    QVBoxLayout* m_layout;
    QList<OneOffRow*> m_rows;
    std::vector<OneOff> m_shown;
    double m_lastYear = 0;
    bool m_drawn = false;
    QString m_currency = QStringLiteral("EUR");
    bool m_wide = false;
    bool m_largerThanSm = false;
    bool m_updating = false;
};

} // namespace vantorel
