#pragma once

#include <QHBoxLayout>

class QPushButton;

namespace vantorel {

// The row under a dialog's content: a primary button that confirms and an outlined one that
// cancels, side by side at the row's start. Neither is an auto-default, so Enter in a field
// goes to the dialog's own handling; both take Tab and clicks.
class DialogButtonRow : public QHBoxLayout {
    Q_OBJECT

public:
    // The buttons are children of parent, named <namePrefix>ConfirmButton and
    // <namePrefix>CancelButton; the caller adds the row to parent's layout.
    DialogButtonRow(QWidget* parent, const QString& namePrefix);

    QPushButton* confirmButton() const { return m_confirm; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    QPushButton* m_confirm;
    QPushButton* m_cancel;
};

} // namespace vantorel
