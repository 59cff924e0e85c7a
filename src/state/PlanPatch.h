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
    std::optional<QString> name = std::nullopt;
    std::optional<SimulationParams> params = std::nullopt;
    std::optional<CurrencyCode> currency = std::nullopt;
    std::optional<LocaleCode> locale = std::nullopt;
    std::optional<bool> isDefault = std::nullopt;
    std::optional<QString> lastUsedAt = std::nullopt;
};

struct PlanUpdateOptions {
    // False for recording a use: the plan's content did not change.
    bool touchUpdatedAt = true;
};

} // namespace vantorel
