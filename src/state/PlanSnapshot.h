#pragma once

#include "engine/SimulationParams.h"
#include "localisation/Translate.h"
#include "state/Currency.h"

namespace vantorel {

// What a plan captures, and what is applied when a plan becomes active.
struct PlanSnapshot {
    SimulationParams params;
    CurrencyCode currency;
    LocaleCode locale;

    bool operator==(const PlanSnapshot&) const = default;
};

} // namespace vantorel
