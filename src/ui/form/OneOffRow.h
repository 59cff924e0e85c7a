#pragma once

#include "ui/form/RemoveButton.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;

namespace vantorel {

class FlowLayout;
class FormField;
class NumericInput;

// One one-off amount: its year, whether it is a deposit or a withdrawal, its size and the
// button that removes it. The kind is the sign of the stored amount; the amount field shows
// its size. The row only shows values and reports edits; its panel knows its position.
class OneOffRow : public QWidget {
    Q_OBJECT

public:
    explicit OneOffRow(QWidget* parent = nullptr);

    NumericInput* yearInput() const { return m_year; }
    QComboBox* kindCombo() const { return m_kind; }
    NumericInput* amountInput() const { return m_amount; }
    QPushButton* removeButton() const { return m_remove; }

    struct Labels {
        QString year;
        QString kind;
        QString deposit;
        QString withdrawal;
        QString amount;
        QString remove;
        QString yearHint;
    };
    void setLabels(const Labels& labels);
    // The entry as stored, and the last year it may name.
    void setEntry(double year, double amount, double lastYear);
    void setCurrency(const QString& currency);
    // Below 640 px the columns and the gaps are narrower.
    void setWide(bool wide);
    // Above 640 px the remove button says "Remove"; otherwise it shows a trash can only.
    void setRemoveText(bool withText);

    bool withdrawal() const;

Q_SIGNALS:
    void yearCommitted(std::optional<double> year);
    void kindChosen(bool withdrawal);
    void amountCommitted(std::optional<double> amount);
    void removeClicked();

private:
    NumericInput* m_year;
    QComboBox* m_kind;
    NumericInput* m_amount;
    FormField* m_yearField;
    FormField* m_kindField;
    FormField* m_amountField;
    QLabel* m_yearHint;
    RemoveButton* m_remove;
    FlowLayout* m_fieldsLayout;
};

} // namespace vantorel
