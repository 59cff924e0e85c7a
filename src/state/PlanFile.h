#pragma once

#include "localisation/Translate.h"
#include "state/InvestmentPlan.h"
#include "state/PlanSnapshot.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <string>

namespace vantorel {

// Plans as a file to move, back up or share: JSON text
//   {"format": "vantorel-plans", "version": 1, "exportedAt": "…Z",
//    "plans": [{"name", "currency", "locale", "params": {…}}]}
// Ids, revisions, the default flag and the times of the database are not part of it: an
// imported plan is always a new plan.

inline constexpr QStringView PlanFileFormat = u"vantorel-plans";
inline constexpr int PlanFileVersion = 1;
// A file larger than this is not read at all.
inline constexpr qint64 MaxPlanFileBytes = 5 * 1024 * 1024;
inline constexpr qsizetype MaxPlansPerFile = 1000;

// The plans' names, currencies, languages and parameters as file bytes (UTF-8, indented).
QByteArray writePlanFile(const QList<InvestmentPlan>& plans, const QDateTime& exportedAt);

// Why a file, or one plan in it, cannot be imported. The text is built in the UI language
// when it is shown: a "planFiles.*" catalog key with its arguments, the plan it concerns
// and, for parameters that fail validation, the canonical validation message.
struct PlanFileError {
    std::string reason;
    TranslationArgs args;
    // The 0-based position of the plan in the file; none for the file as a whole.
    std::optional<int> plan;
    // The plan's name as read, to name the plan in the message; empty when unreadable.
    QString planName;
    // The first message of validateParams, for "planFiles.invalidParams".
    std::string validationMessage;

    // The field concerned, as "params.withdrawal.amount"; empty when none.
    std::string field() const;
    QString message(const LocaleCode& locale) const;
};

// One plan of a file as read: either its snapshot, ready to be created, or its first error.
struct PlanFileEntry {
    // Trimmed; empty when the name could not be read.
    QString name;
    std::optional<PlanSnapshot> snapshot;
    std::optional<PlanFileError> error;
    // The portfolio value at the end of the plan's simulation, for a preview.
    std::optional<double> finalTotal;

    bool importable() const { return snapshot.has_value(); }
};

// What reading a file gives: a file-level error (then there are no entries and nothing may
// be created), or one entry per plan in file order.
struct PlanFileContents {
    std::optional<PlanFileError> error;
    QList<PlanFileEntry> plans;
};

// Reads file bytes as outside input: at most MaxPlanFileBytes, UTF-8 (a leading byte-order
// mark is allowed), JSON, the format and version checked; then each plan's fields are
// type-checked, bounded by the plan limits, and its parameters validated. Unknown fields
// are ignored.
PlanFileContents readPlanFile(const QByteArray& bytes);
// The same from a file; a file larger than the bound is refused before it is read.
PlanFileContents readPlanFile(const QString& path);

} // namespace vantorel
