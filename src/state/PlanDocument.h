#pragma once

#include "engine/SimulationParams.h"
#include "state/InvestmentPlan.h"
#include "state/PlanLimits.h"

#include <QJsonObject>
#include <QJsonValue>

namespace vantorel {

// The JSON form of parameters: every field under its own name, override lists as arrays of
// objects, an absent optional value left out, an absent withdrawal as null. Numbers that are
// not finite cannot be written as JSON and become null, as does an unknown frequency. The
// settings of the range of outcomes (volatility, seed, showRange) are left out while they
// hold their defaults.
QJsonObject paramsToJson(const SimulationParams& params);

// Never fails: a required number that is missing or not a number reads as NaN, an optional
// one that is missing or null as absent and one of another type as NaN, an unknown frequency
// as Frequency::Unknown. Validation then reports what could not be read. A missing range
// setting reads as its default.
SimulationParams paramsFromJson(const QJsonValue& value);

// A copy that shares nothing with its source, as if written as JSON and read back: numbers
// that are not finite become NaN (optional ones become absent).
SimulationParams deepCopy(const SimulationParams& params);

// True when the document stays within the limits of PlanLimits.h and holds at most
// MaxOneOffs one-off amounts.
bool withinPlanLimits(const QJsonObject& document);

// Reads a plan document; never fails. Texts of another type read as empty text.
InvestmentPlan planFromDocument(const QJsonObject& document);

} // namespace vantorel
