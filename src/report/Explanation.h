#pragma once

#include "engine/SimulationResult.h"
#include "localisation/Translate.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace vantorel {

// A rate as the percentage of the explanation's example: times 100 in double precision, one
// decimal, "." as decimal point, no grouping, in every UI language. The exact value of the
// double is rounded to the nearest tenth, a tie to the larger: 0.0125 gives 1.3, while
// 0.0015 (0.1499… once multiplied) gives 0.1.
QString examplePercent(double rate);

// The example sentence that applies the real value to a result: its global inflation rate
// (never an override), its final total and its final real value in the currency.
QString explanationExample(const SimulationResult& result, QStringView currency,
                           const LocaleCode& locale);

// One paragraph per cost feature the result's plan uses, in the order fees, one-off amounts,
// tax; empty when it uses none.
std::vector<QString> costExplanations(const SimulationResult& result, QStringView currency,
                                      const LocaleCode& locale);

} // namespace vantorel
