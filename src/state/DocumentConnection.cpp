#include "state/DocumentConnection.h"

#include "state/SqliteStatement.h"
#include "state/SqliteTransaction.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTemporaryFile>
#include <QtEndian>

#include <sqlite3.h>

#include <memory>
#include <string>

namespace vantorel {

namespace {

// Marks the file as ours, so that a foreign SQLite file is never written to.
constexpr qint64 ApplicationId = 0x564E544C;
constexpr qint64 SchemaVersion = 1;
constexpr int BusyTimeoutMs = 5000;

const QString IdKey = QStringLiteral("_id");
const QString RevKey = QStringLiteral("_rev");

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using ConnectionHandle = std::unique_ptr<sqlite3, ConnectionCloser>;

DatabaseError fileError(std::string reason, const QString& path, QString detail = {})
{
    return {DatabaseError::Kind::Io,
            std::move(reason),
            {{"file", pathArgument(path)}},
            std::move(detail)};
}

// Runs a step of an operation; a failure that SQLite or the system described without naming
// a reason the user can act on is named after what was being done.
template <typename Step>
auto inContext(const char* reason, Step step)
{
    try {
        return step();
    } catch (const DatabaseError& error) {
        throw error.inContext(reason);
    }
}

ConnectionHandle openFile(const QString& path, int flags)
{
    sqlite3* db = nullptr;
    const int status = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    ConnectionHandle handle(db);
    if (status != SQLITE_OK)
        throw SqliteStatement::errorOf(db, status);
    sqlite3_extended_result_codes(db, 1);
    return handle;
}

void createFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (info.isDir())
        return;
    const TranslationArgs named{{"folder", pathArgument(folder)}};
    if (info.exists() || info.isSymLink())
        throw DatabaseError(DatabaseError::Kind::Io, "database.folderFailed", named,
                            QStringLiteral("Not a directory"));
    // Plans are private: only their owner may look into the folder. Another start may create
    // it at the same moment; all that counts is that it exists afterwards.
    QDir().mkpath(info.absolutePath());
    if (!QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) &&
        !QFileInfo(folder).isDir())
        throw DatabaseError(DatabaseError::Kind::Io, "database.folderFailed", named);
}

// SQLite would wait forever on a named pipe, and a dangling link would make it create a
// file somewhere else; the database and its companions must be plain files or absent.
void checkPlainFile(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink() && !info.exists())
        throw fileError("database.danglingLink", path);
    if (info.exists() && !info.isFile())
        throw fileError("database.notRegularFile", path);
}

// Reads the file's header without SQLite, so that a file that is not ours, or not a database
// at all, is refused before anything is written: even a read-only connection would create
// the log files beside it. An empty file (left by an older version) is a new database.
void inspect(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw fileError("database.openFailed", path, file.errorString());
    const QByteArray header = file.read(100);
    if (header.isEmpty() && file.error() == QFileDevice::NoError)
        return;
    // The header fields are big-endian integers at fixed offsets of the file format.
    const auto field = [&header](int offset) {
        return qFromBigEndian<quint32>(header.constData() + offset);
    };
    if (header.size() < 100 || !header.startsWith(QByteArrayView("SQLite format 3", 16)) ||
        field(68) != ApplicationId)
        throw fileError("database.notPlanDatabase", path);
    if (field(60) > SchemaVersion)
        throw fileError("database.newerVersion", path);
}

qint64 pragmaValue(sqlite3* db, std::string_view sql)
{
    SqliteStatement statement(db, sql);
    return statement.step() ? statement.integer(0) : 0;
}

// Checks what SQLite itself sees, the log included: a stale or foreign log beside the file
// changes what the header promised. Returns true for a new, empty database.
bool verify(sqlite3* db, const QString& path)
{
    const qint64 applicationId = pragmaValue(db, "PRAGMA application_id");
    const qint64 version = pragmaValue(db, "PRAGMA user_version");
    const qint64 objects = pragmaValue(db, "SELECT count(*) FROM sqlite_master");
    if (applicationId == 0 && version == 0 && objects == 0)
        return true;
    if (applicationId != ApplicationId)
        throw fileError("database.notPlanDatabase", path);
    if (version > SchemaVersion)
        throw fileError("database.newerVersion", path);
    // Damage anywhere in the file is found before the first write could spread it.
    SqliteStatement check(db, "PRAGMA quick_check");
    if (!check.step() || check.text(0) != "ok")
        throw fileError("database.damaged", path);
    return version < SchemaVersion;
}

// Takes away what others may do with a file or folder an older run left open to them; the
// owner's own rights stay as they are, so a file the user made read-only stays so.
void keepPrivate(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return;
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    if (info.permissions() & ~(owner | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser))
        QFile::setPermissions(path, info.permissions() & owner);
}

void configure(sqlite3* db)
{
    SqliteStatement journal(db, "PRAGMA journal_mode = WAL");
    if (!journal.step() || journal.text(0) != "wal")
        throw DatabaseError(DatabaseError::Kind::Io, {}, {},
                            QStringLiteral("the file cannot be switched to write-ahead logging"));
    // FULL syncs the log at every commit: a completed save survives a killed process (as it
    // would with NORMAL) and also a power cut or an operating-system crash.
    SqliteStatement::execute(db, "PRAGMA synchronous = FULL");
}

// Runs before the switch to write-ahead logging, so that the file's own header carries the
// application id from the first transaction on, even when the process dies before the log is
// first copied into the file.
void createSchema(sqlite3* db)
{
    SqliteTransaction transaction(db);
    // BINARY compares the UTF-8 bytes, which orders ids by code point. A deleted document
    // keeps its row with no content, so that its revision history goes on if the id returns.
    SqliteStatement::execute(db, "CREATE TABLE IF NOT EXISTS documents ("
                                 " id TEXT NOT NULL PRIMARY KEY COLLATE BINARY,"
                                 " rev TEXT NOT NULL,"
                                 " content TEXT"
                                 ") WITHOUT ROWID");
    // Pragmas take no bound parameters; these are our own constants.
    SqliteStatement::execute(db, "PRAGMA application_id = " + std::to_string(ApplicationId));
    SqliteStatement::execute(db, "PRAGMA user_version = " + std::to_string(SchemaVersion));
    transaction.commit();
}

// A new database is made complete under a name of its own and only then put in place, so
// that a start at the same moment never reads it half-written; when the other start puts its
// own in place first, that one is used.
void createDatabase(const QString& path)
{
    if (QFileInfo::exists(path))
        return;
    // Private from the start: SQLite would create it readable by everyone, and its log files
    // copy these permissions.
    QTemporaryFile draft(path + QStringLiteral(".XXXXXX"));
    if (!draft.open())
        throw fileError("database.openFailed", path, draft.errorString());
    draft.close();
    {
        ConnectionHandle db = openFile(draft.fileName(), SQLITE_OPEN_READWRITE);
        sqlite3_busy_timeout(db.get(), BusyTimeoutMs);
        createSchema(db.get());
        configure(db.get());
    }
    // The temporary file's own rename never replaces a file that is there already. QFile's
    // would, when another start has put its file in place in the meantime: it then copies the
    // draft over that file, truncating it under the starts that have already opened it.
    if (draft.rename(path)) {
        draft.setAutoRemove(false);
        return;
    }
    if (!QFileInfo(path).isFile())
        throw fileError("database.openFailed", path);
}

struct Revision {
    QByteArray text;
    qint64 generation = 0;
    bool deleted = false;
};

std::optional<Revision> currentRevision(sqlite3* db, const QByteArray& id)
{
    SqliteStatement statement(db, "SELECT rev, content IS NULL FROM documents WHERE id = ?1");
    statement.bind(1, id);
    if (!statement.step())
        return std::nullopt;
    const QByteArray rev = statement.text(0);
    return Revision{rev, rev.left(rev.indexOf('-')).toLongLong(), statement.integer(1) != 0};
}

// "<generation>-<hash of the content>": the generation makes every write a new revision, also
// one that stores the same content again.
QByteArray nextRevision(const std::optional<Revision>& current, const QByteArray& content)
{
    const qint64 generation = current ? current->generation : 0;
    return QByteArray::number(generation + 1) + '-' +
           QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex();
}

std::optional<QJsonObject> parseDocument(const QByteArray& id, const QByteArray& rev,
                                         const QByteArray& content)
{
    const QJsonDocument parsed = QJsonDocument::fromJson(content);
    if (!parsed.isObject())
        return std::nullopt;
    // The row's columns are authoritative for identity and revision.
    QJsonObject document = parsed.object();
    document.insert(IdKey, QString::fromUtf8(id));
    document.insert(RevKey, QString::fromUtf8(rev));
    return document;
}

QString documentId(const QJsonObject& document)
{
    const QJsonValue id = document.value(IdKey);
    if (!id.isString() || id.toString().isEmpty())
        throw DatabaseError(DatabaseError::Kind::Invalid, "database.writeFailed", {},
                            QStringLiteral("Document id missing"));
    return id.toString();
}

} // namespace

DocumentConnection::~DocumentConnection()
{
    close();
}

void DocumentConnection::open(const QString& folder)
{
    const QString cleanFolder = QDir::cleanPath(folder);
    const QString path = QDir(cleanFolder).filePath(FileName.toString());
    const QString log = path + QStringLiteral("-wal");
    const QString index = path + QStringLiteral("-shm");
    try {
        createFolder(cleanFolder);
        for (const QString& file : {path, log, index, path + QStringLiteral("-journal")})
            checkPlainFile(file);
        createDatabase(path);
        inspect(path);

        const bool hadLog = QFileInfo(log).size() > 0;
        const bool hadIndex = QFileInfo::exists(index);
        ConnectionHandle db = openFile(path, SQLITE_OPEN_READWRITE);
        // Closing copies the log into the file: a file that is refused keeps both as they are.
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, hadLog ? 1 : 0, nullptr);
        bool isNew = false;
        try {
            // SQLite silently falls back to reading when the file is read-only.
            if (sqlite3_db_readonly(db.get(), "main") == 1)
                throw fileError("database.readOnly", path);
            sqlite3_busy_timeout(db.get(), BusyTimeoutMs);
            isNew = verify(db.get(), path);
        } catch (const DatabaseError&) {
            db.reset();
            // No one else had the file open, or the index would have been there: the one
            // SQLite made for reading goes again.
            if (hadLog && !hadIndex)
                QFile::remove(index);
            throw;
        }

        keepPrivate(cleanFolder);
        for (const QString& file : {path, log, index})
            keepPrivate(file);
        if (isNew)
            createSchema(db.get());
        configure(db.get());
        SqliteStatement::execute(db.get(), "SELECT 1 FROM documents LIMIT 1");
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        close();
        m_db = db.release();
        m_failure.reset();
    } catch (const DatabaseError& error) {
        m_failure = error.inContext("database.openFailed", {{"file", pathArgument(path)}});
        throw *m_failure;
    }
}

void DocumentConnection::close()
{
    // The last connection to close checkpoints the log into the database file.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void DocumentConnection::ensureOpen() const
{
    if (m_failure)
        throw *m_failure;
    if (!m_db)
        throw DatabaseError(DatabaseError::Kind::Io, "database.notOpen");
}

QJsonObject DocumentConnection::insert(QJsonObject document)
{
    ensureOpen();
    return inContext("database.writeFailed", [&] {
        SqliteTransaction transaction(m_db);
        QJsonObject stored = write(std::move(document), true);
        transaction.commit();
        return stored;
    });
}

QJsonObject DocumentConnection::get(const QString& id)
{
    ensureOpen();
    return inContext("database.readFailed", [&] {
        const QByteArray key = id.toUtf8();
        SqliteStatement statement(
            m_db, "SELECT rev, content FROM documents WHERE id = ?1 AND content IS NOT NULL");
        statement.bind(1, key);
        if (!statement.step())
            throw DatabaseError::notFound();
        std::optional<QJsonObject> document =
            parseDocument(key, statement.text(0), statement.text(1));
        if (!document)
            throw DatabaseError(DatabaseError::Kind::Damaged, "database.planUnreadable");
        return *document;
    });
}

QJsonObject DocumentConnection::replace(QJsonObject document)
{
    ensureOpen();
    return inContext("database.writeFailed", [&] {
        SqliteTransaction transaction(m_db);
        QJsonObject stored = write(std::move(document), false);
        transaction.commit();
        return stored;
    });
}

void DocumentConnection::remove(const QString& id, const QString& rev)
{
    ensureOpen();
    inContext("database.writeFailed", [&] {
        const QByteArray key = id.toUtf8();
        SqliteTransaction transaction(m_db);
        const std::optional<Revision> current = currentRevision(m_db, key);
        if (!current || current->deleted)
            throw DatabaseError::notFound();
        if (current->text != rev.toUtf8())
            throw DatabaseError::conflict();
        SqliteStatement statement(m_db,
                                  "UPDATE documents SET rev = ?2, content = NULL WHERE id = ?1");
        statement.bind(1, key).bind(2, nextRevision(current, QByteArrayLiteral("deleted")));
        statement.step();
        transaction.commit();
    });
}

QList<DocumentRow> DocumentConnection::listRange(const QString& first, const QString& last)
{
    ensureOpen();
    return inContext("database.readFailed", [&] {
        SqliteStatement statement(m_db, "SELECT id, rev, content FROM documents"
                                        " WHERE id >= ?1 AND id <= ?2 AND content IS NOT NULL"
                                        " ORDER BY id");
        statement.bind(1, first.toUtf8()).bind(2, last.toUtf8());
        QList<DocumentRow> rows;
        while (statement.step()) {
            const QByteArray id = statement.text(0);
            rows.append(
                {QString::fromUtf8(id), parseDocument(id, statement.text(1), statement.text(2))});
        }
        return rows;
    });
}

QList<BulkWriteResult> DocumentConnection::bulkWrite(const QList<QJsonObject>& documents)
{
    ensureOpen();
    return inContext("database.writeFailed", [&] {
        QList<BulkWriteResult> results;
        results.reserve(documents.size());
        SqliteTransaction transaction(m_db);
        for (const QJsonObject& document : documents) {
            const QString id = document.value(IdKey).toString();
            try {
                const QJsonObject stored = write(document, !document.contains(RevKey));
                results.append({id, stored.value(RevKey).toString(), std::nullopt});
            } catch (const DatabaseError& error) {
                if (error.kind() == DatabaseError::Kind::Io)
                    throw;
                results.append({id, QString(), error});
            }
        }
        transaction.commit();
        return results;
    });
}

QList<QJsonObject> DocumentConnection::insertAll(const QList<QJsonObject>& documents)
{
    ensureOpen();
    return inContext("database.writeFailed", [&] {
        QList<QJsonObject> stored;
        stored.reserve(documents.size());
        SqliteTransaction transaction(m_db);
        for (const QJsonObject& document : documents)
            stored.append(write(document, true));
        transaction.commit();
        return stored;
    });
}

// Checks the revision and stores the document; the caller holds the transaction. Nothing is
// written when a check fails.
QJsonObject DocumentConnection::write(QJsonObject document, bool insert)
{
    const QByteArray key = documentId(document).toUtf8();
    const std::optional<Revision> current = currentRevision(m_db, key);
    if (insert) {
        if (current && !current->deleted)
            throw DatabaseError::conflict();
    } else {
        if (!current || current->deleted)
            throw DatabaseError::notFound();
        if (current->text != document.value(RevKey).toString().toUtf8())
            throw DatabaseError::conflict();
    }
    document.remove(RevKey);
    const QByteArray rev =
        nextRevision(current, QJsonDocument(document).toJson(QJsonDocument::Compact));
    document.insert(RevKey, QString::fromLatin1(rev));
    SqliteStatement statement(m_db, "INSERT INTO documents (id, rev, content) VALUES (?1, ?2, ?3)"
                                    " ON CONFLICT (id) DO UPDATE"
                                    " SET rev = excluded.rev, content = excluded.content");
    statement.bind(1, key).bind(2, rev).bind(
        3, QJsonDocument(document).toJson(QJsonDocument::Compact));
    statement.step();
    return document;
}

} // namespace vantorel
