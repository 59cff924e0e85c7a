/*
 * Sets a dynamic property only when its value changes, then re-runs the style's unpolish and
 * polish so property selectors match again; unpolished widgets are skipped.
 */
#include "ui/style/Restyle.h"

#include <QStyle>
#include <QWidget>

namespace vantorel {

void restyle(QWidget* widget, const char* property, const QVariant& value)
{
    if (widget->property(property) == value)
        return;
    widget->setProperty(property, value);
    repolish(widget);
}

void repolish(QWidget* widget)
{
    if (!widget->testAttribute(Qt::WA_WState_Polished))
        return;
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

} // namespace vantorel
