/*
 * Builds a name prompt inside a ModalDialog with four parts: a label, a line edit, an error label
 * that appears only while it has text, and a confirm/cancel button row whose clicks are passed on
 * as confirmed and cancelled. The owner fills the texts with setTexts and opens the prompt with a
 * starting name. Through setError and setConfirmEnabled, the owner also decides whether the name
 * may be confirmed; the dialog itself checks nothing.
 */
#include "ui/plans/PlanNameDialog.h"

#include "ui/controls/DialogButtonRow.h"
#include "ui/controls/ModalDialog.h"
#include "ui/style/Metrics.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantorel {

PlanNameDialog::PlanNameDialog(const QString& purpose, QWidget* anchor)
    : QObject(anchor)
    , m_dialog(new ModalDialog(anchor))
{
    // Every object name starts with purpose, so "renamePlan" gives renamePlanDialog,
    // renamePlanNameInput and renamePlanNameErrorLabel, and dialogs with different purposes get
    // distinct names.
    m_dialog->setObjectName(purpose + QStringLiteral("Dialog"));
    m_dialog->setPanelWidth(rem(24));

    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(rem(0.75));
    // Zero spacing here, so the only gaps are the 0.5rem after the label and the error label's
    // 0.5rem top margin, which takes no room while that label is hidden.
    auto* field = new QVBoxLayout;
    field->setSpacing(0);
    layout->addLayout(field);

    m_label = new QLabel(content);
    m_label->setObjectName(purpose + QStringLiteral("NameLabel"));
    m_label->setProperty("planNameLabel", true);
    field->addWidget(m_label);
    field->addSpacing(rem(0.5));

    m_input = new QLineEdit(content);
    m_input->setObjectName(purpose + QStringLiteral("NameInput"));
    m_label->setBuddy(m_input);
    field->addWidget(m_input);

    m_error = new QLabel(content);
    m_error->setObjectName(purpose + QStringLiteral("NameErrorLabel"));
    m_error->setProperty("planError", true);
    m_error->setWordWrap(true);
    m_error->setContentsMargins(0, rem(0.5), 0, 0);
    m_error->hide();
    field->addWidget(m_error);

    auto* buttons = new DialogButtonRow(content, purpose);
    m_confirm = buttons->confirmButton();
    m_cancel = buttons->cancelButton();
    layout->addLayout(buttons);
    m_dialog->setContent(content);

    connect(m_confirm, &QPushButton::clicked, this, &PlanNameDialog::confirmed);
    connect(m_cancel, &QPushButton::clicked, this, &PlanNameDialog::cancelled);
    // Enter goes through the button, so a disabled confirm blocks the keyboard too and confirmed
    // comes from the button's click either way.
    connect(m_input, &QLineEdit::returnPressed, this, [this] {
        if (m_confirm->isEnabled())
            m_confirm->click();
    });
}

void PlanNameDialog::setTexts(const QString& title, const QString& label,
                              const QString& placeholder, const QString& primary,
                              const QString& cancel, const QString& close)
{
    m_dialog->setTitle(title);
    m_dialog->setCloseAccessibleName(close);
    m_label->setText(label);
    m_input->setPlaceholderText(placeholder);
    m_input->setAccessibleName(label);
    m_confirm->setText(primary);
    m_cancel->setText(cancel);
}

void PlanNameDialog::open(const QString& text)
{
    m_input->setText(text);
    setError({});
    m_dialog->open();
    // Selected after opening so that typing replaces the whole starting name.
    m_input->selectAll();
}

void PlanNameDialog::close()
{
    m_dialog->close();
}

bool PlanNameDialog::isOpen() const
{
    return m_dialog->isOpen();
}

QString PlanNameDialog::text() const
{
    return m_input->text();
}

void PlanNameDialog::setError(const QString& error)
{
    m_error->setText(error);
    m_error->setVisible(!error.isEmpty());
}

void PlanNameDialog::setConfirmEnabled(bool enabled)
{
    m_confirm->setEnabled(enabled);
}

} // namespace vantorel
