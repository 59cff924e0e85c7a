#pragma once

#include <QVariant>

class QWidget;

namespace vantorel {

// Sets a dynamic property that the style sheet selects on and re-applies the sheet, which
// Qt does not do by itself when a property changes.
void restyle(QWidget* widget, const char* property, const QVariant& value);

} // namespace vantorel
