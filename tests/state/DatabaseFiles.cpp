/*
 * Helpers for database tests that work on files directly. They take a snapshot of a folder tree's
 * bytes, run SQL through a sqlite3 connection separate from the database under test, and provide a
 * scope that drops root rights. When the process runs as root, that scope hands a folder to an
 * unprivileged user and switches the effective ids to it, so permission bits take effect, then
 * switches back when destroyed.
 */
#include "DatabaseFiles.h"

#include <QDirIterator>
#include <QFile>

#include <gmock/gmock.h>
#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

namespace vantorel::test {

namespace {

// Used as both the user id and the group id that the unprivileged scope hands files to.
constexpr uid_t NobodyId = 65534;

} // namespace

// Keys are full paths. Folders and files that cannot be opened map to a "<folder>" marker, so
// their presence still counts in a comparison.
QMap<QString, QByteArray> folderSnapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        files.insert(path, it.fileInfo().isDir() || !file.open(QIODevice::ReadOnly)
                               ? QByteArray("<folder>")
                               : file.readAll());
    }
    return files;
}

// sqlite3_exec runs every statement in the text in turn; failures are reported as test failures
// rather than stopping the test.
void executeSql(const QString& file, std::string_view sql)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, std::string(sql).c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    // sqlite3_free accepts a null pointer, so this is correct whether or not an error was set.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Answers the first column of the first row, or empty text when the query yields no row.
QString queryText(const QString& file, std::string_view sql)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    QString text;
    if (sqlite3_step(statement) == SQLITE_ROW)
        text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return text;
}

// Does nothing unless the effective user is root; m_dropped tells the destructor whether there is
// anything to restore.
UnprivilegedScope::UnprivilegedScope(const QString& folder)
{
    if (geteuid() != 0)
        return;
    const auto own = [](const QString& path) {
        // lchown changes a link itself rather than its target, so a link in the folder never hands
        // over a file outside it.
        EXPECT_EQ(lchown(QFile::encodeName(path).constData(), NobodyId, NobodyId), 0);
    };
    own(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        own(it.next());
    // The group first: without root's rights the group can no longer be changed.
    EXPECT_EQ(setegid(NobodyId), 0);
    EXPECT_EQ(seteuid(NobodyId), 0);
    m_dropped = true;
}

UnprivilegedScope::~UnprivilegedScope()
{
    if (!m_dropped)
        return;
    // The user goes back first, because setegid(0) needs the root rights that seteuid(0) restores.
    EXPECT_EQ(seteuid(0), 0);
    EXPECT_EQ(setegid(0), 0);
}

} // namespace vantorel::test
