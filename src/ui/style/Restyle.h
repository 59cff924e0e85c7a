#pragma once

#include <QVariant>

class QWidget;

namespace vantorel {

// Sets a dynamic property that the style sheet selects on and re-applies the sheet, which
// Qt does not do by itself when a property changes.
void restyle(QWidget* widget, const char* property, const QVariant& value);

// Re-applies the style sheet to a widget after its properties changed. One not yet polished
// is left alone: it reads its properties when it is.
void repolish(QWidget* widget);

} // namespace vantorel
