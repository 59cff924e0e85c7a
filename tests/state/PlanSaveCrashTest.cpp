/*
 * Starts the probe as a separate process that writes plans into a temporary directory, and
 * collects the lines it prints after each finished save. It kills the probe in the middle of that
 * stream. It then reopens the same directory in this process and checks three things: every plan
 * reported as created is there, the plan named "saved" holds the last reported deposit or the one
 * after it, and SQLite's integrity check passes.
 */
#include "DatabaseFiles.h"
#include "StateTestSupport.h"
#include "state/PlanStore.h"

#include <QDir>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>

namespace vantorel::test {
namespace {

using test::resultOf;

TEST(PlanSaveCrash, EverySaveReportedCompleteSurvivesAKilledProcess)
{
    QTemporaryDir dir;
    QProcess probe;
    probe.start(QStringLiteral(PLAN_SAVE_PROBE_PATH), {dir.path()});
    ASSERT_TRUE(probe.waitForStarted());

    QStringList lines;
    QByteArray pending;
    // Output arrives in arbitrary chunks, so bytes are kept in pending until a newline completes a
    // line. A half-printed line cut off by the kill stays in pending and is never counted as a
    // report.
    const auto readLines = [&] {
        pending += probe.readAllStandardOutput();
        while (pending.contains('\n')) {
            const qsizetype end = pending.indexOf('\n');
            lines.append(QString::fromUtf8(pending.left(end)));
            pending.remove(0, end + 1);
        }
    };
    // Kill it in the middle of a stream of saves.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            readLines();
            // With the probe printing "created" and "saved" lines in turn, about 60 lines means
            // roughly 29 finished saves. Stopping early when the process has ended lets the next
            // assertion report why.
            return lines.size() >= 60 || probe.state() == QProcess::NotRunning;
        },
        60000));
    // A probe that exited on its own (for example, missing its directory argument) would make the
    // kill meaningless, so its stderr is shown instead.
    ASSERT_EQ(probe.state(), QProcess::Running) << probe.readAllStandardError().toStdString();
    probe.kill();
    ASSERT_TRUE(probe.waitForFinished());
    EXPECT_EQ(probe.exitStatus(), QProcess::CrashExit);
    // Drains whatever was printed between the last poll and the kill.
    readLines();

    QSet<QString> created;
    int lastSaved = 0;
    for (const QString& line : lines) {
        if (line.startsWith(QStringLiteral("created ")))
            created.insert(line.mid(8));
        else if (line.startsWith(QStringLiteral("saved ")))
            lastSaved = line.mid(6).toInt();
    }
    // Guards against a run too short to show anything, such as one killed during its first writes.
    ASSERT_GE(lastSaved, 20);

    test::FakeClock clock;
    test::CountingUuids uuids;
    // Opening must recover from whatever state the kill left on disk, so this opens the same
    // directory again.
    DocumentDatabase database(dir.path());
    resultOf(database.opened());
    PlanStore store(database, clock, uuids);
    const QList<InvestmentPlan> plans = resultOf(store.listPlans());

    QSet<QString> stored;
    double savedDeposit = 0;
    for (const InvestmentPlan& plan : plans) {
        stored.insert(plan.id);
        if (plan.name == QStringLiteral("saved"))
            savedDeposit = plan.params.initialDeposit;
    }
    // QSet::contains with a set checks that the stored ids are a superset of every reported
    // creation.
    EXPECT_TRUE(stored.contains(created)) << lines.size() << " lines, " << plans.size() << " plans";
    // The save after the last report may have completed too, but no later one.
    EXPECT_GE(savedDeposit, lastSaved);
    EXPECT_LE(savedDeposit, lastSaved + 1);
    EXPECT_EQ(test::queryText(QDir(dir.path()).filePath(QStringLiteral("vantorel-plans.sqlite3")),
                              "PRAGMA integrity_check"),
              QStringLiteral("ok"));
}

} // namespace
} // namespace vantorel::test
