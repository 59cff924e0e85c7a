#pragma once

#include "ui/form/RemoveButton.h"

#include <QWidget>

#include <optional>

class QHBoxLayout;
class QLabel;

namespace vantorel {

class FormField;
class NumericInput;

// One entry of an override list: its year, its value and the button that removes it, kept
// on one line. The row only shows values and reports edits; its panel knows its position.
class OverrideRow : public QWidget {
    Q_OBJECT

public:
    // purpose names the row's children; value is the entry's value input, owned from now on.
    // withYearHint adds the warning under the year for a year outside the horizon.
    OverrideRow(const QString& purpose, NumericInput* value, bool withYearHint,
                QWidget* parent = nullptr);

    NumericInput* yearInput() const { return m_year; }
    NumericInput* valueInput() const { return m_value; }
    QPushButton* removeButton() const { return m_remove; }

    void setLabels(const QString& year, const QString& value, const QString& remove);
    // The year, and the horizon whose last year is the most the input takes.
    void setYear(double year, double years);
    void setYearHint(const QString& text);
    // Below 640 px the columns and the gaps are narrower.
    void setWide(bool wide);
    // Above 640 px the remove button says "Remove"; otherwise it shows a trash can only.
    void setRemoveText(bool withText);

Q_SIGNALS:
    void yearCommitted(std::optional<double> year);
    void valueCommitted(std::optional<double> value);
    void removeClicked();

private:
    void showYearHint();

    NumericInput* m_year;
    NumericInput* m_value;
    FormField* m_yearField;
    FormField* m_valueField;
    RemoveButton* m_remove;
    QLabel* m_yearHint = nullptr;
    QHBoxLayout* m_layout;
    bool m_wide = false;
    double m_shownYear = 1;
    double m_years = 1;
};

} // namespace vantorel
