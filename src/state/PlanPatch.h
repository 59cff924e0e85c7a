#pragma once

#include "engine/SimulationParams.h"
#include "localisation/Translate.h"
#include "state/Currency.h"

#include <QString>

#include <optional>

namespace vantorel {

// The content fields an update writes over the stored plan; unset fields keep their values.
// updatedAt is not among them: the update itself decides it.
struct PlanPatch {
    std::optional<QString> name;
    std::optional<SimulationParams> params;
    std::optional<CurrencyCode> currency;
    std::optional<LocaleCode> locale;
    std::optional<bool> isDefault;
    std::optional<QString> lastUsedAt;
};

struct PlanUpdateOptions {
    // False for recording a use: the plan's content did not change.
    bool touchUpdatedAt = true;
};

} // namespace vantorel
