#pragma once

#include "state/Clock.h"
#include "state/DocumentDatabase.h"
#include "state/InvestmentPlan.h"
#include "state/PlanPatch.h"
#include "state/PlanSnapshot.h"
#include "state/UuidSource.h"

#include <QFuture>
#include <QList>

namespace vantorel {

// The plans of a full listing, and how many stored plans could not be read at all (their
// text is not a JSON object); those stay in the file untouched.
struct PlanListing {
    QList<InvestmentPlan> plans;
    int unreadable = 0;
    // What opening the database found that the user should know (a log set aside).
    std::optional<DatabaseError> notice;
};

// The plan operations over the document database. Every operation takes the time once, on
// the calling thread, then runs its reads and writes as one job on the database's worker
// thread, so the caller only ever holds a future. Failures arrive as a failed future
// carrying a DatabaseError with a readable message. Clock and UUID source are used only on
// the calling thread.
class PlanStore {
public:
    PlanStore(DocumentDatabase& database, const Clock& clock, const UuidSource& uuids);

    // The plan documents in ascending id order; other documents are never seen.
    QFuture<QList<InvestmentPlan>> listPlans();
    QFuture<PlanListing> listPlansAndUnreadable();
    // The snapshot's params are stored as they are: the caller has already copied them.
    QFuture<InvestmentPlan> createPlan(const QString& name, const PlanSnapshot& snapshot,
                                       bool isDefault = false);
    // Creates every plan as a new, non-default plan in one write: all of them are stored,
    // or, when the write fails, none. Answers them in the order given.
    QFuture<QList<InvestmentPlan>> createPlans(const QList<NewPlan>& plans);
    // Writes the patch over the stored document, keeping every field it does not name, also
    // fields this version does not know.
    QFuture<InvestmentPlan> updatePlan(const QString& id, const PlanPatch& patch,
                                       PlanUpdateOptions options = {});
    // With baseRev, a plan that has moved on since that revision fails with a conflict.
    QFuture<void> deletePlan(const QString& id,
                             const std::optional<QString>& baseRev = std::nullopt);
    // Makes the plan with this id the only default (no plan, when no plan has it) and
    // answers the full list. A plan whose own write fails stays in the list as read.
    QFuture<QList<InvestmentPlan>> setDefaultPlan(const QString& id);

    QString newPlanId() const;

private:
    QString now() const;

    DocumentDatabase& m_database;
    const Clock& m_clock;
    const UuidSource& m_uuids;
};

} // namespace vantorel
