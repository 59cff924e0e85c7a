#pragma once

#include "engine/SimulationParams.h"
#include "localisation/Translate.h"
#include "state/Currency.h"

#include <QString>

namespace vantorel {

// What a plan captures, and what is applied when a plan becomes active.
struct PlanSnapshot {
    SimulationParams params;
    CurrencyCode currency;
    LocaleCode locale;

    bool operator==(const PlanSnapshot&) const = default;
};

// One plan to create: its name and what it holds.
struct NewPlan {
    QString name;
    PlanSnapshot snapshot;

    bool operator==(const NewPlan&) const = default;
};

} // namespace vantorel
