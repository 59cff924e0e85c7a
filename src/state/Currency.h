#pragma once

#include <QString>
#include <QStringList>

namespace vantorel {

// A three-letter ISO 4217 code. Amounts are never converted: the code only picks how they
// are written. A stored code is taken as it is, so it may be any text.
using CurrencyCode = QString;

inline constexpr QStringView DefaultCurrency = u"EUR";

// The codes the currency selector offers, in its order.
const QStringList& currencyCodes();

} // namespace vantorel
