#pragma once

#include "localisation/Translate.h"

#include <QString>
#include <QStringView>

namespace vantorel {

class PlansStore;

// "Updated {date}" with the plan's last change as a date in the UI language; empty when the
// time cannot be read.
QString planDateText(QStringView updatedAt, const LocaleCode& locale);

// What the plan controls offer at this moment, derived from the plans state.
struct PlanActions {
    bool selectorEnabled = false;      // neither loading nor saving, and there are plans
    bool saveEnabled = false;          // neither loading nor saving, and a plan is active
    bool editNameEnabled = false;      // a plan is active
    bool setDefaultEnabled = false;    // a plan is active and it is not the default
    bool deleteEnabled = false;        // the same: the default plan is never deleted here
    bool dialogConfirmEnabled = false; // neither loading nor saving

    bool operator==(const PlanActions&) const = default;
};

PlanActions planActions(const PlansStore& plans);

} // namespace vantorel
