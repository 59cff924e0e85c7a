/*
 * Provides a fixed-size secondary button whose text follows the locale and whose click opens a
 * goal dialog anchored to it. The dialog is created on the first click and reused afterwards.
 */
#include "ui/results/goal/GoalButton.h"

#include "localisation/LocaleStore.h"
#include "ui/results/goal/GoalDialog.h"
#include "ui/style/Theme.h"

namespace vantorel {

GoalButton::GoalButton(CalculatorStore& calculator, ReportStore& report, LocaleStore& locale,
                       QWidget* parent)
    : QPushButton(parent)
    , m_calculator(calculator)
    , m_report(report)
    , m_locale(locale)
{
    setObjectName(QStringLiteral("reachGoalButton"));
    styleButton(this, ButtonVariant::Secondary, ButtonSize::Small);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QPushButton::clicked, this, &GoalButton::openDialog);
    connect(&locale, &LocaleStore::localeChanged, this, &GoalButton::retranslate);
    retranslate();
}

void GoalButton::openDialog()
{
    // Created on demand, so the dialog and its closed connection exist only once the user asks,
    // and the connection is made just once.
    if (!m_dialog) {
        m_dialog = new GoalDialog(m_calculator, m_report, m_locale, this);
        // However it closes, the keyboard goes on from here: after Apply the page re-renders
        // first, so the focus comes back once that is done.
        connect(m_dialog, &ModalDialog::closed, this, [this] {
            // Queued, so the focus is set after events already pending; the checks skip a button
            // that by then is hidden, disabled or already focused.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (isVisible() && isEnabled() && !hasFocus())
                        setFocus(Qt::OtherFocusReason);
                },
                Qt::QueuedConnection);
        });
    }
    m_dialog->open();
}

void GoalButton::retranslate()
{
    setText(m_locale.translate("goal.title"));
}

} // namespace vantorel
