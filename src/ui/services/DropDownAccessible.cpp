/*
 * Gives a drop-down the ComboBox role and sets its expand state from isOpen(), which each subclass
 * supplies, on top of the widget's own state.
 */
#include "ui/services/DropDownAccessible.h"

namespace vantorel {

DropDownAccessible::DropDownAccessible(QWidget* widget)
    : QAccessibleWidget(widget, QAccessible::ComboBox)
{}

QAccessible::State DropDownAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    const bool open = isOpen();
    state.expandable = true;
    state.expanded = open;
    state.collapsed = !open;
    return state;
}

} // namespace vantorel
