/*
 * Builds a small danger-styled removal button that shows either its label as text or a trash icon
 * with the label as its tool tip. setLabel and setWithText both read m_label and m_withText, so
 * either may be called first.
 */
#include "ui/form/RemoveButton.h"

#include "ui/controls/Icons.h"
#include "ui/style/Restyle.h"
#include "ui/style/Theme.h"

namespace vantorel {

RemoveButton::RemoveButton(const QString& objectName, QWidget* parent)
    : QPushButton(parent)
{
    setObjectName(objectName);
    styleButton(this, ButtonVariant::Text, ButtonSize::Small);
    restyle(this, "severity", QStringLiteral("danger"));
}

void RemoveButton::setLabel(const QString& label)
{
    m_label = label;
    setAccessibleName(label);
    setToolTip(m_withText ? QString() : label);
    if (m_withText)
        setText(label);
}

void RemoveButton::setWithText(bool withText)
{
    m_withText = withText;
    if (withText) {
        setIcon(QIcon());
        setText(m_label);
        setToolTip(QString());
    } else {
        setText(QString());
        setIcon(vantorel::icon(IconName::Trash, danger(600)));
        setToolTip(m_label);
    }
}

} // namespace vantorel
