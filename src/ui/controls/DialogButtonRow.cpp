/*
 * Builds the confirm-and-cancel row as a horizontal layout: both buttons are created as children
 * of parent, named from the prefix and styled, then added confirm first, followed by a stretch
 * that keeps them at the row's start.
 */
#include "ui/controls/DialogButtonRow.h"

#include "ui/style/Metrics.h"
#include "ui/style/Theme.h"

#include <QPushButton>

namespace vantorel {

DialogButtonRow::DialogButtonRow(QWidget* parent, const QString& namePrefix)
    : m_confirm(new QPushButton(parent))
    , m_cancel(new QPushButton(parent))
{
    setSpacing(rem(0.5));
    m_confirm->setObjectName(namePrefix + QStringLiteral("ConfirmButton"));
    styleButton(m_confirm, ButtonVariant::Primary, ButtonSize::Small);
    m_cancel->setObjectName(namePrefix + QStringLiteral("CancelButton"));
    styleButton(m_cancel, ButtonVariant::Outlined, ButtonSize::Small);
    for (QPushButton* button : {m_confirm, m_cancel}) {
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::StrongFocus);
        addWidget(button);
    }
    addStretch(1);
}

} // namespace vantorel
