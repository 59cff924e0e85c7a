#include "state/DocumentConnection.h"

#include "state/SqliteStatement.h"
#include "state/SqliteTransaction.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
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

DatabaseError ioError(const QString& message)
{
    return {DatabaseError::Kind::Io, message};
}

ConnectionHandle openFile(const QString& path, int flags)
{
    sqlite3* db = nullptr;
    const int status = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    ConnectionHandle handle(db);
    if (status != SQLITE_OK)
        throw ioError(QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(status)));
    sqlite3_extended_result_codes(db, 1);
    return handle;
}

void createFolder(const QString& folder)
{
    if (QFileInfo(folder).isDir())
        return;
    // Plans are private: only their owner may look into the folder.
    const QString parent = QFileInfo(folder).absolutePath();
    if (!QDir().mkpath(parent) ||
        !QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        throw ioError(QStringLiteral("the folder %1 could not be created")
                          .arg(QDir::toNativeSeparators(folder)));
}

void createFile(const QString& path)
{
    if (QFileInfo::exists(path))
        return;
    // SQLite would create it readable by everyone; its journal files copy these permissions.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
        throw ioError(file.errorString());
}

// Reads the file's header without SQLite, so that a file that is not ours, or not a database
// at all, is refused before anything is written: even a read-only connection would create
// the log files beside it. An empty file is a new database.
void inspect(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ioError(file.errorString());
    const QByteArray header = file.read(100);
    if (header.isEmpty() && file.error() == QFileDevice::NoError)
        return;
    // The header fields are big-endian integers at fixed offsets of the file format.
    const auto field = [&header](int offset) {
        return qFromBigEndian<quint32>(header.constData() + offset);
    };
    if (header.size() < 100 || !header.startsWith(QByteArrayView("SQLite format 3", 16)))
        throw ioError(QStringLiteral("file is not a database"));
    if (field(68) != ApplicationId)
        throw ioError(QStringLiteral("the file is not a Vantorel plan database"));
    if (field(60) > SchemaVersion)
        throw ioError(QStringLiteral("the file was written by a newer version of Vantorel"));
}

qint64 schemaVersion(sqlite3* db)
{
    SqliteStatement statement(db, "PRAGMA user_version");
    return statement.step() ? statement.integer(0) : 0;
}

void configure(sqlite3* db)
{
    SqliteStatement journal(db, "PRAGMA journal_mode = WAL");
    if (!journal.step() || journal.text(0) != "wal")
        throw ioError(QStringLiteral("the file cannot be switched to write-ahead logging"));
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
        throw DatabaseError(DatabaseError::Kind::Invalid, QStringLiteral("Document id missing"));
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
    try {
        createFolder(cleanFolder);
        createFile(path);
        inspect(path);
        ConnectionHandle db = openFile(path, SQLITE_OPEN_READWRITE);
        // SQLite silently falls back to reading when the file is read-only.
        if (sqlite3_db_readonly(db.get(), "main") == 1)
            throw ioError(QStringLiteral("the file is read-only"));
        sqlite3_busy_timeout(db.get(), BusyTimeoutMs);
        if (schemaVersion(db.get()) < SchemaVersion)
            createSchema(db.get());
        configure(db.get());
        // A damaged file fails here, at start-up, rather than at the first save.
        SqliteStatement::execute(db.get(), "SELECT 1 FROM documents LIMIT 1");
        close();
        m_db = db.release();
        m_failure.reset();
    } catch (const DatabaseError& error) {
        m_failure = ioError(QStringLiteral("Could not open the plan database %1: %2")
                                .arg(QDir::toNativeSeparators(path), error.message()));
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
        throw ioError(QStringLiteral("The plan database is not open"));
}

QJsonObject DocumentConnection::insert(QJsonObject document)
{
    ensureOpen();
    SqliteTransaction transaction(m_db);
    QJsonObject stored = write(std::move(document), true);
    transaction.commit();
    return stored;
}

QJsonObject DocumentConnection::get(const QString& id)
{
    ensureOpen();
    const QByteArray key = id.toUtf8();
    SqliteStatement statement(
        m_db, "SELECT rev, content FROM documents WHERE id = ?1 AND content IS NOT NULL");
    statement.bind(1, key);
    if (!statement.step())
        throw DatabaseError::notFound();
    std::optional<QJsonObject> document = parseDocument(key, statement.text(0), statement.text(1));
    if (!document)
        throw DatabaseError(DatabaseError::Kind::Damaged,
                            QStringLiteral("The stored plan is damaged and cannot be read"));
    return *document;
}

QJsonObject DocumentConnection::replace(QJsonObject document)
{
    ensureOpen();
    SqliteTransaction transaction(m_db);
    QJsonObject stored = write(std::move(document), false);
    transaction.commit();
    return stored;
}

void DocumentConnection::remove(const QString& id, const QString& rev)
{
    ensureOpen();
    const QByteArray key = id.toUtf8();
    SqliteTransaction transaction(m_db);
    const std::optional<Revision> current = currentRevision(m_db, key);
    if (!current || current->deleted)
        throw DatabaseError::notFound();
    if (current->text != rev.toUtf8())
        throw DatabaseError::conflict();
    SqliteStatement statement(m_db, "UPDATE documents SET rev = ?2, content = NULL WHERE id = ?1");
    statement.bind(1, key).bind(2, nextRevision(current, QByteArrayLiteral("deleted")));
    statement.step();
    transaction.commit();
}

QList<DocumentRow> DocumentConnection::listRange(const QString& first, const QString& last)
{
    ensureOpen();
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
}

QList<BulkWriteResult> DocumentConnection::bulkWrite(const QList<QJsonObject>& documents)
{
    ensureOpen();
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
