#pragma once

#include "engine/SimulationParams.h"
#include "state/InvestmentPlan.h"

#include <QJsonObject>
#include <QJsonValue>

namespace vantorel {

// The JSON form of parameters: every field under its own name, override lists as arrays of
// objects, an absent optional value left out, an absent withdrawal as null. Numbers that are
// not finite cannot be written as JSON and become null, as does an unknown frequency.
QJsonObject paramsToJson(const SimulationParams& params);

// Never fails: a required number that is missing or not a number reads as NaN, an optional
// one that is missing or null as absent and one of another type as NaN, an unknown frequency
// as Frequency::Unknown. Validation then reports what could not be read.
SimulationParams paramsFromJson(const QJsonValue& value);

// A copy that shares nothing with its source, as if written as JSON and read back: numbers
// that are not finite become NaN (optional ones become absent).
SimulationParams deepCopy(const SimulationParams& params);

// What a plan document may hold. A plan has at most one override of each kind per year of
// its at most 100 years; these limits leave room for more and still keep the form quick
// with the largest plan. A stored document beyond them is not loaded (it counts as
// unreadable and stays in the file); a plan beyond them is not written. The size of the
// stored text is bounded by the database (DocumentConnection::MaxDocumentBytes).
inline constexpr int MaxPlanOverrides = 200;    // in each of the two override lists
inline constexpr int MaxPlanNameLength = 10000; // UTF-16 code units

// True when the document stays within the limits above.
bool withinPlanLimits(const QJsonObject& document);

// Reads a plan document; never fails. Texts of another type read as empty text.
InvestmentPlan planFromDocument(const QJsonObject& document);

} // namespace vantorel
