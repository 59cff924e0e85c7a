/*
 * Carries out the plan operations on the document database. Each public method takes what it needs
 * on the calling thread (a timestamp, a new id) and passes one lambda to the database's run, which
 * does the reads and writes on a DocumentConnection and answers a future. Plans are the documents
 * whose ids start with "plan:". readPlans keeps the stored JSON next to each parsed plan, so that
 * writes can start from the stored document. A write based on the caller's revision goes through
 * readForWrite, and applyPatch touches only the fields a patch sets, so fields it does not name
 * survive.
 */
#include "state/PlanStore.h"

#include "state/PlanDocument.h"

#include <QJsonObject>

namespace vantorel {

namespace {

// The prefix both builds new ids and bounds the listing range.
const QString PlanIdPrefix = QStringLiteral("plan:");

struct StoredPlan {
    QJsonObject document;
    InvestmentPlan plan;
};

QList<StoredPlan> readPlans(DocumentConnection& connection, int* unreadable = nullptr)
{
    QList<StoredPlan> plans;
    const QList<DocumentRow> rows =
        connection.listRange(PlanIdPrefix, PlanIdPrefix + QChar(u'\xFFFF'));
    for (const DocumentRow& row : rows) {
        // Only rows without a document or beyond the plan limits are counted, and only when the
        // caller passed a counter; listPlans passes none.
        if (!row.document || !planDocumentWithinBounds(*row.document)) {
            if (unreadable)
                ++*unreadable;
            continue;
        }
        // A document in the plan range but of another type is skipped without being counted as
        // unreadable.
        if (row.document->value(QStringLiteral("type")).toString() != InvestmentPlanType)
            continue;
        // The raw document is kept so setDefaultPlan can write it back with every stored field,
        // including ones planFromDocument does not read.
        plans.append({*row.document, planFromDocument(*row.document)});
    }
    return plans;
}

// Reads the plan for a write based on the caller's copy: a plan that moved on since the
// revision the caller knows is a conflict.
QJsonObject readForWrite(DocumentConnection& connection, const QString& id,
                         const std::optional<QString>& baseRev)
{
    QJsonObject document = connection.get(id);
    // Without baseRev there is no check. Example: the caller read the plan at "3-a" and the stored
    // plan is now "4-b", so the job throws a conflict and the future fails.
    if (baseRev && document.value(QStringLiteral("_rev")).toString() != *baseRev)
        throw DatabaseError::conflict();
    return document;
}

QList<InvestmentPlan> plansOf(const QList<StoredPlan>& stored)
{
    QList<InvestmentPlan> plans;
    plans.reserve(stored.size());
    for (const StoredPlan& entry : stored)
        plans.append(entry.plan);
    return plans;
}

// Only the fields the patch sets are written. The locale is stored as a QString made from its
// std::string.
void applyPatch(QJsonObject& document, const PlanPatch& patch)
{
    if (patch.name)
        document.insert(QStringLiteral("name"), *patch.name);
    if (patch.params)
        document.insert(QStringLiteral("params"), paramsToJson(*patch.params));
    if (patch.currency)
        document.insert(QStringLiteral("currency"), *patch.currency);
    if (patch.locale)
        document.insert(QStringLiteral("locale"), QString::fromStdString(*patch.locale));
    if (patch.isDefault)
        document.insert(QStringLiteral("isDefault"), *patch.isDefault);
    if (patch.lastUsedAt)
        document.insert(QStringLiteral("lastUsedAt"), *patch.lastUsedAt);
}

} // namespace

PlanStore::PlanStore(DocumentDatabase& database, const Clock& clock, const UuidSource& uuids)
    : m_database(database)
    , m_clock(clock)
    , m_uuids(uuids)
{}

QFuture<QList<InvestmentPlan>> PlanStore::listPlans()
{
    return m_database.run(
        [](DocumentConnection& connection) { return plansOf(readPlans(connection)); });
}

QFuture<PlanListing> PlanStore::listPlansAndUnreadable()
{
    return m_database.run([](DocumentConnection& connection) {
        PlanListing listing;
        listing.plans = plansOf(readPlans(connection, &listing.unreadable));
        return listing;
    });
}

QFuture<InvestmentPlan> PlanStore::createPlan(const QString& name, const PlanSnapshot& snapshot,
                                              bool isDefault)
{
    // Taken once, so createdAt and updatedAt start out equal.
    const QString time = now();
    const QJsonObject document{
        {QStringLiteral("_id"), newPlanId()},
        {QStringLiteral("type"), InvestmentPlanType.toString()},
        {QStringLiteral("name"), name},
        {QStringLiteral("params"), paramsToJson(snapshot.params)},
        {QStringLiteral("currency"), snapshot.currency},
        {QStringLiteral("locale"), QString::fromStdString(snapshot.locale)},
        {QStringLiteral("isDefault"), isDefault},
        {QStringLiteral("createdAt"), time},
        {QStringLiteral("updatedAt"), time},
    };
    return m_database.run([document](DocumentConnection& connection) {
        // The stored document is parsed back, so the answered plan carries the revision the insert
        // gave it.
        return planFromDocument(connection.insert(document));
    });
}

QFuture<InvestmentPlan> PlanStore::updatePlan(const QString& id, const PlanPatch& patch,
                                              PlanUpdateOptions options)
{
    // With touchUpdatedAt false, the stored updatedAt is left as it was.
    const std::optional<QString> time =
        options.touchUpdatedAt ? std::optional(now()) : std::nullopt;
    const std::optional<QString> baseRev = options.baseRev;
    return m_database.run([id, patch, time, baseRev](DocumentConnection& connection) {
        // Based on the revision read: a write in between makes the replace a conflict.
        QJsonObject document = readForWrite(connection, id, baseRev);
        applyPatch(document, patch);
        if (time)
            document.insert(QStringLiteral("updatedAt"), *time);
        return planFromDocument(connection.replace(document));
    });
}

QFuture<void> PlanStore::deletePlan(const QString& id, const std::optional<QString>& baseRev)
{
    return m_database.run([id, baseRev](DocumentConnection& connection) {
        const QJsonObject document = readForWrite(connection, id, baseRev);
        // Removes at the revision just read, so without baseRev whatever revision is current is
        // deleted.
        connection.remove(id, document.value(QStringLiteral("_rev")).toString());
    });
}

QFuture<QList<InvestmentPlan>> PlanStore::setDefaultPlan(const QString& id)
{
    const QString time = now();
    return m_database.run([id, time](DocumentConnection& connection) {
        // Only plans whose flag changes are written. Example: A is default and B is chosen, so A
        // gets false and B gets true, and C is left alone. An id that matches no plan clears every
        // default.
        QList<StoredPlan> plans = readPlans(connection);
        QList<QJsonObject> changes;
        QList<qsizetype> changed;
        for (qsizetype index = 0; index < plans.size(); ++index) {
            const bool isDefault = plans[index].plan.id == id;
            if (plans[index].plan.isDefault == isDefault)
                continue;
            QJsonObject document = plans[index].document;
            document.insert(QStringLiteral("isDefault"), isDefault);
            document.insert(QStringLiteral("updatedAt"), time);
            changes.append(document);
            changed.append(index);
        }
        // With nothing to change there is no write, and the list is answered as read.
        if (changes.isEmpty())
            return plansOf(plans);
        // The results line up with changes by index, and changed maps each change back to its
        // index in plans.
        const QList<BulkWriteResult> results = connection.bulkWrite(changes);
        for (qsizetype change = 0; change < changes.size(); ++change) {
            // A plan whose write failed keeps its state as read.
            if (!results[change].ok())
                continue;
            QJsonObject document = changes[change];
            // The new revision goes into the answered plan, so a later write based on it passes
            // readForWrite.
            document.insert(QStringLiteral("_rev"), results[change].rev);
            plans[changed[change]].plan = planFromDocument(document);
        }
        return plansOf(plans);
    });
}

QString PlanStore::newPlanId() const
{
    // The prefix places every new plan inside the range readPlans lists.
    return PlanIdPrefix + m_uuids.createUuid();
}

QString PlanStore::now() const
{
    return timestampText(m_clock.nowUtc());
}

} // namespace vantorel
