#pragma once

#include "localisation/Translate.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <string_view>

namespace vantorel {

// Amounts, table values and percentages follow Romanian conventions, compact amounts
// United States English, amount inputs German; only plan dates follow the UI language.
QString formatCurrency(double amount, QStringView currency);
QString formatCompactCurrency(double amount, QStringView currency);
QString formatNumber(double value, int decimals = 2);
QString formatPercent(double fraction);
QString formatAxisTick(double value);
// The medium date of an ISO-8601 timestamp in the local time zone; empty when the
// timestamp is empty or unreadable.
QString formatPlanDate(QStringView timestamp, const LocaleCode& locale);

// The shortest decimal that reads back as value, rounded half away from zero to the given
// decimals, as the nearest double: the rounding every display of a number follows.
double roundHalfAwayFromZero(double value, int decimals);

// Display conventions of the numeric inputs while they are not being edited.
// The ISO 4217 minor unit: 2 for every offered currency but JPY, which has 0.
int currencyFractionDigits(QStringView currency);
// German conventions with the currency's sign after a no-break space: "12.000,00 €".
QString formatMoneyInput(double amount, QStringView currency);
// What the user typed into an amount input, read back; nothing when it holds no number.
std::optional<double> parseMoneyInput(QStringView text);
// A percentage (9 for 9 %) in the conventions of the environment's default locale, at
// most three decimals, without the suffix.
QString formatPercentInput(double percent);
std::optional<double> parsePercentInput(QStringView text);

} // namespace vantorel
