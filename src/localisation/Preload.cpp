#include "localisation/Preload.h"

#include "localisation/Formatting.h"
#include "localisation/Translate.h"

namespace vantorel {

void preloadLocalisation()
{
    static_cast<void>(translate(FallbackLocale, "common.appName"));
    // ICU builds a formatter's fast form only after its first few uses.
    for (int use = 0; use < 4; ++use) {
        static_cast<void>(formatMoneyInput(use, u"EUR"));
        static_cast<void>(formatCurrency(use, u"EUR"));
        static_cast<void>(formatCompactCurrency(use * 1e6, u"EUR"));
        static_cast<void>(formatPercent(use / 100.0));
    }
}

} // namespace vantorel
