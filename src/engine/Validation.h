#pragma once

#include "engine/SimulationParams.h"

#include <string>
#include <string_view>
#include <vector>

namespace vantorel {

// One canonical English message per problem, in a fixed order; empty when the parameters
// may be simulated. Numbers that are not finite fail the test of their own field.
std::vector<std::string> validateParams(const SimulationParams& params);

// The last year a one-off amount may name: the simulated length, never beyond years + 100. A
// length that damaged withdrawal settings make unreadable falls back to that bound.
double lastOneOffYear(const SimulationParams& params);

// A canonical message in the given UI language; a message it does not recognise is
// returned unchanged.
std::string translateError(std::string_view message, std::string_view locale);

std::vector<std::string> translatedErrors(const std::vector<std::string>& errors,
                                          std::string_view locale);

} // namespace vantorel
