#include "state/DocumentDatabase.h"

#include "DatabaseFiles.h"
#include "StateTestSupport.h"
#include "state/SqliteStatement.h"
#include "state/SqliteTransaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <sqlite3.h>

#include <memory>

namespace vantorel {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using vantorel::test::errorOf;
using vantorel::test::IsError;
using vantorel::test::resultOf;
using Kind = DatabaseError::Kind;

QJsonObject doc(const QString& id, int value)
{
    return {{QStringLiteral("_id"), id}, {QStringLiteral("value"), value}};
}

// Owner, group and others; the "user" bits only repeat what applies to whoever asks.
QFile::Permissions modeOf(const QString& path)
{
    return QFileInfo(path).permissions() & QFile::Permissions(0x7077);
}

QString revOf(const QJsonObject& document)
{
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
        m_database = std::make_unique<DocumentDatabase>(folder());
        return *m_database;
    }
    void close() { m_database.reset(); }

    QTemporaryDir m_dir;
    std::unique_ptr<DocumentDatabase> m_database;
};

TEST_F(DocumentDatabaseTest, CreatesAFolderAndFileThatOnlyTheUserMayUse)
{
    resultOf(open().opened());
    EXPECT_EQ(modeOf(folder()), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(modeOf(file()), QFile::ReadOwner | QFile::WriteOwner);
    resultOf(m_database->insert(doc(QStringLiteral("a"), 1)));
    // The log that holds the latest saves must be as private as the database.
    EXPECT_EQ(modeOf(file() + QStringLiteral("-wal")), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(test::queryText(file(), "PRAGMA journal_mode"), QStringLiteral("wal"));
}

TEST_F(DocumentDatabaseTest, RunsEveryOperationOnOneWorkerThread)
{
    DocumentDatabase& database = open();
    const auto threadOfJob = [&] {
        return resultOf(database.run([](DocumentConnection&) { return QThread::currentThread(); }));
    };
    QThread* first = threadOfJob();
    EXPECT_NE(first, QThread::currentThread());
    EXPECT_EQ(threadOfJob(), first);
}

TEST_F(DocumentDatabaseTest, EveryWriteGivesANewRevisionAndTheContentSurvivesAReopen)
{
    DocumentDatabase& database = open();
    const QJsonObject inserted = resultOf(database.insert(doc(QStringLiteral("a"), 1)));
    EXPECT_THAT(revOf(inserted).toStdString(), ::testing::MatchesRegex("1-[0-9a-f]{32}"));

    // The same content written again still makes a new revision.
    const QJsonObject replaced = resultOf(database.replace(inserted));
    EXPECT_THAT(revOf(replaced).toStdString(), ::testing::MatchesRegex("2-[0-9a-f]{32}"));
    QJsonObject changed = replaced;
    changed.insert(QStringLiteral("value"), 2);
    const QJsonObject stored = resultOf(database.replace(changed));
    EXPECT_THAT(revOf(stored).toStdString(), StartsWith("3-"));

    close();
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
    EXPECT_THAT(errorOf(database.replace(stale)),
                IsError(Kind::Conflict, QStringLiteral("Document update conflict")));
    EXPECT_THAT(errorOf(database.remove(QStringLiteral("a"), revOf(first))),
                IsError(Kind::Conflict, QStringLiteral("Document update conflict")));
    QJsonObject withoutRev = second;
    withoutRev.remove(QStringLiteral("_rev"));
    EXPECT_THAT(errorOf(database.replace(withoutRev)),
                IsError(Kind::Conflict, QStringLiteral("Document update conflict")));

    EXPECT_EQ(resultOf(database.get(QStringLiteral("a"))), current);
}

TEST_F(DocumentDatabaseTest, OfTwoInterleavedWritersTheLaterFailsAndTheEarlierWriteStands)
{
    DocumentDatabase& database = open();
    resultOf(database.insert(doc(QStringLiteral("a"), 0)));
    QJsonObject readByFirst = resultOf(database.get(QStringLiteral("a")));
    QJsonObject readBySecond = resultOf(database.get(QStringLiteral("a")));
    readByFirst.insert(QStringLiteral("value"), 1);
    readBySecond.insert(QStringLiteral("value"), 2);

    QFuture<QJsonObject> firstWrite = database.replace(readByFirst);
    QFuture<QJsonObject> secondWrite = database.replace(readBySecond);
    const QJsonObject written = resultOf(firstWrite);
    EXPECT_THAT(errorOf(secondWrite),
                IsError(Kind::Conflict, QStringLiteral("Document update conflict")));
    EXPECT_EQ(resultOf(database.get(QStringLiteral("a"))), written);
    EXPECT_EQ(written.value(QStringLiteral("value")).toInt(), 1);
}

TEST_F(DocumentDatabaseTest, InsertingAnExistingIdFailsWithAConflict)
{
    DocumentDatabase& database = open();
    const QJsonObject first = resultOf(database.insert(doc(QStringLiteral("a"), 1)));
    EXPECT_THAT(errorOf(database.insert(doc(QStringLiteral("a"), 2))),
                IsError(Kind::Conflict, QStringLiteral("Document update conflict")));
    EXPECT_EQ(resultOf(database.get(QStringLiteral("a"))), first);
}

TEST_F(DocumentDatabaseTest, ADeletedIdCanBeInsertedAgainButItsOldRevisionsAreStale)
{
    DocumentDatabase& database = open();
    const QJsonObject first = resultOf(database.insert(doc(QStringLiteral("a"), 1)));
    resultOf(database.remove(QStringLiteral("a"), revOf(first)));
    const QJsonObject again = resultOf(database.insert(doc(QStringLiteral("a"), 1)));
    // Same content as before, yet a later generation: an old reader cannot overwrite it.
    EXPECT_THAT(revOf(again).toStdString(), StartsWith("3-"));
    EXPECT_THAT(errorOf(database.replace(first)),
                IsError(Kind::Conflict, QStringLiteral("Document update conflict")));
}

TEST_F(DocumentDatabaseTest, AMissingOrDeletedDocumentIsNotFound)
{
    DocumentDatabase& database = open();
    const QJsonObject deleted = resultOf(database.insert(doc(QStringLiteral("gone"), 1)));
    resultOf(database.remove(QStringLiteral("gone"), revOf(deleted)));
    QJsonObject missing = doc(QStringLiteral("missing"), 1);
    missing.insert(QStringLiteral("_rev"), QStringLiteral("1-00"));

    const auto notFound = IsError(Kind::NotFound, QStringLiteral("Plan not found"));
    EXPECT_THAT(errorOf(database.get(QStringLiteral("missing"))), notFound);
    EXPECT_THAT(errorOf(database.get(QStringLiteral("gone"))), notFound);
    EXPECT_THAT(errorOf(database.replace(missing)), notFound);
    EXPECT_THAT(errorOf(database.replace(deleted)), notFound);
    EXPECT_THAT(errorOf(database.remove(QStringLiteral("missing"), QStringLiteral("1-00"))),
                notFound);
    EXPECT_THAT(errorOf(database.remove(QStringLiteral("gone"), revOf(deleted))), notFound);
    EXPECT_TRUE(resultOf(database.listRange(QString(), QStringLiteral("z"))).isEmpty());
}

TEST_F(DocumentDatabaseTest, ADocumentWithoutAnIdIsRefused)
{
    DocumentDatabase& database = open();
    EXPECT_THAT(errorOf(database.insert({{QStringLiteral("value"), 1}})),
                IsError(Kind::Invalid, QStringLiteral("Document id missing")));
    EXPECT_THAT(errorOf(database.insert(doc(QString(), 1))),
                IsError(Kind::Invalid, QStringLiteral("Document id missing")));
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
    EXPECT_EQ(rows[0].document, b);
}

TEST_F(DocumentDatabaseTest, ARowWhoseTextIsNotAJsonObjectIsListedWithoutContent)
{
    resultOf(open().insert(doc(QStringLiteral("a"), 1)));
    resultOf(m_database->insert(doc(QStringLiteral("c"), 3)));
    close();
    test::executeSql(file(), "INSERT INTO documents VALUES ('b', '1-x', '{\"value\": 1e400')");

    DocumentDatabase& database = open();
    const QList<DocumentRow> rows =
        resultOf(database.listRange(QStringLiteral("a"), QStringLiteral("c")));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[0].document.has_value());
    EXPECT_EQ(rows[1].id, QStringLiteral("b"));
    EXPECT_FALSE(rows[1].document.has_value());
    EXPECT_TRUE(rows[2].document.has_value());
    EXPECT_THAT(
        errorOf(database.get(QStringLiteral("b"))),
        IsError(Kind::Damaged, QStringLiteral("The stored plan is damaged and cannot be read")));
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
    EXPECT_THAT(results[1].error,
                IsError(Kind::Conflict, QStringLiteral("Document update conflict")));
    EXPECT_TRUE(results[2].ok());
    EXPECT_THAT(results[2].rev.toStdString(), StartsWith("1-"));
    EXPECT_THAT(results[3].error,
                IsError(Kind::Conflict, QStringLiteral("Document update conflict")));
    EXPECT_THAT(results[4].error, IsError(Kind::NotFound, QStringLiteral("Plan not found")));
    EXPECT_THAT(results[5].error, IsError(Kind::Invalid, QStringLiteral("Document id missing")));

    const QJsonObject keptNow = resultOf(database.get(QStringLiteral("kept")));
    EXPECT_EQ(keptNow.value(QStringLiteral("value")).toInt(), 10);
    EXPECT_EQ(revOf(keptNow), results[0].rev);
    EXPECT_EQ(resultOf(database.get(QStringLiteral("new"))).value(QStringLiteral("value")).toInt(),
              10);
    EXPECT_EQ(resultOf(database.get(QStringLiteral("stale"))), current);
    EXPECT_THAT(errorOf(database.get(QStringLiteral("missing"))),
                IsError(Kind::NotFound, QStringLiteral("Plan not found")));
}

TEST_F(DocumentDatabaseTest, ValuesNeverChangeWhatTheSqlDoes)
{
    DocumentDatabase& database = open();
    const QString id = QStringLiteral("x'); DROP TABLE documents;--");
    const QJsonObject stored = resultOf(database.insert(doc(id, 1)));
    EXPECT_EQ(resultOf(database.get(id)), stored);
    EXPECT_THAT(
        idsOf(resultOf(database.listRange(QStringLiteral("' OR 1=1 --"), QStringLiteral("y")))),
        ElementsAre(id));
}

TEST(SqliteTransaction, RollsBackUnlessCommitted)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    SqliteStatement::execute(db, "CREATE TABLE t (v INTEGER)");
    {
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
        EXPECT_EQ(values.text(0), QByteArray("2"));
    }
    EXPECT_EQ(sqlite3_close(db), SQLITE_OK);
}

// A file the database must not touch: opening fails with a readable message, the folder is
// left exactly as it was, and later operations fail with the same message.
struct UntouchableCase {
    const char* name;
    std::function<void(const QString& folder, const QString& file)> prepare;
    const char* reason;
    bool unprivileged = false;
};

class UntouchableFileTest : public DocumentDatabaseTest,
                            public ::testing::WithParamInterface<UntouchableCase> {};

TEST_P(UntouchableFileTest, OpeningFailsAndLeavesTheFilesAsTheyWere)
{
    const UntouchableCase& scenario = GetParam();
    scenario.prepare(folder(), file());
    const auto before = test::folderSnapshot(m_dir.path());

    std::optional<DatabaseError> error;
    std::optional<DatabaseError> later;
    {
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
    EXPECT_THAT(error->message().toStdString(),
                StartsWith("Could not open the plan database " + file().toStdString() + ": "));
    EXPECT_THAT(error->message().toStdString(), HasSubstr(scenario.reason));
    ASSERT_TRUE(later.has_value());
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

void createPlanDatabase(const QString& folder)
{
    DocumentDatabase database(folder);
    resultOf(database.insert(doc(QStringLiteral("plan:1"), 1)));
}

INSTANTIATE_TEST_SUITE_P(
    DocumentDatabase, UntouchableFileTest,
    ::testing::Values(
        UntouchableCase{
            "TextFile",
            [](const QString&, const QString& file) {
                writeFile(file, QByteArray("These are my notes, not a database.\n").repeated(200));
            },
            "file is not a database"},
        UntouchableCase{"TinyFile",
                        [](const QString&, const QString& file) { writeFile(file, "x"); },
                        "file is not a database"},
        UntouchableCase{"ForeignSqliteDatabase",
                        [](const QString&, const QString& file) {
                            writeFile(file, {});
                            test::executeSql(file, "CREATE TABLE notes (text TEXT);"
                                                   "INSERT INTO notes VALUES ('mine');");
                        },
                        "the file is not a Vantorel plan database"},
        UntouchableCase{"DamagedPages",
                        [](const QString& folder, const QString& file) {
                            createPlanDatabase(folder);
                            QFile damaged(file);
                            ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
                            damaged.seek(4096);
                            damaged.write(QByteArray(4096, '\x5a'));
                        },
                        "database disk image is malformed"},
        UntouchableCase{"NewerSchema",
                        [](const QString& folder, const QString& file) {
                            createPlanDatabase(folder);
                            test::executeSql(file, "PRAGMA user_version = 2");
                        },
                        "the file was written by a newer version of Vantorel"},
        UntouchableCase{"ReadOnlyFile",
                        [](const QString& folder, const QString& file) {
                            createPlanDatabase(folder);
                            QFile::setPermissions(file, QFile::ReadOwner);
                        },
                        "the file is read-only", true},
        UntouchableCase{"ReadOnlyFolderWithADatabase",
                        [](const QString& folder, const QString&) {
                            createPlanDatabase(folder);
                            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
                        },
                        "attempt to write a readonly database", true},
        UntouchableCase{"ReadOnlyFolderWithoutADatabase",
                        [](const QString& folder, const QString&) {
                            QDir().mkpath(folder);
                            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
                        },
                        "Permission denied", true}),
    [](const ::testing::TestParamInfo<UntouchableCase>& info) { return info.param.name; });

} // namespace
} // namespace vantorel
