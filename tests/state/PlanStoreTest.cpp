/*
 * Exercises PlanStore against a real DocumentDatabase in a temporary directory, using a fake clock
 * and counting UUIDs so that ids and timestamps are predictable. The fixture's open and close let
 * a test reload everything from the file, or edit the SQLite file with raw SQL while no connection
 * is held. Tests cover creating, listing, updating, deleting and moving the default. They also
 * cover documents that are damaged, foreign or beyond the size limits, the thread that
 * continuations run on, and a file that is not a database at all.
 */
#include "state/PlanStore.h"

#include "DatabaseFiles.h"
#include "StateTestSupport.h"
#include "engine/Costs.h"
#include "state/PlanDocument.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gmock/gmock.h>

#include <cmath>
#include <memory>

namespace vantorel::test {
namespace {

using test::errorOf;
using test::IsError;
using test::namesOf;
using test::resultOf;
using test::utc;
using ::testing::ElementsAre;
using ::testing::StartsWith;
using Kind = DatabaseError::Kind;

// Each test gets a fresh directory, so the plan file starts empty and the UUID counter starts at
// 1.
class PlanStoreTest : public ::testing::Test {
protected:
    PlanStoreTest() { open(); }

    // The store is built on the database, so the database is created first.
    void open()
    {
        m_database = std::make_unique<DocumentDatabase>(m_dir.path());
        m_store = std::make_unique<PlanStore>(*m_database, m_clock, m_uuids);
    }
    // Tears down in the reverse order of open. Between close and open, a test can change the file
    // directly and then read it back as a restarted application would.
    void close()
    {
        m_store.reset();
        m_database.reset();
    }
    QString file() const
    {
        return QDir(m_dir.path()).filePath(QStringLiteral("vantorel-plans.sqlite3"));
    }

    // Uses values that differ from the defaults (40 years, an override of 500 in year 3, a monthly
    // withdrawal of 800) so that a round trip through storage shows each field is carried.
    static PlanSnapshot snapshot()
    {
        SimulationParams params = defaultParams();
        params.years = 40;
        params.contributionOverrides = {{3, 500}};
        params.withdrawal = WithdrawalConfig{30, std::nullopt, Frequency::Monthly, 800};
        return {params, QStringLiteral("CHF"), "de"};
    }
    InvestmentPlan create(const QString& name, bool isDefault = false)
    {
        return resultOf(m_store->createPlan(name, snapshot(), isDefault));
    }
    QList<InvestmentPlan> list() { return resultOf(m_store->listPlans()); }
    // Reads the raw JSON as stored, bypassing the store's parsing, to see exactly which keys were
    // written.
    QJsonObject stored(const QString& id) { return resultOf(m_database->get(id)); }

    QTemporaryDir m_dir;
    // Fixed time with milliseconds; createdAt and updatedAt render it as
    // "2024-03-05T10:20:30.123Z", and advance() moves it by milliseconds.
    test::FakeClock m_clock{utc("2024-03-05T10:20:30.123Z")};
    test::CountingUuids m_uuids;
    std::unique_ptr<DocumentDatabase> m_database;
    std::unique_ptr<PlanStore> m_store;
};

TEST_F(PlanStoreTest, ACreatedPlanHoldsItsSnapshotAndOneTimeForBothStamps)
{
    const InvestmentPlan plan = create(QStringLiteral("Retirement"));
    // The first counted UUID, prefixed with "plan:", becomes the id.
    EXPECT_EQ(plan.id, QStringLiteral("plan:00000000-0000-4000-8000-000000000001"));
    EXPECT_EQ(plan.type, QStringLiteral("investment-plan"));
    EXPECT_EQ(plan.name, QStringLiteral("Retirement"));
    EXPECT_EQ(plan.params, snapshot().params);
    EXPECT_EQ(plan.currency, QStringLiteral("CHF"));
    EXPECT_EQ(plan.locale, "de");
    EXPECT_FALSE(plan.isDefault);
    EXPECT_EQ(plan.createdAt, QStringLiteral("2024-03-05T10:20:30.123Z"));
    EXPECT_EQ(plan.updatedAt, plan.createdAt);
    EXPECT_FALSE(plan.lastUsedAt.has_value());
    // An unset lastUsedAt is left out of the document rather than written as a null.
    EXPECT_FALSE(stored(plan.id).contains(QStringLiteral("lastUsedAt")));
    EXPECT_THAT(plan.rev.toStdString(), StartsWith("1-"));
    // One clock reading is shared by both stamps, which is why updatedAt equals createdAt exactly.
    EXPECT_EQ(m_clock.calls(), 1);

    EXPECT_THAT(list(), ElementsAre(plan));
    EXPECT_TRUE(create(QStringLiteral("Second"), true).isDefault);
}

TEST_F(PlanStoreTest, NewIdsArePlanFollowedByAUuid)
{
    EXPECT_EQ(m_store->newPlanId(), QStringLiteral("plan:00000000-0000-4000-8000-000000000001"));
}

TEST_F(PlanStoreTest, CreatingAPlanWhoseIdExistsFailsWithAConflict)
{
    const InvestmentPlan first = create(QStringLiteral("First"));
    // Makes the next UUID equal the previous one, so the second create collides with the first id.
    m_uuids.repeatLast();
    EXPECT_THAT(errorOf(m_store->createPlan(QStringLiteral("Second"), snapshot())),
                IsError(Kind::Conflict, "database.conflict"));
    // The failed create leaves the first plan unchanged and adds nothing.
    EXPECT_THAT(list(), ElementsAre(first));
}

TEST_F(PlanStoreTest, NamesAreStoredExactlyAsTyped)
{
    // Covers SQL-looking text, every quote style, non-BMP and CJK characters, control characters,
    // edge whitespace, an exact duplicate and a 10000-character name.
    const QStringList names = {
        QStringLiteral("'); DROP TABLE documents;--"),
        QStringLiteral("\"quoted\" and 'single' and `back`"),
        QStringLiteral("Rente \U0001F600 \u00FCber \u0219i \u4E2D\u6587"),
        QStringLiteral("back\\slash\nnew line\ttab"),
        QStringLiteral("  spaces kept  "),
        QStringLiteral("Same"),
        QStringLiteral("Same"),
        QString(10000, QChar(u'\u00E9')),
    };
    for (const QString& name : names)
        create(name);
    // Reopening makes the comparison read from the file rather than anything held in memory.
    close();
    open();
    // Names come back in creation order, which here is also id order, since counted UUIDs
    // increase.
    EXPECT_EQ(namesOf(list()), names);
}

TEST_F(PlanStoreTest, OnlyPlanDocumentsAreListed)
{
    const auto insert = [this](const char* text) {
        resultOf(m_database->insert(QJsonDocument::fromJson(text).object()));
    };
    // These three carry the plan prefix but lack the string type "investment-plan", so they are
    // filtered out.
    insert(R"({"_id": "plan:0-no-type", "name": "no type"})");
    insert(R"({"_id": "plan:0-other-type", "type": "note", "name": "note"})");
    insert(R"({"_id": "plan:0-typed-number", "type": 5, "name": "number"})");
    insert(R"({"_id": "other:1", "type": "investment-plan", "name": "other id"})");
    insert(R"({"_id": "plan;1", "type": "investment-plan", "name": "after the range"})");
    insert(R"({"_id": "plam:1", "type": "investment-plan", "name": "before the range"})");
    insert(R"({"_id": "plan:\uffff\u0001", "type": "investment-plan", "name": "beyond"})");
    const InvestmentPlan plan = create(QStringLiteral("real"));
    close();
    // Raw SQL lets a row whose content is not JSON reach the table; listing skips it instead of
    // failing.
    test::executeSql(file(), "INSERT INTO documents VALUES ('plan:1-damaged', '1-x', 'not json')");
    open();

    EXPECT_THAT(list(), ElementsAre(plan));
}

TEST_F(PlanStoreTest, DamagedPlansAreStillListedAndTheirUnreadableFieldsSurviveAnUpdate)
{
    // Every field here has the wrong type or an out-of-range value, except currency, whose text is
    // merely unknown.
    resultOf(m_database->insert(QJsonDocument::fromJson(R"({
        "_id": "plan:damaged", "type": "investment-plan", "name": ["not", "text"],
        "params": {"initialDeposit": 1e308, "years": "ten", "recurringContribution": null,
                   "contributionFrequency": "fortnightly", "withdrawal": 3},
        "currency": "ZZZ", "locale": 7, "isDefault": "yes", "notes": {"kept": true}
    })")
                                    .object()));
    const InvestmentPlan good = create(QStringLiteral("good"));

    const QList<InvestmentPlan> plans = list();
    ASSERT_EQ(plans.size(), 2);
    // The damaged plan is second because ids are listed in order, and "plan:0…" sorts before
    // "plan:d…".
    const InvestmentPlan& damaged = plans[1];
    EXPECT_EQ(damaged.id, QStringLiteral("plan:damaged"));
    // Unreadable fields fall back: a non-text name becomes empty, non-numbers become NaN, and an
    // unknown frequency becomes Unknown.
    EXPECT_EQ(damaged.name, QString());
    // A finite value is kept even when it is huge.
    EXPECT_EQ(damaged.params.initialDeposit, 1e308);
    EXPECT_TRUE(std::isnan(damaged.params.years));
    EXPECT_TRUE(std::isnan(damaged.params.recurringContribution));
    EXPECT_EQ(damaged.params.contributionFrequency, Frequency::Unknown);
    EXPECT_TRUE(damaged.params.withdrawal.has_value());
    EXPECT_EQ(damaged.currency, QStringLiteral("ZZZ"));
    EXPECT_EQ(damaged.locale, "");
    // A non-boolean "yes" does not count as default.
    EXPECT_FALSE(damaged.isDefault);
    EXPECT_EQ(plans[0], good);

    // The update patches the stored document instead of rewriting it from the parsed plan. Values
    // the parser could not read ("ten", "yes") and unknown keys such as notes survive unchanged.
    const InvestmentPlan renamed =
        resultOf(m_store->updatePlan(damaged.id, {.name = QStringLiteral("Fixed name")}));
    EXPECT_EQ(renamed.name, QStringLiteral("Fixed name"));
    const QJsonObject document = stored(damaged.id);
    EXPECT_EQ(document.value(QStringLiteral("params")).toObject().value(QStringLiteral("years")),
              QStringLiteral("ten"));
    EXPECT_EQ(document.value(QStringLiteral("notes")),
              QJsonObject({{QStringLiteral("kept"), true}}));
    EXPECT_EQ(document.value(QStringLiteral("isDefault")), QStringLiteral("yes"));
}

TEST_F(PlanStoreTest, APlanWithTooManyOneOffsIsCountedAsUnreadable)
{
    const auto insertWith = [this](const QString& id, std::size_t count) {
        QJsonArray oneOffs;
        for (std::size_t i = 0; i < count; ++i)
            oneOffs.append(QJsonObject{{QStringLiteral("year"), 2}, {QStringLiteral("amount"), 5}});
        QJsonObject params = paramsToJson(defaultParams());
        params.insert(QStringLiteral("oneOffs"), oneOffs);
        resultOf(m_database->insert(
            QJsonObject{{QStringLiteral("_id"), id},
                        {QStringLiteral("type"), QStringLiteral("investment-plan")},
                        {QStringLiteral("name"), id},
                        {QStringLiteral("params"), params}}));
    };
    // Exactly MaxOneOffs entries still load; one more makes the whole document unreadable, not
    // just truncated.
    insertWith(QStringLiteral("plan:at-bound"), MaxOneOffs);
    insertWith(QStringLiteral("plan:beyond-bound"), MaxOneOffs + 1);

    const PlanListing listing = resultOf(m_store->listPlansAndUnreadable());
    // The rejected plan is counted rather than listed or reported as an error.
    EXPECT_EQ(listing.unreadable, 1);
    ASSERT_EQ(listing.plans.size(), 1);
    EXPECT_EQ(listing.plans[0].id, QStringLiteral("plan:at-bound"));
    EXPECT_EQ(listing.plans[0].params.oneOffs.size(), MaxOneOffs);
}

TEST_F(PlanStoreTest, ARenameRefreshesUpdatedAt)
{
    const InvestmentPlan plan = create(QStringLiteral("Old"));
    // Adding 60'000 ms moves the time from 10:20:30.123 to 10:21:30.123, the updatedAt expected
    // below.
    m_clock.advance(60'000);
    const InvestmentPlan renamed =
        resultOf(m_store->updatePlan(plan.id, {.name = QStringLiteral("New")}));

    InvestmentPlan expected = plan;
    expected.name = QStringLiteral("New");
    expected.updatedAt = QStringLiteral("2024-03-05T10:21:30.123Z");
    // The revision is the only field whose value cannot be predicted, so it is copied from the
    // result.
    expected.rev = renamed.rev;
    EXPECT_EQ(renamed, expected);
    EXPECT_NE(renamed.rev, plan.rev);
    EXPECT_THAT(list(), ElementsAre(renamed));
}

TEST_F(PlanStoreTest, RecordingAUseKeepsUpdatedAtButStillChangesTheRevision)
{
    const InvestmentPlan plan = create(QStringLiteral("Plan"));
    m_clock.advance(60'000);
    const QString usedAt = m_clock.nowText();
    const InvestmentPlan used =
        resultOf(m_store->updatePlan(plan.id, {.lastUsedAt = usedAt}, {.touchUpdatedAt = false}));

    EXPECT_EQ(used.lastUsedAt, usedAt);
    EXPECT_EQ(used.updatedAt, plan.updatedAt);
    // Even a write that leaves updatedAt alone produces a new revision.
    EXPECT_NE(used.rev, plan.rev);
    EXPECT_THAT(list(), ElementsAre(used));
}

TEST_F(PlanStoreTest, ASaveWritesParamsCurrencyAndLocaleAndKeepsTheRest)
{
    const InvestmentPlan plan = create(QStringLiteral("Plan"), true);
    SimulationParams params = defaultParams();
    params.initialDeposit = 123.45;
    params.inflationOverrides = {{2, 0.1}};
    // One millisecond is enough to show in the stamp: .123 becomes .124.
    m_clock.advance(1);
    const InvestmentPlan saved = resultOf(m_store->updatePlan(
        plan.id, {.params = params, .currency = QStringLiteral("JPY"), .locale = "ro"}));

    EXPECT_EQ(saved.params, params);
    EXPECT_EQ(saved.currency, QStringLiteral("JPY"));
    EXPECT_EQ(saved.locale, "ro");
    // Fields absent from the update (name, default flag, createdAt) keep their stored values.
    EXPECT_EQ(saved.name, plan.name);
    EXPECT_TRUE(saved.isDefault);
    EXPECT_EQ(saved.createdAt, plan.createdAt);
    EXPECT_EQ(saved.updatedAt, QStringLiteral("2024-03-05T10:20:30.124Z"));
    // Reopening shows the saved values were written to the file.
    close();
    open();
    EXPECT_THAT(list(), ElementsAre(saved));
}

TEST_F(PlanStoreTest, DeletingRemovesThePlan)
{
    const InvestmentPlan kept = create(QStringLiteral("Kept"));
    const InvestmentPlan gone = create(QStringLiteral("Gone"));
    resultOf(m_store->deletePlan(gone.id));
    EXPECT_THAT(list(), ElementsAre(kept));
}

TEST_F(PlanStoreTest, UpdatingOrDeletingAPlanThatDoesNotExistFailsWithNotFound)
{
    const InvestmentPlan gone = create(QStringLiteral("Gone"));
    resultOf(m_store->deletePlan(gone.id));
    const auto notFound = IsError(Kind::NotFound, "database.notFound");
    // Covers both an id that never existed and one that has just been deleted; each must be
    // refused the same way by both update and delete.
    for (const QString& id : {QStringLiteral("plan:none"), gone.id}) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_THAT(errorOf(m_store->updatePlan(id, {.name = QStringLiteral("x")})), notFound);
        EXPECT_THAT(errorOf(m_store->deletePlan(id)), notFound);
    }
}

TEST_F(PlanStoreTest, SettingTheDefaultGivesTheOldAndTheNewDefaultOneNewUpdatedAt)
{
    const InvestmentPlan a = create(QStringLiteral("A"), true);
    const InvestmentPlan b = create(QStringLiteral("B"));
    const InvestmentPlan c = create(QStringLiteral("C"));
    m_clock.advance(5000);
    const QString time = m_clock.nowText();

    // Moving the default writes only the two plans whose flag changes; both share one new
    // updatedAt and get new revisions.
    const QList<InvestmentPlan> plans = resultOf(m_store->setDefaultPlan(b.id));
    ASSERT_EQ(plans.size(), 3);
    EXPECT_FALSE(plans[0].isDefault);
    EXPECT_TRUE(plans[1].isDefault);
    EXPECT_EQ(plans[0].updatedAt, time);
    EXPECT_EQ(plans[1].updatedAt, time);
    EXPECT_NE(plans[0].rev, a.rev);
    EXPECT_NE(plans[1].rev, b.rev);
    // C already had no default flag, so it is returned exactly as created.
    EXPECT_EQ(plans[2], c);
    // The returned list matches a fresh listing, so callers can use it as the new state.
    EXPECT_EQ(plans, list());
}

TEST_F(PlanStoreTest, SettingTheDefaultThatAlreadyIsTheOnlyOneWritesNothing)
{
    const InvestmentPlan a = create(QStringLiteral("A"), true);
    const InvestmentPlan b = create(QStringLiteral("B"));
    m_clock.advance(5000);
    // With A already the sole default, nothing is written, so even after the clock moves, A and B
    // come back with their old stamps and revisions.
    EXPECT_THAT(resultOf(m_store->setDefaultPlan(a.id)), ElementsAre(a, b));
    EXPECT_THAT(list(), ElementsAre(a, b));
}

TEST_F(PlanStoreTest, SettingAnUnknownDefaultClearsEveryDefault)
{
    const InvestmentPlan a = create(QStringLiteral("A"), true);
    const InvestmentPlan b = create(QStringLiteral("B"), true);
    const InvestmentPlan c = create(QStringLiteral("C"));
    m_clock.advance(5000);

    // An id that matches no plan makes no plan the default; both A and B lose their flag.
    const QList<InvestmentPlan> plans =
        resultOf(m_store->setDefaultPlan(QStringLiteral("plan:none")));
    ASSERT_EQ(plans.size(), 3);
    EXPECT_FALSE(plans[0].isDefault);
    EXPECT_FALSE(plans[1].isDefault);
    EXPECT_EQ(plans[0].updatedAt, m_clock.nowText());
    EXPECT_EQ(plans[2], c);
    EXPECT_EQ(plans, list());
}

TEST_F(PlanStoreTest, APlanWhoseDefaultWriteFailsStaysAsReadWithoutAnError)
{
    const InvestmentPlan a = create(QStringLiteral("A"), true);
    const InvestmentPlan b = create(QStringLiteral("B"));
    close();
    // Another writer changes B while the default is being moved, between the listing and B's
    // own write.
    test::executeSql(file(), "CREATE TRIGGER concurrent_writer AFTER UPDATE ON documents"
                             " WHEN NEW.id = '" +
                                 a.id.toStdString() +
                                 "' BEGIN"
                                 " UPDATE documents SET rev = '9-elsewhere' WHERE id = '" +
                                 b.id.toStdString() + "'; END");
    open();
    m_clock.advance(5000);

    // B's write loses to the changed revision. The call still succeeds, and B is reported exactly
    // as it was read before the move.
    const QList<InvestmentPlan> plans = resultOf(m_store->setDefaultPlan(b.id));
    ASSERT_EQ(plans.size(), 2);
    EXPECT_FALSE(plans[0].isDefault);
    EXPECT_EQ(plans[0].updatedAt, m_clock.nowText());
    // A's returned revision is the one actually stored, so the written plan stays in step with the
    // file.
    EXPECT_EQ(plans[0].rev, stored(a.id).value(QStringLiteral("_rev")).toString());
    EXPECT_EQ(plans[1], b);
    // B's stored flag stays false: the failed write did not go through.
    EXPECT_EQ(stored(b.id).value(QStringLiteral("isDefault")), false);
}

// How the plans state uses the store: continuations and failures arrive on its own thread.
TEST_F(PlanStoreTest, ResultsAndFailuresReachContinuationsOnTheCallersThread)
{
    QObject context;
    QThread* resultThread = nullptr;
    QString createdName;
    // Continuations bound to a context object run on that object's thread, which here is the test
    // thread.
    m_store->createPlan(QStringLiteral("Created"), snapshot())
        .then(&context, [&](const InvestmentPlan& plan) {
            resultThread = QThread::currentThread();
            createdName = plan.name;
        });
    QThread* failureThread = nullptr;
    QString failure;
    m_store->updatePlan(QStringLiteral("plan:none"), {.name = QStringLiteral("x")})
        .then(&context, [](const InvestmentPlan&) { ADD_FAILURE() << "the update succeeded"; })
        .onFailed(&context, [&](const DatabaseError& error) {
            failureThread = QThread::currentThread();
            failure = error.message();
        });

    // qWaitFor keeps the event loop running, which lets queued continuations on this thread run.
    EXPECT_TRUE(QTest::qWaitFor([&] { return resultThread && failureThread; }, 10000));
    EXPECT_EQ(resultThread, QThread::currentThread());
    EXPECT_EQ(createdName, QStringLiteral("Created"));
    EXPECT_EQ(failureThread, QThread::currentThread());
    // The NotFound failure carries a readable message, not only its kind.
    EXPECT_EQ(failure, QStringLiteral("This plan no longer exists."));
}

TEST_F(PlanStoreTest, EveryOperationOnADatabaseThatCouldNotOpenFailsWithItsReason)
{
    close();
    QFile notes(file());
    // Overwrites the plan file with plain text. Opening does not throw; the reason is kept and
    // returned by each later call.
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not a database");
    notes.close();
    open();

    const auto failed = IsError(Kind::Io, "database.notPlanDatabase");
    EXPECT_THAT(errorOf(m_store->listPlans()), failed);
    EXPECT_THAT(errorOf(m_store->createPlan(QStringLiteral("x"), snapshot())), failed);
    EXPECT_THAT(errorOf(m_store->updatePlan(QStringLiteral("plan:x"), {})), failed);
    EXPECT_THAT(errorOf(m_store->deletePlan(QStringLiteral("plan:x"))), failed);
    // Every public operation, reads and writes alike, reports the same Io failure.
    EXPECT_THAT(errorOf(m_store->setDefaultPlan(QStringLiteral("plan:x"))), failed);
}

TEST_F(PlanStoreTest, SeveralPlansAreCreatedInOneWriteAsNewPlansOrNotAtAll)
{
    const InvestmentPlan existing = create(QStringLiteral("Existing"), true);
    SimulationParams other = defaultParams();
    other.years = 7;
    const QList<NewPlan> plans{{QStringLiteral("One"), snapshot()},
                               {QStringLiteral("Two"), {other, QStringLiteral("USD"), "ro"}}};
    m_clock.advance(1000);
    const QList<InvestmentPlan> created = resultOf(m_store->createPlans(plans));
    ASSERT_EQ(created.size(), 2);
    for (qsizetype index = 0; index < created.size(); ++index) {
        EXPECT_EQ(created[index].name, plans[index].name);
        EXPECT_EQ(created[index].params, plans[index].snapshot.params);
        EXPECT_EQ(created[index].currency, plans[index].snapshot.currency);
        EXPECT_EQ(created[index].locale, plans[index].snapshot.locale);
        // New plans are never created as the default, even though a default already exists.
        EXPECT_FALSE(created[index].isDefault);
        EXPECT_EQ(created[index].createdAt, m_clock.nowText());
        EXPECT_EQ(created[index].updatedAt, m_clock.nowText());
        EXPECT_FALSE(created[index].rev.isEmpty());
        EXPECT_NE(created[index].id, existing.id);
    }
    EXPECT_THAT(namesOf(list()), ElementsAre(QStringLiteral("Existing"), QStringLiteral("One"),
                                             QStringLiteral("Two")));

    // The second new id is taken already: the first plan is not left behind either.
    const QString taken =
        QStringLiteral("plan:00000000-0000-4000-8000-%1").arg(5, 12, 10, QChar(u'0'));
    resultOf(m_database->insert(QJsonObject{{QStringLiteral("_id"), taken},
                                            {QStringLiteral("type"), QStringLiteral("other")}}));
    // The conflict on the second id cancels the whole batch.
    EXPECT_THAT(errorOf(m_store->createPlans(plans)), IsError(Kind::Conflict, "database.conflict"));
    EXPECT_EQ(list().size(), 3);
    // The first plan of the batch, id 4, was not kept.
    EXPECT_THAT(errorOf(m_database->get(
                    QStringLiteral("plan:00000000-0000-4000-8000-%1").arg(4, 12, 10, QChar(u'0')))),
                IsError(Kind::NotFound, "database.notFound"));
}

// A plan document with this many overrides of each kind, and a name of this length.
QJsonObject planDocument(const QString& id, int contributionOverrides, int inflationOverrides,
                         int nameLength)
{
    SimulationParams params = defaultParams();
    // Override years cycle through 1..100 (index % 100 + 1), so large counts repeat years.
    // Contribution amounts rise by one per entry, starting at 100.
    for (int index = 0; index < contributionOverrides; ++index)
        params.contributionOverrides.push_back({double(index % 100 + 1), 100.0 + index});
    for (int index = 0; index < inflationOverrides; ++index)
        params.inflationOverrides.push_back({double(index % 100 + 1), 0.01});
    return {{u"_id"_qs, id},
            {u"type"_qs, u"investment-plan"_qs},
            {u"name"_qs, QString(nameLength, u'n')},
            {u"params"_qs, paramsToJson(params)},
            {u"currency"_qs, u"EUR"_qs},
            {u"locale"_qs, u"en"_qs},
            {u"isDefault"_qs, false},
            {u"createdAt"_qs, u"2024-01-01T00:00:00.000Z"_qs},
            {u"updatedAt"_qs, u"2024-01-01T00:00:00.000Z"_qs}};
}

// A plan document is outside input: one beyond what any real plan holds is counted as
// unreadable, kept in the file as it is and never loaded; one at the limits loads.
TEST_F(PlanStoreTest, PlansBeyondTheLimitsAreCountedUnreadableAndLeftInTheFile)
{
    struct Case {
        const char* id;
        QJsonObject document;
        bool loads;
    };
    // Only the plan exactly at every limit loads. Each of the others goes one past a single limit,
    // or, for the 5000 case, far past it.
    const Case cases[] = {
        {"plan:a-at-limits",
         planDocument(u"plan:a-at-limits"_qs, MaxPlanOverrides, MaxPlanOverrides,
                      MaxPlanNameLength),
         true},
        {"plan:b-contributions",
         planDocument(u"plan:b-contributions"_qs, MaxPlanOverrides + 1, 0, 10), false},
        {"plan:c-inflation", planDocument(u"plan:c-inflation"_qs, 0, MaxPlanOverrides + 1, 10),
         false},
        {"plan:d-name", planDocument(u"plan:d-name"_qs, 0, 0, MaxPlanNameLength + 1), false},
        {"plan:e-five-thousand", planDocument(u"plan:e-five-thousand"_qs, 5000, 0, 10), false},
    };
    // Ensures the schema exists before rows are inserted behind the store's back.
    resultOf(m_database->opened());
    for (const Case& entry : cases)
        test::executeSql(file(), "INSERT INTO documents VALUES ('" + std::string(entry.id) +
                                     "', '1-x', '" +
                                     QJsonDocument(entry.document).toJson().toStdString() + "')");
    // Beyond the size of any real document, in a field this version does not know.
    QJsonObject huge = planDocument(u"plan:f-huge"_qs, 0, 0, 10);
    // A notes string of MaxDocumentBytes characters makes this document larger than any the
    // connection accepts.
    huge.insert(u"notes"_qs, QString(DocumentConnection::MaxDocumentBytes, u'x'));
    test::executeSql(file(), "INSERT INTO documents VALUES ('plan:f-huge', '1-x', '" +
                                 QJsonDocument(huge).toJson().toStdString() + "')");
    // Joins the revision and content of the five rejected rows in id order, so that any change to
    // them shows up in a single text comparison.
    constexpr std::string_view beyondLimits =
        "SELECT group_concat(rev || content, ' | ') FROM (SELECT * FROM documents WHERE id IN"
        " ('plan:b-contributions', 'plan:c-inflation', 'plan:d-name', 'plan:e-five-thousand',"
        " 'plan:f-huge') ORDER BY id)";
    const QString before = test::queryText(file(), beyondLimits);
    // Confirms the captured text really includes the oversized document.
    ASSERT_GT(before.size(), DocumentConnection::MaxDocumentBytes);

    const PlanListing listing = resultOf(m_store->listPlansAndUnreadable());
    ASSERT_EQ(listing.plans.size(), 1);
    EXPECT_EQ(listing.plans[0].id, u"plan:a-at-limits"_qs);
    EXPECT_EQ(listing.plans[0].params.contributionOverrides.size(), std::size_t(MaxPlanOverrides));
    // Counts b, c, d, e and f.
    EXPECT_EQ(listing.unreadable, 5);

    // Writes around them never touch them, and they cannot be changed through the store.
    create(u"Other"_qs);
    resultOf(m_store->setDefaultPlan(u"plan:a-at-limits"_qs));
    // Updates and deletes of unreadable plans are refused as Damaged instead of overwriting
    // content the store could not read.
    EXPECT_THAT(errorOf(m_store->updatePlan(u"plan:b-contributions"_qs, {.name = u"x"_qs})),
                IsError(Kind::Damaged, "database.planUnreadable"));
    EXPECT_THAT(errorOf(m_store->deletePlan(u"plan:d-name"_qs)),
                IsError(Kind::Damaged, "database.planUnreadable"));
    EXPECT_EQ(test::queryText(file(), beyondLimits), before);
    EXPECT_EQ(resultOf(m_store->listPlansAndUnreadable()).unreadable, 5);
}

TEST_F(PlanStoreTest, APlanBeyondTheLimitsIsNotWritten)
{
    const InvestmentPlan plan = create(u"Plan"_qs);
    PlanSnapshot large = snapshot();
    // One override past the limit is enough to refuse the plan.
    large.params.contributionOverrides.assign(MaxPlanOverrides + 1, {1, 100.0});
    const auto tooLarge = IsError(Kind::Invalid, "databaseSafety.planTooLarge");
    EXPECT_THAT(errorOf(m_store->createPlan(u"Large"_qs, large)), tooLarge);
    EXPECT_THAT(errorOf(m_store->updatePlan(plan.id, {.params = large.params})), tooLarge);
    // A name one character over its limit is refused the same way as oversized params.
    EXPECT_THAT(
        errorOf(m_store->updatePlan(plan.id, {.name = QString(MaxPlanNameLength + 1, u'n')})),
        tooLarge);
    // Each refusal happens before any write, so only the original plan remains.
    EXPECT_THAT(list(), ElementsAre(plan));
    const std::optional<DatabaseError> error = errorOf(m_store->createPlan(u"Large"_qs, large));
    ASSERT_TRUE(error.has_value());
    // The refusal's message, rendered for locale "ro", includes the text "200".
    EXPECT_THAT(error->message("ro").toStdString(), ::testing::HasSubstr("200"));
}

} // namespace
} // namespace vantorel::test
