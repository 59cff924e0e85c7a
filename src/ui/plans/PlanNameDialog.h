#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vantorel {

class ModalDialog;

// A modal dialog that asks for a plan's name: label, text field with a placeholder, the name
// error under it, a primary button and Cancel. Enter in the field presses the primary button
// while it can be pressed; Esc, the close button and a click beside the dialog close it and
// keep what was typed until the next opening.
class PlanNameDialog : public QObject {
    Q_OBJECT

public:
    // purpose: the first word of every object name ("newPlan", "renamePlan").
    PlanNameDialog(const QString& purpose, QWidget* anchor);

    // primary: the label of the primary button.
    void setTexts(const QString& title, const QString& label, const QString& placeholder,
                  const QString& primary, const QString& cancel, const QString& close);

    // Opens with this text in the field and no error.
    void open(const QString& text);
    void close();
    bool isOpen() const;

    QString text() const;
    void setError(const QString& error);
    void setConfirmEnabled(bool enabled);

    ModalDialog* dialog() const { return m_dialog; }

Q_SIGNALS:
    // The primary button was pressed (or Enter in the field).
    void confirmed();
    void cancelled();

private:
    ModalDialog* m_dialog;
    QLabel* m_label;
    QLineEdit* m_input;
    QLabel* m_error;
    QPushButton* m_confirm;
    QPushButton* m_cancel;
};

} // namespace vantorel
