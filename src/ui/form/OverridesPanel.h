#pragma once

#include <QList>
#include <QWidget>

#include <optional>
#include <string_view>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vantorel {

class LocaleStore;
class NumericInput;
class OverrideRow;
class StackColumn;

// Which part of an entry an edit replaces.
enum class OverridePart { Year, Value };

// What the contribution and the inflation override panels share: the heading with its
// description, the "Add Override" buttons, the duplicate-years warning or the empty-list
// text, and one row per entry in list order. Rows are kept and updated in place; a row is
// created or removed only when the number of entries changes.
class OverridesPanel : public QWidget {
    Q_OBJECT

public:
    // Below 640 px the texts are smaller and the rows narrower.
    void setWide(bool wide);
    // Above 640 px an empty list offers the header button and rows show "Remove" in words.
    void setLargerThanSm(bool largerThanSm);
    // At 640 px and below the bottom button is always there.
    void setSmOrSmaller(bool smOrSmaller);
    void setDuplicateYears(const std::vector<double>& years);

Q_SIGNALS:
    void add();
    void remove(int position);
    // value: the year (1 when emptied), or the entry's value (0 when emptied), a rate
    // already as a fraction.
    void updateEntry(int position, vantorel::OverridePart part, double value);
    // Rows were added or removed, other than a batch of a long list, which threads its rows
    // into the Tab order itself.
    void rowsChanged();

protected:
    struct Keys {
        std::string_view description;
        std::string_view empty;
        std::string_view valueLabel;
    };

    OverridesPanel(const QString& purpose, const LocaleStore& locale, Keys keys, bool withYearHint,
                   QWidget* parent);

    const LocaleStore& locale() const { return m_locale; }
    void setTitle(const QString& title);
    // Shows count entries under the horizon years. Rows are kept and their values replaced;
    // missing rows come from the spare ones or are built, a few at once and the rest a batch
    // per turn of the event loop, so that the largest plan holds up no frame; showEntryAt is
    // called for each row as it is shown. Commits that arrive meanwhile (a focused field
    // losing its row) are not reported.
    void showEntries(double years, int count);
    // The year and the value an entry shows.
    void showEntry(int position, double year, std::optional<double> value);
    // Shows the entry at this position through showEntry.
    virtual void showEntryAt(int position) = 0;

    virtual NumericInput* createValueInput() = 0;
    // The committed value of a row's value input as the entry stores it.
    virtual double storedValue(std::optional<double> value) const = 0;
    virtual void retranslate();

private:
    void setHorizon(double years);
    // Shows count rows; announce says so to the form, which orders the Tab chain again.
    void setRowCount(int count, bool announce = true);
    void buildMoreRows();
    OverrideRow* takeRow();
    void retranslateRow(OverrideRow* row) const;
    void showParts();
    void emitFromRow(OverrideRow* row, OverridePart part, double value);

    const LocaleStore& m_locale;
    const QString m_purpose;
    const Keys m_keys;
    const bool m_withYearHint;
    QLabel* m_title;
    QLabel* m_description;
    QPushButton* m_headerAdd;
    QLabel* m_duplicates;
    QLabel* m_empty;
    // Not a layout: showing a row in one would lay the whole page out at once.
    StackColumn* m_rowsBox;
    QPushButton* m_bottomAdd;
    QVBoxLayout* m_layout;
    // The rows shown, in list order; some entries may still wait for theirs.
    QList<OverrideRow*> m_rows;
    // Rows of entries since removed, hidden and kept for the next entries: a switch between
    // a large plan and a small one builds no row twice. Last in list order first.
    QList<OverrideRow*> m_spare;
    int m_count = 0;
    bool m_buildScheduled = false;
    std::vector<double> m_duplicateYears;
    double m_years = 0;
    bool m_wide = false;
    bool m_largerThanSm = false;
    bool m_smOrSmaller = true;
    bool m_updating = false;
};

} // namespace vantorel
