#pragma once

#include <QtGlobal>

namespace vantorel {

// What one plan may hold, for plans stored in the database and plans read from a file alike.
// A plan has at most one override of each kind per year of its at most 100 years; these
// limits leave room for more and still keep the form quick with the largest plan. A stored
// document beyond them is not loaded (it counts as unreadable and stays in the file), a plan
// beyond them is not written, and a plan file holding one is refused.

// Entries in each of the two override lists.
inline constexpr int MaxPlanOverrides = 200;
// Characters (UTF-16 code units) of a plan's name.
inline constexpr int MaxPlanNameLength = 20000;
// Bytes of one plan document as compact JSON text.
inline constexpr qsizetype MaxPlanDocumentBytes = 256 * 1024;

} // namespace vantorel
