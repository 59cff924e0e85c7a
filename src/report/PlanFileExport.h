#pragma once

#include "report/SaveFile.h"
#include "state/InvestmentPlan.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace vantorel {

// "vantorel-{plan name}-{YYYY-MM-DD}.json" for one plan, "vantorel-plans-{YYYY-MM-DD}.json"
// for several; safe on every file system; the local date.
QString planFileName(const QList<InvestmentPlan>& plans, const QDateTime& now);

// Writes the plans as a plan file to path, whole or not at all. Nothing on success,
// otherwise why it failed (saveFailureReason), to be shown with the path.
std::optional<SaveFailure> exportPlanFile(const QString& path, const QList<InvestmentPlan>& plans,
                                          const QDateTime& now);

} // namespace vantorel
