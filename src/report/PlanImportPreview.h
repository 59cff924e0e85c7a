#pragma once

#include "localisation/Translate.h"
#include "state/PlanFile.h"

#include <QList>
#include <QString>

namespace vantorel {

// One plan of a file as the import preview lists it.
struct PlanImportRow {
    // The plan's name, or "Plan {number}" when the name could not be read.
    QString title;
    // "Final value: …" in the plan's currency for a plan that can be imported (empty when
    // it has no result), otherwise the plan's first error.
    QString detail;
    bool importable = false;

    bool operator==(const PlanImportRow&) const = default;
};

// The rows of the preview, in file order, in the UI language; none for a file that could
// not be read.
QList<PlanImportRow> planImportRows(const PlanFileContents& contents, const LocaleCode& locale);

} // namespace vantorel
