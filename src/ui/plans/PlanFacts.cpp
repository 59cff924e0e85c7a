/*
 * Derives the display text and the enabled flags for the plan controls from the plans state,
 * without changing it.
 */
#include "ui/plans/PlanFacts.h"

#include "localisation/Formatting.h"
#include "state/PlansStore.h"

namespace vantorel {

QString planDateText(QStringView updatedAt, const LocaleCode& locale)
{
    const QString date = formatPlanDate(updatedAt, locale);
    // A time that cannot be read yields no text at all, rather than a sentence with an empty date.
    if (date.isEmpty())
        return {};
    return QString::fromStdString(
        translate(locale, "plans.lastUpdated", {{"date", date.toStdString()}}));
}

PlanActions planActions(const PlansStore& plans)
{
    // Example: while loading, with the active id naming the default plan, only editNameEnabled
    // comes out true.
    const bool idle = !plans.loading() && !plans.saving();
    const std::optional<InvestmentPlan> active = plans.activePlan();
    const bool activeIsDefault = active && active->isDefault;
    PlanActions actions;
    actions.selectorEnabled = idle && !plans.plans().isEmpty();
    actions.saveEnabled = idle && plans.activePlanId().has_value();
    actions.editNameEnabled = plans.activePlanId().has_value();
    actions.setDefaultEnabled = plans.activePlanId().has_value() && !activeIsDefault;
    actions.deleteEnabled = active.has_value() && !activeIsDefault;
    actions.dialogConfirmEnabled = idle;
    return actions;
}

} // namespace vantorel
