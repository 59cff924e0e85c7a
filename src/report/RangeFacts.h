#pragma once

#include "engine/OutcomeRange.h"
#include "engine/SimulationParams.h"
#include "localisation/Translate.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace vantorel {

// What the summary and the explanations say about the range of outcomes, every text
// formatted and translated, ready to be placed.

// The lines under the summary's strip while the range is shown: the final value that 9 of
// 10 outcomes reach at least (the 10th percentile) and the median final value; with a
// withdrawal phase, the chance that the money lasts and, when some paths ran dry, the median
// year in which they did.
std::vector<QString> rangeSummaryLines(const OutcomeRange& range, QStringView currency,
                                       const LocaleCode& locale);

// The yearly return a typical path compounds at: the median of the lognormal draw,
// exp(m) − 1 = (1 + p) / sqrt(1 + σ²/(1 + p)²) − 1, below the margin p whenever σ > 0.
double typicalYearlyReturn(double profitMargin, double volatility);

// How the range is drawn and why its median lies below the plan's line; empty while the plan
// does not show its range.
QString rangeExplanation(const SimulationParams& params, const LocaleCode& locale);

} // namespace vantorel
