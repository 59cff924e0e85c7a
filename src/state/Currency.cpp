/*
 * Supplies the fixed list of currency codes the selector offers, in selector order.
 */
#include "state/Currency.h"

namespace vantorel {

const QStringList& currencyCodes()
{
    // A function-local static is built once, on the first call, so every caller shares the same
    // list.
    static const QStringList codes = {
        QStringLiteral("EUR"), QStringLiteral("RON"), QStringLiteral("USD"), QStringLiteral("GBP"),
        QStringLiteral("CHF"), QStringLiteral("SEK"), QStringLiteral("NOK"), QStringLiteral("DKK"),
        QStringLiteral("PLN"), QStringLiteral("CZK"), QStringLiteral("CNY"), QStringLiteral("JPY"),
        QStringLiteral("CAD"), QStringLiteral("AUD"),
    };
    return codes;
}

} // namespace vantorel
