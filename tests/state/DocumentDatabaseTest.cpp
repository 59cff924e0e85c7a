/*
 * Tests DocumentDatabase, a document store in one SQLite file that runs its operations on a worker
 * thread and answers with QFutures. Documents are JSON objects keyed by _id and carry a _rev such
 * as "1-" followed by 32 hex digits, whose generation grows with every write. insert, replace,
 * remove and bulkWrite check that revision and report Conflict, NotFound or Invalid, while
 * listRange returns rows between two ids in code point order. The fixture opens the database in a
 * data folder and can close and reopen it to stand for a restart. Further suites cover file modes,
 * untouchable files, stale drafts and leftover logs.
 */
#include "state/DocumentDatabase.h"

#include "DatabaseFiles.h"
#include "StateTestSupport.h"
#include "state/SqliteStatement.h"
#include "state/SqliteTransaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>

#include <gmock/gmock.h>
#include <sqlite3.h>

#include <future>
#include <memory>
#include <sys/stat.h>

namespace vantorel {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using vantorel::test::errorOf;
using vantorel::test::IsError;
using vantorel::test::resultOf;
using Kind = DatabaseError::Kind;

// The smallest document the database takes: an id and one value.
QJsonObject doc(const QString& id, int value)
{
    return {{QStringLiteral("_id"), id}, {QStringLiteral("value"), value}};
}

// Written in reverse order, the same documents lie on other pages.
void createPlanDatabase(const QString& folder, int documents = 1, bool reversed = false)
{
    // The database is closed when this function returns, so callers find the file at rest.
    DocumentDatabase database(folder);
    QList<QJsonObject> batch;
    for (int count = 0; count < documents; ++count) {
        const int index = reversed ? documents - 1 - count : count;
        // Ids are four-digit padded, so index 27 gives "plan:0027" with a 200-character name of
        // 'b'. Long names spread the rows over several pages.
        QJsonObject document = doc(QStringLiteral("plan:%1").arg(index, 4, 10, QChar(u'0')), index);
        document.insert(QStringLiteral("name"), QString(200, QChar(u'a' + index % 26)));
        batch.append(document);
    }
    resultOf(database.bulkWrite(batch));
}

// Owner, group and others; the "user" bits only repeat what applies to whoever asks.
QFile::Permissions modeOf(const QString& path)
{
    return QFileInfo(path).permissions() & QFile::Permissions(0x7077);
}

QString revOf(const QJsonObject& document)
{
    // Empty text when the document has no revision.
    return document.value(QStringLiteral("_rev")).toString();
}

QStringList idsOf(const QList<DocumentRow>& rows)
{
    QStringList ids;
    for (const DocumentRow& row : rows)
        ids.append(row.id);
    return ids;
}

class DocumentDatabaseTest : public ::testing::Test {
protected:
    QString folder() const { return m_dir.filePath(QStringLiteral("data")); }
    QString file() const
    {
        return QDir(folder()).filePath(QStringLiteral("vantorel-plans.sqlite3"));
    }

    DocumentDatabase& open()
    {
        // The new database is built before the assignment releases the old one, so tests call
        // close first when the file must be shut between the two.
        m_database = std::make_unique<DocumentDatabase>(folder());
        return *m_database;
    }
    void close() { m_database.reset(); }

    QTemporaryDir m_dir;
    std::unique_ptr<DocumentDatabase> m_database;
};

TEST_F(DocumentDatabaseTest, CreatesAFolderAndFileThatOnlyTheUserMayUse)
{
    // opened completes once opening succeeded or failed, so its error tells how the start went.
    resultOf(open().opened());
    EXPECT_EQ(modeOf(folder()), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(modeOf(file()), QFile::ReadOwner | QFile::WriteOwner);
    // A write makes the log file appear beside the database, so its mode can be checked.
    resultOf(m_database->insert(doc(QStringLiteral("a"), 1)));
    // The log that holds the latest saves must be as private as the database.
    EXPECT_EQ(modeOf(file() + QStringLiteral("-wal")), QFile::ReadOwner | QFile::WriteOwner);
    // WAL mode is kept in the file itself, so a connection from outside sees it too.
    EXPECT_EQ(test::queryText(file(), "PRAGMA journal_mode"), QStringLiteral("wal"));
}

TEST_F(DocumentDatabaseTest, RunsEveryOperationOnOneWorkerThread)
{
    DocumentDatabase& database = open();
    const auto threadOfJob = [&] {
        // run hands the lambda the DocumentConnection on the worker and answers with what the
        // lambda returns.
        return resultOf(database.run([](DocumentConnection&) { return QThread::currentThread(); }));
    };
    QThread* first = threadOfJob();
    EXPECT_NE(first, QThread::currentThread());
    // A second job runs on the same thread as the first.
    EXPECT_EQ(threadOfJob(), first);
}

TEST_F(DocumentDatabaseTest, EveryWriteGivesANewRevisionAndTheContentSurvivesAReopen)
{
    DocumentDatabase& database = open();
    const QJsonObject inserted = resultOf(database.insert(doc(QStringLiteral("a"), 1)));
    // A new document starts at generation 1.
    EXPECT_THAT(revOf(inserted).toStdString(), ::testing::MatchesRegex("1-[0-9a-f]{32}"));

    // The same content written again still makes a new revision.
    const QJsonObject replaced = resultOf(database.replace(inserted));
    // Same content, still generation 2: revisions count writes, not changes.
    EXPECT_THAT(revOf(replaced).toStdString(), ::testing::MatchesRegex("2-[0-9a-f]{32}"));
    QJsonObject changed = replaced;
    changed.insert(QStringLiteral("value"), 2);
    const QJsonObject stored = resultOf(database.replace(changed));
    EXPECT_THAT(revOf(stored).toStdString(), StartsWith("3-"));

    close();
    // The reopened database returns the document exactly, revision included.
    EXPECT_EQ(resultOf(open().get(QStringLiteral("a"))), stored);
}

TEST_F(DocumentDatabaseTest, AReplaceOrDeleteBasedOnAnOldRevisionFailsWithAConflict)
{
    DocumentDatabase& database = open();
    const QJsonObject first = resultOf(database.insert(doc(QStringLiteral("a"), 1)));
    QJsonObject second = first;
    second.insert(QStringLiteral("value"), 2);
    const QJsonObject current = resultOf(database.replace(second));

    QJsonObject stale = first;
    stale.insert(QStringLiteral("value"), 3);
    // stale carries generation 1 while the stored document is at 2.
    EXPECT_THAT(errorOf(database.replace(stale)), IsError(Kind::Conflict, "database.conflict"));
    EXPECT_THAT(errorOf(database.remove(QStringLiteral("a"), revOf(first))),
                IsError(Kind::Conflict, "database.conflict"));
    // A replace without any revision is a conflict, not an invalid document.
    QJsonObject withoutRev = second;
    withoutRev.remove(QStringLiteral("_rev"));
    EXPECT_THAT(errorOf(database.replace(withoutRev)),
                IsError(Kind::Conflict, "database.conflict"));

    EXPECT_EQ(resultOf(database.get(QStringLiteral("a"))), current);
}

TEST_F(DocumentDatabaseTest, OfTwoInterleavedWritersTheLaterFailsAndTheEarlierWriteStands)
{
    DocumentDatabase& database = open();
    resultOf(database.insert(doc(QStringLiteral("a"), 0)));
    // Both readers hold the same revision.
    QJsonObject readByFirst = resultOf(database.get(QStringLiteral("a")));
    QJsonObject readBySecond = resultOf(database.get(QStringLiteral("a")));
    readByFirst.insert(QStringLiteral("value"), 1);
    readBySecond.insert(QStringLiteral("value"), 2);

    // Both writes are submitted before either is awaited. The first to run moves the revision on,
    // leaving the second based on a stale one.
    QFuture<QJsonObject> firstWrite = database.replace(readByFirst);
    QFuture<QJsonObject> secondWrite = database.replace(readBySecond);
    const QJsonObject written = resultOf(firstWrite);
    EXPECT_THAT(errorOf(secondWrite), IsError(Kind::Conflict, "database.conflict"));
    EXPECT_EQ(resultOf(database.get(QStringLiteral("a"))), written);
    EXPECT_EQ(written.value(QStringLiteral("value")).toInt(), 1);
}

TEST_F(DocumentDatabaseTest, InsertingAnExistingIdFailsWithAConflict)
{
    DocumentDatabase& database = open();
    const QJsonObject first = resultOf(database.insert(doc(QStringLiteral("a"), 1)));
    EXPECT_THAT(errorOf(database.insert(doc(QStringLiteral("a"), 2))),
                IsError(Kind::Conflict, "database.conflict"));
    EXPECT_EQ(resultOf(database.get(QStringLiteral("a"))), first);
}

// Insert, removal, insert: the removal took generation 2, so the new document starts at 3 and a
// copy from generation 1 cannot overwrite it.
TEST_F(DocumentDatabaseTest, ADeletedIdCanBeInsertedAgainButItsOldRevisionsAreStale)
{
    DocumentDatabase& database = open();
    const QJsonObject first = resultOf(database.insert(doc(QStringLiteral("a"), 1)));
    resultOf(database.remove(QStringLiteral("a"), revOf(first)));
    const QJsonObject again = resultOf(database.insert(doc(QStringLiteral("a"), 1)));
    // Same content as before, yet a later generation: an old reader cannot overwrite it.
    EXPECT_THAT(revOf(again).toStdString(), StartsWith("3-"));
    EXPECT_THAT(errorOf(database.replace(first)), IsError(Kind::Conflict, "database.conflict"));
}

TEST_F(DocumentDatabaseTest, AMissingOrDeletedDocumentIsNotFound)
{
    DocumentDatabase& database = open();
    const QJsonObject deleted = resultOf(database.insert(doc(QStringLiteral("gone"), 1)));
    resultOf(database.remove(QStringLiteral("gone"), revOf(deleted)));
    QJsonObject missing = doc(QStringLiteral("missing"), 1);
    // A made-up revision for a document that never existed.
    missing.insert(QStringLiteral("_rev"), QStringLiteral("1-00"));

    const auto notFound = IsError(Kind::NotFound, "database.notFound");
    EXPECT_THAT(errorOf(database.get(QStringLiteral("missing"))), notFound);
    EXPECT_THAT(errorOf(database.get(QStringLiteral("gone"))), notFound);
    EXPECT_THAT(errorOf(database.replace(missing)), notFound);
    EXPECT_THAT(errorOf(database.replace(deleted)), notFound);
    EXPECT_THAT(errorOf(database.remove(QStringLiteral("missing"), QStringLiteral("1-00"))),
                notFound);
    EXPECT_THAT(errorOf(database.remove(QStringLiteral("gone"), revOf(deleted))), notFound);
    // The deleted document is not listed either.
    EXPECT_TRUE(resultOf(database.listRange(QString(), QStringLiteral("z"))).isEmpty());
}

// Both a missing _id and an empty one are refused.
TEST_F(DocumentDatabaseTest, ADocumentWithoutAnIdIsRefused)
{
    DocumentDatabase& database = open();
    EXPECT_THAT(errorOf(database.insert({{QStringLiteral("value"), 1}})),
                IsError(Kind::Invalid, "database.writeFailed"));
    EXPECT_THAT(errorOf(database.insert(doc(QString(), 1))),
                IsError(Kind::Invalid, "database.writeFailed"));
}

TEST_F(DocumentDatabaseTest, ListsARangeInCodePointOrderOfTheIds)
{
    DocumentDatabase& database = open();
    // In UTF-16 order the emoji (a surrogate pair) would come before U+E000.
    const QStringList ids = {
        QStringLiteral("plan:\U0001F600"), QStringLiteral("plan:\uE000"),
        QStringLiteral("plan:\u00E4"),     QStringLiteral("plan:a"),
        QStringLiteral("plan:A"),          QStringLiteral("plan:\uFFFF"),
        QStringLiteral("plan:"),           QStringLiteral("plan;"),
        QStringLiteral("plam:z"),          QStringLiteral("plan:\uFFFFx"),
    };
    for (const QString& id : ids)
        resultOf(database.insert(doc(id, 1)));

    // The lower bound "plan:A" leaves out "plan:" and "plam:z", and ';' above ':' puts "plan;"
    // past the upper bound. Uppercase comes before lowercase and the emoji last, because the order
    // is by code point.
    EXPECT_THAT(idsOf(resultOf(database.listRange(QStringLiteral("plan:A"),
                                                  QStringLiteral("plan:\U0010FFFF")))),
                ElementsAre(QStringLiteral("plan:A"), QStringLiteral("plan:a"),
                            QStringLiteral("plan:\u00E4"), QStringLiteral("plan:\uE000"),
                            QStringLiteral("plan:\uFFFF"), QStringLiteral("plan:\uFFFFx"),
                            QStringLiteral("plan:\U0001F600")));
    // Both bounds are included; nothing beyond them is seen.
    EXPECT_THAT(
        idsOf(resultOf(database.listRange(QStringLiteral("plan:"), QStringLiteral("plan:\uFFFF")))),
        ElementsAre(QStringLiteral("plan:"), QStringLiteral("plan:A"), QStringLiteral("plan:a"),
                    QStringLiteral("plan:\u00E4"), QStringLiteral("plan:\uE000"),
                    QStringLiteral("plan:\uFFFF")));
}

TEST_F(DocumentDatabaseTest, ListedRowsCarryTheirDocumentsButNotTheDeletedOnes)
{
    DocumentDatabase& database = open();
    const QJsonObject a = resultOf(database.insert(doc(QStringLiteral("a"), 1)));
    const QJsonObject b = resultOf(database.insert(doc(QStringLiteral("b"), 2)));
    resultOf(database.remove(QStringLiteral("a"), revOf(a)));
    const QList<DocumentRow> rows =
        resultOf(database.listRange(QStringLiteral("a"), QStringLiteral("b")));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].id, QStringLiteral("b"));
    // The row carries the whole document as stored.
    EXPECT_EQ(rows[0].document, b);
}

TEST_F(DocumentDatabaseTest, ARowWhoseTextIsNotAJsonObjectIsListedWithoutContent)
{
    resultOf(open().insert(doc(QStringLiteral("a"), 1)));
    resultOf(m_database->insert(doc(QStringLiteral("c"), 3)));
    // Closed first, so the raw connection is the only one on the file.
    close();
    // Three values: an id, a revision and text that is not a complete JSON object.
    test::executeSql(file(), "INSERT INTO documents VALUES ('b', '1-x', '{\"value\": 1e400')");

    DocumentDatabase& database = open();
    const QList<DocumentRow> rows =
        resultOf(database.listRange(QStringLiteral("a"), QStringLiteral("c")));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[0].document.has_value());
    EXPECT_EQ(rows[1].id, QStringLiteral("b"));
    EXPECT_FALSE(rows[1].document.has_value());
    EXPECT_TRUE(rows[2].document.has_value());
    // Listing tolerates the row, while a direct read reports the damage.
    EXPECT_THAT(errorOf(database.get(QStringLiteral("b"))),
                IsError(Kind::Damaged, "database.planUnreadable"));
}

TEST_F(DocumentDatabaseTest, ABulkWriteAnswersEachDocumentAndKeepsWhatSucceeded)
{
    DocumentDatabase& database = open();
    const QJsonObject kept = resultOf(database.insert(doc(QStringLiteral("kept"), 1)));
    const QJsonObject old = resultOf(database.insert(doc(QStringLiteral("stale"), 1)));
    QJsonObject newer = old;
    newer.insert(QStringLiteral("value"), 2);
    const QJsonObject current = resultOf(database.replace(newer));

    QJsonObject keptChange = kept;
    keptChange.insert(QStringLiteral("value"), 10);
    QJsonObject staleChange = old;
    staleChange.insert(QStringLiteral("value"), 10);
    QJsonObject missing = doc(QStringLiteral("missing"), 10);
    missing.insert(QStringLiteral("_rev"), QStringLiteral("1-00"));
    // One result per input, in order. The kept change moves to generation 2. The stale change is
    // based on the old revision, an insert of "kept" hits an existing id, a revision for a missing
    // id finds nothing, and a document without an id is invalid.
    const QList<BulkWriteResult> results = resultOf(database.bulkWrite({
        keptChange,
        staleChange,
        doc(QStringLiteral("new"), 10),
        doc(QStringLiteral("kept"), 10),
        missing,
        {{QStringLiteral("value"), 10}},
    }));

    ASSERT_EQ(results.size(), 6);
    EXPECT_TRUE(results[0].ok());
    EXPECT_THAT(results[0].rev.toStdString(), StartsWith("2-"));
    EXPECT_THAT(results[1].error, IsError(Kind::Conflict, "database.conflict"));
    EXPECT_TRUE(results[2].ok());
    EXPECT_THAT(results[2].rev.toStdString(), StartsWith("1-"));
    EXPECT_THAT(results[3].error, IsError(Kind::Conflict, "database.conflict"));
    EXPECT_THAT(results[4].error, IsError(Kind::NotFound, "database.notFound"));
    EXPECT_THAT(results[5].error, IsError(Kind::Invalid, "database.writeFailed"));

    // What succeeded in the batch is stored even though other entries failed.
    const QJsonObject keptNow = resultOf(database.get(QStringLiteral("kept")));
    EXPECT_EQ(keptNow.value(QStringLiteral("value")).toInt(), 10);
    EXPECT_EQ(revOf(keptNow), results[0].rev);
    EXPECT_EQ(resultOf(database.get(QStringLiteral("new"))).value(QStringLiteral("value")).toInt(),
              10);
    // The stale entry left the stored document as it was.
    EXPECT_EQ(resultOf(database.get(QStringLiteral("stale"))), current);
    EXPECT_THAT(errorOf(database.get(QStringLiteral("missing"))),
                IsError(Kind::NotFound, "database.notFound"));
}

TEST_F(DocumentDatabaseTest, ValuesNeverChangeWhatTheSqlDoes)
{
    DocumentDatabase& database = open();
    // The id holds SQL text; it must be stored and found as plain data.
    const QString id = QStringLiteral("x'); DROP TABLE documents;--");
    const QJsonObject stored = resultOf(database.insert(doc(id, 1)));
    EXPECT_EQ(resultOf(database.get(id)), stored);
    // The lower bound holds SQL text as well. "'" sorts before 'x', so the range from it to "y"
    // contains exactly the one id.
    EXPECT_THAT(
        idsOf(resultOf(database.listRange(QStringLiteral("' OR 1=1 --"), QStringLiteral("y")))),
        ElementsAre(id));
}

TEST_F(DocumentDatabaseTest, TightensWhatAnOlderRunLeftOpenToOthers)
{
    createPlanDatabase(folder());
    // Modes that let group and others read, as an earlier run might have left them.
    const QFile::Permissions open644 =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    for (const QString& companion : {QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        QFile empty(file() + companion);
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    }
    for (const QString& path :
         {file(), file() + QStringLiteral("-wal"), file() + QStringLiteral("-shm")})
        ASSERT_TRUE(QFile::setPermissions(path, open644));
    ASSERT_TRUE(QFile::setPermissions(folder(), open644 | QFile::ExeOwner | QFile::ExeGroup |
                                                    QFile::ExeOther));

    DocumentDatabase& database = open();
    resultOf(database.opened());
    EXPECT_EQ(modeOf(folder()), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (const QString& path :
         {file(), file() + QStringLiteral("-wal"), file() + QStringLiteral("-shm")})
        EXPECT_EQ(modeOf(path), QFile::ReadOwner | QFile::WriteOwner) << path.toStdString();
    // The file still reads after its modes are tightened; "plan:" to "plan;" covers every id with
    // that prefix.
    EXPECT_EQ(resultOf(database.listRange(QStringLiteral("plan:"), QStringLiteral("plan;"))).size(),
              1);
}

// A start that hands over to a running one is told not to open the plans: it never touches
// the folder, and every operation fails; one told yes opens as usual.
TEST_F(DocumentDatabaseTest, WaitsToBeToldWhetherItMayOpen)
{
    // The database waits on this shared future before doing anything with the folder.
    std::promise<bool> refused;
    {
        DocumentDatabase database(folder(), refused.get_future().share());
        refused.set_value(false);
        EXPECT_THAT(errorOf(database.opened()), IsError(Kind::Io, "database.notOpen"));
        EXPECT_THAT(errorOf(database.get(QStringLiteral("a"))),
                    IsError(Kind::Io, "database.notOpen"));
    }
    // Refused, the database never even created the folder.
    EXPECT_FALSE(QFileInfo::exists(folder()));

    std::promise<bool> allowed;
    DocumentDatabase database(folder(), allowed.get_future().share());
    allowed.set_value(true);
    resultOf(database.opened());
    resultOf(database.insert(doc(QStringLiteral("a"), 1)));
    EXPECT_TRUE(QFileInfo::exists(file()));
}

TEST_F(DocumentDatabaseTest, RemovesOldDraftsOfAKilledFirstStartAndNothingElse)
{
    // A new database, as a draft is once complete, and one that holds a plan.
    const QString fresh = m_dir.filePath(u"fresh"_qs);
    const QString withPlan = m_dir.filePath(u"withPlan"_qs);
    {
        // The file of a freshly opened database serves as a complete draft.
        DocumentDatabase(fresh).opened().waitForFinished();
    }
    createPlanDatabase(withPlan);
    const auto bytesOf = [](const QString& folder) {
        QFile file(QDir(folder).filePath(u"vantorel-plans.sqlite3"_qs));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray freshBytes = bytesOf(fresh);
    const QByteArray planBytes = bytesOf(withPlan);
    ASSERT_FALSE(freshBytes.isEmpty());
    ASSERT_FALSE(planBytes.isEmpty());

    QDir().mkpath(folder());
    // Older than the staleness limit by a minute, so a draft placed with this time counts as
    // abandoned.
    const QDateTime old =
        QDateTime::currentDateTimeUtc().addSecs(-DocumentConnection::DraftStaleAfterSeconds - 60);
    // Writes the bytes and back-dates the file when isOld is set.
    const auto place = [&](const QString& name, const QByteArray& bytes, bool isOld) {
        const QString path = QDir(folder()).filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.flush();
        if (isOld) {
            EXPECT_TRUE(out.setFileTime(old, QFileDevice::FileModificationTime));
        }
    };
    // Killed right after the draft was made, while its schema was written, and after.
    place(u"vantorel-plans.sqlite3.a1B2c3"_qs, {}, true);
    // A draft cut short after its first page, with the journal that was writing it.
    place(u"vantorel-plans.sqlite3.Q7rS8t"_qs, freshBytes.left(4096), true);
    place(u"vantorel-plans.sqlite3.Q7rS8t-journal"_qs, "journal", true);
    place(u"vantorel-plans.sqlite3.Zz9Yy8"_qs, freshBytes, true);
    place(u"vantorel-plans.sqlite3.Zz9Yy8-wal"_qs, {}, true);
    place(u"vantorel-plans.sqlite3.Zz9Yy8-shm"_qs, "index", true);
    // The journal of a draft that is gone already.
    place(u"vantorel-plans.sqlite3.Ww4Vv5-journal"_qs, "journal", true);

    // Old, but not a draft's name, or holding plans, or not a database of ours; and drafts a
    // start at this moment may still be writing.
    const QStringList kept = {
        u"vantorel-plans.sqlite3.backup"_qs,
        u"vantorel-plans.sqlite3.backup-journal"_qs,
        u"vantorel-plans.sqlite3.Notes1"_qs,
        u"vantorel-plans.sqlite3.a1B2c3.txt"_qs,
        u"vantorel-plans.sqlite3.a1B2c-journal"_qs,
        u"vantorel-plans.sqlite3.a1B2c3-journal-old"_qs,
        u"other.sqlite3.a1B2c3"_qs,
        u"notes.txt"_qs,
        u"vantorel-plans.sqlite3.Fresh1"_qs,
        u"vantorel-plans.sqlite3.Fresh1-journal"_qs,
    };
    place(kept[0], planBytes, true);
    place(kept[1], "journal", true);
    place(kept[2], "my notes", true);
    // Entries 3 to 7: the .txt name, the journal with a shorter suffix, the journal-old name, the
    // other program's draft and notes.txt, all empty and old.
    for (const QString& name : kept.mid(3, 5))
        place(name, {}, true);
    // Recent drafts may belong to a start still running, so they stay.
    place(kept[8], {}, false);
    place(kept[9], "journal", false);
    // A link of a draft's name is not ours to remove, nor is what it points to.
    ASSERT_TRUE(QFile::link(QDir(folder()).filePath(u"notes.txt"_qs),
                            QDir(folder()).filePath(u"vantorel-plans.sqlite3.L1nk00"_qs)));

    resultOf(open().opened());
    close();

    QStringList expected = kept;
    expected << u"vantorel-plans.sqlite3"_qs << u"vantorel-plans.sqlite3.L1nk00"_qs;
    QStringList present = QDir(folder()).entryList(QDir::Files | QDir::System | QDir::Hidden);
    expected.sort();
    present.sort();
    // Only the database file itself and the link join the kept names; every stale draft and
    // orphaned journal is gone.
    EXPECT_EQ(present, expected);
}

// Two first starts at the same moment: each may find the folder or the file made by the
// other halfway through its own checks, and both must go on with it.
TEST_F(DocumentDatabaseTest, FirstStartsAtTheSameMomentAllOpenTheSameNewFile)
{
    // Each round uses a new folder and builds six databases back to back, so their first starts
    // overlap.
    for (int round = 0; round < 15; ++round) {
        SCOPED_TRACE(round);
        const QString fresh = m_dir.filePath(QStringLiteral("round%1/data").arg(round));
        std::vector<std::unique_ptr<DocumentDatabase>> starts;
        for (int start = 0; start < 6; ++start)
            starts.push_back(std::make_unique<DocumentDatabase>(fresh));
        for (std::size_t start = 0; start < starts.size(); ++start) {
            // Every start opens without an error and writes its own id. The single list of six
            // below shows that all of them share one file.
            EXPECT_THAT(errorOf(starts[start]->opened()), testing::Eq(std::nullopt))
                << "start " << start;
            resultOf(starts[start]->insert(doc(QStringLiteral("plan:%1").arg(start), 1)));
        }
        EXPECT_EQ(
            resultOf(starts.front()->listRange(QStringLiteral("plan:"), QStringLiteral("plan;")))
                .size(),
            6);
    }
}

struct SqliteFailureCase {
    int status;
    const char* reason;
};

// What SQLite reports becomes words the user can act on where there are any; otherwise
// SQLite's own text follows a short message in the UI language.
TEST(SqliteFailures, AreNamedInTheUsersWordsWhereTheyCanActOnThem)
{
    // Statuses the user can act on map to a reason key. The last two have none and fall back to
    // SQLite's text.
    const SqliteFailureCase cases[] = {
        {SQLITE_FULL, "database.diskFull"},
        {SQLITE_READONLY, "database.readOnly"},
        {SQLITE_CORRUPT, "database.damaged"},
        {SQLITE_NOTADB, "database.damaged"},
        {SQLITE_BUSY, "database.busy"},
        {SQLITE_IOERR_SHMSIZE, ""},
        {SQLITE_CANTOPEN, ""},
    };
    for (const SqliteFailureCase& c : cases) {
        SCOPED_TRACE(c.status);
        EXPECT_EQ(SqliteStatement::errorOf(nullptr, c.status).reason(), c.reason);
    }

    // A generic I/O error takes the context's message, then SQLite's own text after a colon.
    const DatabaseError generic =
        SqliteStatement::errorOf(nullptr, SQLITE_IOERR).inContext("database.writeFailed");
    EXPECT_EQ(generic.message(), QStringLiteral("The change could not be stored: disk I/O error"));
    EXPECT_EQ(generic.message("ro"),
              QStringLiteral("Modificarea nu a putut fi salvată: disk I/O error"));
    EXPECT_EQ(generic.message("de"),
              QStringLiteral("Die Änderung konnte nicht gespeichert werden: disk I/O error"));
    const DatabaseError full = SqliteStatement::errorOf(nullptr, SQLITE_FULL);
    EXPECT_EQ(full.message("de"), QStringLiteral("Der Datenträger ist voll. Es wurde nichts "
                                                 "geändert; schaffen Sie Platz und versuchen Sie "
                                                 "es erneut."));
    // A reason once named is kept.
    EXPECT_EQ(full.inContext("database.writeFailed").reason(), "database.diskFull");
}

TEST(SqliteTransaction, RollsBackUnlessCommitted)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    SqliteStatement::execute(db, "CREATE TABLE t (v INTEGER)");
    {
        // Destroyed without commit, so its insert is rolled back.
        SqliteTransaction transaction(db);
        SqliteStatement::execute(db, "INSERT INTO t VALUES (1)");
    }
    {
        SqliteTransaction transaction(db);
        SqliteStatement::execute(db, "INSERT INTO t VALUES (2)");
        transaction.commit();
    }
    {
        SqliteStatement values(db, "SELECT group_concat(v) FROM t");
        ASSERT_TRUE(values.step());
        // Only the committed row remains.
        EXPECT_EQ(values.text(0), QByteArray("2"));
    }
    EXPECT_EQ(sqlite3_close(db), SQLITE_OK);
}

// A file the database must not touch: opening fails with a readable message, the folder is
// left exactly as it was, and later operations fail with the same message.
struct UntouchableCase {
    const char* name;
    std::function<void(const QString& folder, const QString& file)> prepare;
    // The catalog key of the reason the user reads.
    const char* reason;
    // Run inside an UnprivilegedScope, so read-only modes bind even when the tests run as root.
    bool unprivileged = false;
};

class UntouchableFileTest : public DocumentDatabaseTest,
                            public ::testing::WithParamInterface<UntouchableCase> {};

TEST_P(UntouchableFileTest, OpeningFailsAndLeavesTheFilesAsTheyWere)
{
    const UntouchableCase& scenario = GetParam();
    scenario.prepare(folder(), file());
    // The whole temporary tree is recorded before opening, so any created, deleted or changed file
    // shows up.
    const auto before = test::folderSnapshot(m_dir.path());

    std::optional<DatabaseError> error;
    std::optional<DatabaseError> later;
    {
        // The scope ends before the snapshot below, so root rights are back for reading every
        // file.
        std::optional<test::UnprivilegedScope> scope;
        if (scenario.unprivileged)
            scope.emplace(m_dir.path());
        DocumentDatabase& database = open();
        error = errorOf(database.opened());
        later = errorOf(database.insert(doc(QStringLiteral("a"), 1)));
        close();
    }

    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind(), Kind::Io);
    EXPECT_EQ(error->reason(), scenario.reason) << error->what();
    ASSERT_TRUE(later.has_value());
    // Later operations fail with the same message as the start.
    EXPECT_EQ(later->message(), error->message());
    EXPECT_EQ(test::folderSnapshot(m_dir.path()), before);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
}

// A log of a database whose pages the connection that wrote it never copied back, as a
// process leaves it when it dies: taken while the writer is still open.
QByteArray writeAndKeepLog(const QString& file, std::string_view sql)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    // With automatic checkpoints off, every page stays in the log. The log is read before closing,
    // because closing the last connection checkpoints the log into the file and removes it.
    const std::string all =
        "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; " + std::string(sql);
    EXPECT_EQ(sqlite3_exec(db, all.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    QFile log(file + QStringLiteral("-wal"));
    EXPECT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray bytes = log.readAll();
    sqlite3_close(db);
    return bytes;
}

// Swaps the contents of two leaf pages of the documents tree: every page stays well formed,
// only the order of the rows across them is wrong.
void swapTwoLeafPages(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const qsizetype pageSize = 4096;
    // SQLite's header keeps the page size big-endian at offset 16; the byte offsets below assume
    // 4096.
    ASSERT_EQ(qFromBigEndian<quint16>(bytes.constData() + 16), pageSize);
    QList<qsizetype> leaves;
    // Page 1 holds the schema; an index leaf page (the tree of a table without rowid) begins
    // with the type byte 10.
    for (qsizetype page = 1; (page + 1) * pageSize <= bytes.size(); ++page) {
        if (bytes.at(page * pageSize) == 10)
            leaves.append(page);
    }
    ASSERT_GE(leaves.size(), 4);
    // The second leaf and the second-to-last leaf, never the first or the last. With four leaves
    // these are the middle two.
    const qsizetype first = leaves[1] * pageSize;
    const qsizetype second = leaves[leaves.size() - 2] * pageSize;
    const QByteArray saved = bytes.mid(first, pageSize);
    bytes.replace(first, pageSize, bytes.mid(second, pageSize));
    bytes.replace(second, pageSize, saved);
    // The whole file is written back with the two pages exchanged.
    file.seek(0);
    ASSERT_EQ(file.write(bytes), bytes.size());
}

void makeFifo(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}

INSTANTIATE_TEST_SUITE_P(
    DocumentDatabase, UntouchableFileTest,
    ::testing::Values(
        UntouchableCase{
            "TextFile",
            [](const QString&, const QString& file) {
                // About 7400 bytes of plain text: long enough to hold a header, but not a
                // database.
                writeFile(file, QByteArray("These are my notes, not a database.\n").repeated(200));
            },
            "database.notPlanDatabase"},
        UntouchableCase{"TinyFile",
                        [](const QString&, const QString& file) { writeFile(file, "x"); },
                        "database.notPlanDatabase"},
        UntouchableCase{"ForeignSqliteDatabase",
                        [](const QString&, const QString& file) {
                            // The empty file becomes a valid SQLite database that holds another
                            // program's table.
                            writeFile(file, {});
                            test::executeSql(file, "CREATE TABLE notes (text TEXT);"
                                                   "INSERT INTO notes VALUES ('mine');");
                        },
                        "database.notPlanDatabase"},
        UntouchableCase{"DamagedPages",
                        [](const QString& folder, const QString& file) {
                            createPlanDatabase(folder);
                            QFile damaged(file);
                            ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
                            // The second page is overwritten with one repeated byte.
                            damaged.seek(4096);
                            damaged.write(QByteArray(4096, '\x5a'));
                        },
                        "database.damaged"},
        // Damage that a read of the first page and one row does not meet: it must still
        // be found before the first write.
        UntouchableCase{"RandomBytesInOnePageOfAFullFile",
                        [](const QString& folder, const QString& file) {
                            createPlanDatabase(folder, 300);
                            QFile damaged(file);
                            ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
                            ASSERT_GT(damaged.size(), 20 * 4096);
                            // A fixed seed makes the same noise on every run.
                            QRandomGenerator random(14);
                            QByteArray noise(512, Qt::Uninitialized);
                            for (char& byte : noise)
                                byte = static_cast<char>(random.bounded(256));
                            // 512 bytes in the middle of page 16, well away from the first page.
                            damaged.seek(15 * 4096);
                            damaged.write(noise);
                        },
                        "database.damaged"},
        // Rows out of key order: the quick check passes, but the next write into such a
        // tree loses rows.
        UntouchableCase{"TwoLeafPagesSwapped",
                        [](const QString& folder, const QString& file) {
                            createPlanDatabase(folder, 150);
                            swapTwoLeafPages(file);
                            ASSERT_EQ(test::queryText(file, "PRAGMA quick_check"),
                                      QStringLiteral("ok"));
                            ASSERT_NE(test::queryText(file, "PRAGMA integrity_check"),
                                      QStringLiteral("ok"));
                        },
                        "database.damaged"},
        UntouchableCase{"NewerSchema",
                        [](const QString& folder, const QString& file) {
                            createPlanDatabase(folder);
                            // A schema version above the one this code writes is refused as newer.
                            test::executeSql(file, "PRAGMA user_version = 2");
                        },
                        "database.newerVersion"},
        UntouchableCase{"NamedPipeInPlaceOfTheFile",
                        [](const QString&, const QString& file) { makeFifo(file); },
                        "database.notRegularFile"},
        UntouchableCase{"NamedPipeInPlaceOfTheLog",
                        [](const QString& folder, const QString& file) {
                            createPlanDatabase(folder);
                            makeFifo(file + QStringLiteral("-wal"));
                        },
                        "database.notRegularFile"},
        UntouchableCase{"FolderInPlaceOfTheFile",
                        [](const QString&, const QString& file) { QDir().mkpath(file); },
                        "database.notRegularFile"},
        UntouchableCase{"DanglingLink",
                        [](const QString& folder, const QString& file) {
                            QDir().mkpath(folder);
                            // The link's target does not exist.
                            ASSERT_TRUE(
                                QFile::link(folder + QStringLiteral("/gone.sqlite3"), file));
                        },
                        "database.danglingLink"},
        UntouchableCase{"ReadOnlyFile",
                        [](const QString& folder, const QString& file) {
                            createPlanDatabase(folder);
                            QFile::setPermissions(file, QFile::ReadOwner);
                        },
                        "database.readOnly", true},
        UntouchableCase{"ReadOnlyFolderWithADatabase",
                        [](const QString& folder, const QString&) {
                            createPlanDatabase(folder);
                            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
                        },
                        "database.readOnly", true},
        UntouchableCase{"ReadOnlyFolderWithoutADatabase",
                        [](const QString& folder, const QString&) {
                            QDir().mkpath(folder);
                            // With no database to find, the failure is to open one, not a
                            // read-only file.
                            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
                        },
                        "database.openFailed", true}),
    [](const ::testing::TestParamInfo<UntouchableCase>& info) { return info.param.name; });

// Empty bytes when the file is missing.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList insertPlans(DocumentDatabase& database, QChar group, int count, int from = 0)
{
    QStringList ids;
    for (int index = from; index < from + count; ++index) {
        // For example group 'a' and index 7 give "plan:a007", whose value is 7.
        const QString id = QStringLiteral("plan:%1%2").arg(group).arg(index, 3, 10, QChar(u'0'));
        resultOf(database.insert(doc(id, index)));
        ids.append(id);
    }
    return ids;
}

// The log of a database as a killed process leaves it: taken while the database is open.
QByteArray logOfOpenDatabase(const QString& folder)
{
    // Read while the database is still open, so the log has not yet been copied back into the
    // file.
    return bytesOf(QDir(folder).filePath(u"vantorel-plans.sqlite3-wal"_qs));
}

// A log found beside the file at start: replayed when it continues this very file, set aside
// otherwise. prepare leaves file and log in place and answers the ids that must be listed.
struct LeftoverLogCase {
    const char* name;
    std::function<QStringList(const QString& folder, const QString& file, const QString& work)>
        prepare;
    bool setAside;
};

class LeftoverLogTest : public DocumentDatabaseTest,
                        public ::testing::WithParamInterface<LeftoverLogCase> {};

TEST_P(LeftoverLogTest, IsReplayedOnlyIntoTheFileItContinues)
{
    const LeftoverLogCase& scenario = GetParam();
    // prepare leaves the file and the log in place and answers the ids that must be listed
    // afterwards.
    QStringList expected = scenario.prepare(folder(), file(), m_dir.filePath(u"work"_qs));
    const QByteArray fileBefore = bytesOf(file());
    const QByteArray logBefore = bytesOf(file() + u"-wal"_qs);
    // The case is only meaningful if a log was actually left.
    ASSERT_FALSE(logBefore.isEmpty());

    DocumentDatabase& database = open();
    resultOf(database.opened());
    EXPECT_EQ(idsOf(resultOf(database.listRange(QString(), u"\uFFFF"_qs))), expected);
    // The notice is read on the worker, where the connection lives.
    const std::optional<DatabaseError> notice =
        resultOf(database.run([](DocumentConnection& connection) { return connection.notice(); }));
    // Copies go into a folder whose name contains " set aside ".
    const QStringList setAside =
        QDir(folder()).entryList({u"* set aside *"_qs}, QDir::Dirs | QDir::NoDotAndDotDot);
    if (!scenario.setAside) {
        EXPECT_EQ(notice, std::nullopt);
        EXPECT_TRUE(setAside.isEmpty());
        return;
    }
    ASSERT_TRUE(notice.has_value());
    EXPECT_EQ(notice->reason(), "databaseSafety.logSetAside");
    ASSERT_EQ(setAside.size(), 1);
    const QString copies = QDir(folder()).filePath(setAside[0]);
    // The message tells where the copies are, as a native path.
    EXPECT_THAT(notice->message("de").toStdString(),
                HasSubstr(QDir::toNativeSeparators(copies).toStdString()));
    EXPECT_THAT(notice->message("de").toStdString(), HasSubstr("Protokoll"));
    // Copied as they were, before anything was replayed.
    EXPECT_EQ(bytesOf(copies + u"/vantorel-plans.sqlite3"_qs), fileBefore);
    EXPECT_EQ(bytesOf(copies + u"/vantorel-plans.sqlite3-wal"_qs), logBefore);

    // The file goes on from its own state, also after a write and a restart.
    insertPlans(database, u'n', 1);
    close();
    expected.append(u"plan:n000"_qs);
    // listRange answers in id order, so the expected list is sorted too.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(idsOf(resultOf(open().listRange(QString(), u"\uFFFF"_qs))), expected);
    EXPECT_EQ(resultOf(m_database->run(
                  [](DocumentConnection& connection) { return connection.notice(); })),
              std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    DocumentDatabase, LeftoverLogTest,
    ::testing::Values(
        // The log of another plan database, whose process was killed, copied beside this one.
        LeftoverLogCase{"LogOfAnotherPlanDatabase",
                        [](const QString& folder, const QString& file, const QString& work) {
                            QStringList ids;
                            {
                                DocumentDatabase a(folder);
                                ids = insertPlans(a, u'a', 20);
                            }
                            // Closing the first database left no log behind.
                            EXPECT_FALSE(QFileInfo::exists(file + u"-wal"_qs));
                            // b stays open until the lambda returns, so its log is still in place
                            // to copy.
                            DocumentDatabase b(work);
                            insertPlans(b, u'b', 12);
                            writeFile(file + u"-wal"_qs, logOfOpenDatabase(work));
                            return ids;
                        },
                        true},
        LeftoverLogCase{"LogOfAnotherProgramsDatabase",
                        [](const QString& folder, const QString& file, const QString& work) {
                            QStringList ids;
                            {
                                DocumentDatabase a(folder);
                                ids = insertPlans(a, u'a', 20);
                            }
                            const QString other = work + u"/other.sqlite3"_qs;
                            writeFile(other, {});
                            writeFile(file + u"-wal"_qs,
                                      writeAndKeepLog(other, "CREATE TABLE notes (text TEXT);"
                                                             "INSERT INTO notes VALUES ('mine');"));
                            return ids;
                        },
                        true},
        // A backup put back beside the log of later changes: it would come back as the later
        // state, silently.
        LeftoverLogCase{"BackupRestoredBesideALaterLog",
                        [](const QString& folder, const QString& file, const QString& work) {
                            QStringList ids;
                            {
                                DocumentDatabase a(folder);
                                ids = insertPlans(a, u'a', 20);
                            }
                            // The backup holds only the 20 'a' plans.
                            const QByteArray backup = bytesOf(file);
                            {
                                DocumentDatabase a(folder);
                                insertPlans(a, u'b', 10);
                            }
                            {
                                DocumentDatabase a(folder);
                                insertPlans(a, u'c', 10);
                                // Taken while this database is open, the log holds the 'c'
                                // inserts.
                                writeFile(work + u"/log"_qs, logOfOpenDatabase(folder));
                            }
                            // The old file goes back beside the newer log, and only the backup's
                            // plans may be listed.
                            writeFile(file, backup);
                            writeFile(file + u"-wal"_qs, bytesOf(work + u"/log"_qs));
                            return ids;
                        },
                        true},
        // The file moved on after the log was taken: together they hold plans that never
        // existed together.
        LeftoverLogCase{"NewerFileBesideAnOlderLog",
                        [](const QString& folder, const QString& file, const QString& work) {
                            QStringList ids;
                            {
                                DocumentDatabase a(folder);
                                ids = insertPlans(a, u'a', 20);
                                writeFile(work + u"/log"_qs, logOfOpenDatabase(folder));
                                ids.append(insertPlans(a, u'c', 5));
                                // The expected ids are "plan:a001" to "plan:a019" and "plan:c000"
                                // to "plan:c004": the first plan is removed after the log was
                                // taken.
                                const QString gone = ids.takeFirst();
                                resultOf(a.remove(gone, revOf(resultOf(a.get(gone)))));
                            }
                            writeFile(file + u"-wal"_qs, bytesOf(work + u"/log"_qs));
                            return ids;
                        },
                        true},
        // This file's own log after a killed process: every completed write comes back.
        LeftoverLogCase{"OwnLogOfAKilledProcess",
                        [](const QString&, const QString& file, const QString& work) {
                            // running stays open, so its log is copied as a killed process would
                            // leave it.
                            const QString running = work + u"/running"_qs;
                            DocumentDatabase a(running);
                            QStringList ids = insertPlans(a, u'a', 20);
                            writeFile(file, bytesOf(running + u"/vantorel-plans.sqlite3"_qs));
                            writeFile(file + u"-wal"_qs, logOfOpenDatabase(running));
                            return ids;
                        },
                        false},
        // The same, after the log had been copied into the file and begun again.
        LeftoverLogCase{
            "OwnLogBegunAgainAfterACheckpoint",
            [](const QString&, const QString& file, const QString& work) {
                const QString running = work + u"/running"_qs;
                DocumentDatabase a(running);
                QStringList ids;
                // Six batches of 200 documents with long names make the log large enough to be
                // copied back and begun again, which the header check below confirms.
                for (int round = 0; round < 6; ++round) {
                    QList<QJsonObject> batch;
                    for (int index = 0; index < 200; ++index) {
                        QJsonObject document = doc(
                            QStringLiteral("plan:r%1-%2").arg(round).arg(index, 3, 10, QChar(u'0')),
                            index);
                        document.insert(u"name"_qs, QString(4000, u'x'));
                        batch.append(document);
                        ids.append(document.value(u"_id"_qs).toString());
                    }
                    resultOf(a.bulkWrite(batch));
                }
                ids.append(insertPlans(a, u'z', 3));
                // Sorted, because the database lists in id order.
                std::sort(ids.begin(), ids.end());
                const QByteArray log = logOfOpenDatabase(running);
                // The log's header counts the passes through it.
                EXPECT_GT(qFromBigEndian<quint32>(log.constData() + 12), 0u);
                // File and log come from the same running database, so every completed write must
                // come back without a notice.
                writeFile(file, bytesOf(running + u"/vantorel-plans.sqlite3"_qs));
                writeFile(file + u"-wal"_qs, log);
                return ids;
            },
            false}),
    [](const ::testing::TestParamInfo<LeftoverLogCase>& info) { return info.param.name; });

} // namespace
} // namespace vantorel
