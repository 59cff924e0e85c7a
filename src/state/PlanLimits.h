#pragma once

#include <QtGlobal>

#include <cstddef>

namespace vantorel {

// What one plan may hold. Plans read from outside (an imported file) are refused beyond
// these bounds, so that nothing stored is larger than the application ever writes itself.
// Kept in one place so that the plan database can check its documents against the same
// numbers.

// Characters (UTF-16 units) of a plan's name.
inline constexpr qsizetype MaxPlanNameLength = 200;
// Entries of one override list; a horizon has at most 100 years, duplicates are allowed.
inline constexpr std::size_t MaxOverridesPerList = 1000;
// Bytes of one plan document as compact JSON text.
inline constexpr qsizetype MaxPlanDocumentBytes = 256 * 1024;

} // namespace vantorel
