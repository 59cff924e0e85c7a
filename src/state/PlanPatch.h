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
    // The revision the caller's copy of the plan was read at. When the stored plan has moved
    // on since (another window of the application wrote it), the update fails with a
    // conflict instead of overwriting what the caller has not seen.
    std::optional<QString> baseRev = std::nullopt;
};

} // namespace vantorel
