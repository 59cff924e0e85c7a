/*
 * Names and writes plan-file exports. The file name comes from the name of a single plan, or from
 * "plans" for several, and from the local date. The export serialises the plans with writePlanFile
 * and passes the bytes to saveFile.
 */
#include "report/PlanFileExport.h"

#include "report/FileNames.h"
#include "report/SaveFile.h"
#include "state/PlanFile.h"

namespace vantorel {

QString planFileName(const QList<InvestmentPlan>& plans, const QDateTime& now)
{
    const QString name = plans.size() == 1 ? plans.first().name : QStringLiteral("plans");
    // Converting to local time first makes the date the user's calendar day, not the day in UTC.
    return namedFileName(name, now.toLocalTime().date(), u"json");
}

std::optional<SaveFailure> exportPlanFile(const QString& path, const QList<InvestmentPlan>& plans,
                                          const QDateTime& now)
{
    return saveFile(path, writePlanFile(plans, now));
}

} // namespace vantorel
