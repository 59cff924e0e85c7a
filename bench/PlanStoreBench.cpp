/*
 * Measures how plan storage behaves on disk: opening a database and listing its plans, saving one
 * plan, the file's integrity check and reading one maximal plan document. Each benchmark builds
 * its own temporary folder, fills it before the timed loop, and then times only the store or
 * database calls under test. Plans are filled either through PlanStore::createPlan, one awaited
 * future per plan, or through fillPlans, which hands finished JSON documents to
 * DocumentDatabase::bulkWrite in a single call. Every store built here shares the two file-level
 * host objects for time and identifiers.
 */
#include "host/SystemClock.h"
#include "host/SystemUuidSource.h"
#include "state/PlanDocument.h"
#include "state/PlanStore.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

using namespace vantorel;

// Shared by every PlanStore in this file, so each store draws times and ids from the same sources.
const SystemClock clock;
const SystemUuidSource uuids;

// A plan as the application saves it: overrides and a withdrawal phase included.
PlanSnapshot typicalSnapshot()
{
    SimulationParams params = defaultParams();
    for (int year = 1; year <= 5; ++year) {
        params.contributionOverrides.push_back({static_cast<double>(year), 1000.0 * year});
        params.inflationOverrides.push_back({static_cast<double>(year), 0.02 + 0.01 * year});
    }
    // The withdrawal runs from year 25 to year 60, monthly, at 2,500 per payment.
    params.withdrawal = WithdrawalConfig{25, 60, Frequency::Monthly, 2500};
    return {params, QStringLiteral("EUR"), "en"};
}

// Start-up with a well-filled database: open the file and list 1,000 plans.
void openAndListPlans(benchmark::State& state)
{
    QTemporaryDir dir;
    {
        DocumentDatabase database(dir.path());
        PlanStore store(database, clock, uuids);
        for (int index = 0; index < 1000; ++index)
            store.createPlan(QStringLiteral("Plan %1").arg(index), typicalSnapshot())
                .waitForFinished();
    }
    for (auto _ : state) {
        auto database = std::make_unique<DocumentDatabase>(dir.path());
        PlanStore store(*database, clock, uuids);
        const QList<InvestmentPlan> plans = store.listPlans().result();
        if (plans.size() != 1000)
            state.SkipWithError("the plans were not all listed");
        // Closing the database is paused so that its shutdown is not counted as part of opening.
        state.PauseTiming();
        database.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(openAndListPlans)->Unit(benchmark::kMillisecond)->UseRealTime();

// One save of the active plan's parameters, durable on disk when it completes.
void savePlanParams(benchmark::State& state)
{
    QTemporaryDir dir;
    DocumentDatabase database(dir.path());
    PlanStore store(database, clock, uuids);
    for (int index = 0; index < 100; ++index)
        store.createPlan(QStringLiteral("Plan %1").arg(index), typicalSnapshot()).waitForFinished();
    // The extra plan is created after the 100 others; its id is the only one the loop writes to.
    const QString id = store.createPlan(QStringLiteral("Active"), typicalSnapshot()).result().id;
    SimulationParams params = typicalSnapshot().params;
    for (auto _ : state) {
        // Each iteration changes the deposit by one, so no save repeats the previous parameters.
        params.initialDeposit += 1;
        // Waiting on the future counts the whole write, not just queueing it.
        store.updatePlan(id, {.params = params}).waitForFinished();
    }
}
BENCHMARK(savePlanParams)->Unit(benchmark::kMillisecond)->UseRealTime();

// Plans as the application stores them, written in one transaction.
void fillPlans(const QString& folder, int count)
{
    DocumentDatabase database(folder);
    PlanStore store(database, clock, uuids);
    const QJsonObject params = paramsToJson(typicalSnapshot().params);
    // A fixed timestamp keeps every document the same size apart from its id and name.
    const QString time = QStringLiteral("2024-01-01T00:00:00.000Z");
    QList<QJsonObject> batch;
    for (int index = 0; index < count; ++index)
        batch.append({{QStringLiteral("_id"), store.newPlanId()},
                      {QStringLiteral("type"), QStringLiteral("investment-plan")},
                      {QStringLiteral("name"), QStringLiteral("Plan %1").arg(index)},
                      {QStringLiteral("params"), params},
                      {QStringLiteral("currency"), QStringLiteral("EUR")},
                      {QStringLiteral("locale"), QStringLiteral("en")},
                      {QStringLiteral("isDefault"), index == 0},
                      {QStringLiteral("createdAt"), time},
                      {QStringLiteral("updatedAt"), time}});
    database.bulkWrite(batch).waitForFinished();
}

// The full integrity check that every start runs on the database's thread before the first
// write, alone; the window never waits for it. Measured here (2 shared cores under load, the
// system's SQLite): 22 ms at 1,000 plans (1.2 MiB), 48 ms at 10,000 plans (11.7 MiB).
void integrityCheck(benchmark::State& state)
{
    QTemporaryDir dir;
    fillPlans(dir.path(), static_cast<int>(state.range(0)));
    const QByteArray file =
        QDir(dir.path()).filePath(DocumentConnection::FileName.toString()).toUtf8();
    for (auto _ : state) {
        sqlite3* db = nullptr;
        // The file is opened with SQLite directly, so nothing else DocumentDatabase does on
        // opening is timed.
        sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_stmt* check = nullptr;
        // The argument 1 stops the check after the first problem; a sound file yields one row
        // whose text is "ok".
        sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &check, nullptr);
        if (sqlite3_step(check) != SQLITE_ROW ||
            std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) != "ok")
            state.SkipWithError("the file did not pass");
        sqlite3_finalize(check);
        sqlite3_close(db);
    }
    state.counters["plans"] = static_cast<double>(state.range(0));
    // File size in MiB, for example 1,258,291 bytes / 1,048,576 gives about 1.2.
    state.counters["MiB"] =
        static_cast<double>(QFileInfo(QString::fromUtf8(file)).size()) / (1024.0 * 1024.0);
}
BENCHMARK(integrityCheck)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opening as a start does, the integrity check included, until the first listing is there.
void openAndListMany(benchmark::State& state)
{
    QTemporaryDir dir;
    fillPlans(dir.path(), static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto database = std::make_unique<DocumentDatabase>(dir.path());
        PlanStore store(*database, clock, uuids);
        // Unlike openAndListPlans, the count checked follows the benchmark argument, so both sizes
        // share this check.
        if (store.listPlans().result().size() != state.range(0))
            state.SkipWithError("the plans were not all listed");
        state.PauseTiming();
        database.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(openAndListMany)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The largest plan a document may hold: reading it from its stored text, as a listing does.
void readLargestPlan(benchmark::State& state)
{
    SimulationParams params = defaultParams();
    params.years = 100;
    // Years repeat as index % 100 + 1, so once the overrides outnumber the 100 years, each year
    // appears more than once.
    for (int index = 0; index < MaxPlanOverrides; ++index) {
        params.contributionOverrides.push_back({double(index % 100 + 1), 1000.0 + index});
        params.inflationOverrides.push_back({double(index % 100 + 1), 0.02});
    }
    const QByteArray text =
        QJsonDocument(QJsonObject{{QStringLiteral("_id"), QStringLiteral("plan:x")},
                                  {QStringLiteral("type"), QStringLiteral("investment-plan")},
                                  {QStringLiteral("name"), QString(MaxPlanNameLength, u'n')},
                                  {QStringLiteral("params"), paramsToJson(params)}})
            .toJson(QJsonDocument::Compact);
    for (auto _ : state) {
        // The text is parsed anew each iteration, so the time covers parsing, the limits check and
        // building the plan.
        const QJsonObject document = QJsonDocument::fromJson(text).object();
        if (!withinPlanLimits(document))
            state.SkipWithError("the plan is beyond the limits");
        benchmark::DoNotOptimize(planFromDocument(document));
    }
    // The compact text's size, so the time can be read against how much was parsed.
    state.counters["KiB"] = static_cast<double>(text.size()) / 1024.0;
}
BENCHMARK(readLargestPlan)->Unit(benchmark::kMicrosecond);

} // namespace
