/*
 * Applies the theme to the given application, then installs the shared focus ring and button
 * ripple.
 */
#include "ui/shell/ApplicationSetup.h"

#include "ui/controls/FocusRing.h"
#include "ui/controls/Ripple.h"
#include "ui/style/Theme.h"

#include <QApplication>

namespace vantorel {

void setUpApplication(QApplication& application)
{
    applyTheme(application);
    installFocusRing();
    installButtonRipple();
}

} // namespace vantorel
