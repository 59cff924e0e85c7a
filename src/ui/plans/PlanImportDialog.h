#pragma once

#include "report/PlanImportPreview.h"

#include <QList>
#include <QObject>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace vantorel {

class ModalDialog;

// The preview of a plan file before anything is imported: a line of explanation, then one
// row per plan in the file with a check box, its name and its final value or first error
// (importable plans start checked, the others cannot be checked), then Import and Cancel.
// Import can be pressed while at least one plan is checked. The list scrolls when the window
// cannot hold it; names and messages wrap. Esc, the close button and a click beside the
// dialog close it like Cancel.
class PlanImportDialog : public QObject {
    Q_OBJECT

public:
    explicit PlanImportDialog(QWidget* anchor);

    void setTexts(const QString& title, const QString& intro, const QString& import,
                  const QString& cancel, const QString& close);

    // Replaces the listed plans, in file order.
    void setRows(const QList<PlanImportRow>& rows);
    int rowCount() const { return int(m_checks.size()); }

    void open();
    void close();
    bool isOpen() const;

    // The positions of the checked plans, in file order.
    QList<int> chosen() const;
    // While a write runs, Import cannot be pressed.
    void setConfirmEnabled(bool enabled);

    ModalDialog* dialog() const { return m_dialog; }

Q_SIGNALS:
    void confirmed();
    // Cancel, Esc, the close button or a click beside the dialog.
    void cancelled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateConfirm();

    ModalDialog* m_dialog;
    QLabel* m_intro;
    QScrollArea* m_area;
    QWidget* m_list;
    QVBoxLayout* m_rows;
    QPushButton* m_confirm;
    QPushButton* m_cancel;
    QList<QCheckBox*> m_checks;
    bool m_confirmEnabled = true;
    bool m_confirming = false;
};

} // namespace vantorel
