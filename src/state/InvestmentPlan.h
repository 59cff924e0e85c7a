#pragma once

#include "engine/SimulationParams.h"
#include "localisation/Translate.h"
#include "state/Currency.h"

#include <QString>

#include <optional>

namespace vantorel {

inline constexpr QStringView InvestmentPlanType = u"investment-plan";

// One stored plan, as read from its document. Read from a damaged document, it carries what
// could be read: numbers that could not are NaN, texts that could not are empty.
struct InvestmentPlan {
    QString id;
    QString type;
    QString name;
    SimulationParams params;
    CurrencyCode currency;
    LocaleCode locale;
    bool isDefault = false;
    QString createdAt;
    QString updatedAt;
    std::optional<QString> lastUsedAt;
    QString rev;

    bool operator==(const InvestmentPlan&) const = default;
};

} // namespace vantorel
