#include "state/DocumentConnection.h"

#include "state/SqliteStatement.h"
#include "state/SqliteTransaction.h"
#include "state/WriteAheadLog.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>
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
    // Damage anywhere in the file is found before the first write could spread it. The full
    // check: quick_check misses pages whose rows are out of key order (two leaf pages swapped),
    // and the next write into such a tree loses rows. It runs on the database's own thread, so
    // the window never waits for it.
    SqliteStatement check(db, "PRAGMA integrity_check(1)");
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

bool hasStampTable(sqlite3* db)
{
    return pragmaValue(db, "SELECT count(*) FROM sqlite_master"
                           " WHERE type = 'table' AND name = 'log_stamp'") > 0;
}

// Every write transaction writes the next stamp, so that each of its passes through the log
// carries one (see LogStamp).
void writeStamp(sqlite3* db)
{
    std::optional<LogStamp> current;
    {
        SqliteStatement read(db, "SELECT stamp FROM log_stamp LIMIT 1");
        if (read.step())
            current = LogStamp::fromText(read.text(0));
    }
    const QByteArray next = current ? current->next().text() : LogStamp::first().text();
    SqliteStatement::execute(db, "DELETE FROM log_stamp");
    SqliteStatement insert(db, "INSERT INTO log_stamp (stamp) VALUES (?1)");
    insert.bind(1, next);
    insert.step();
}

void commitStamped(sqlite3* db, SqliteTransaction& transaction)
{
    writeStamp(db);
    transaction.commit();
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
    // Older versions ignore this table, so files that have it still open there.
    SqliteStatement::execute(db, "CREATE TABLE IF NOT EXISTS log_stamp (stamp TEXT NOT NULL)");
    // Pragmas take no bound parameters; these are our own constants.
    SqliteStatement::execute(db, "PRAGMA application_id = " + std::to_string(ApplicationId));
    SqliteStatement::execute(db, "PRAGMA user_version = " + std::to_string(SchemaVersion));
    commitStamped(db, transaction);
}

// A draft holds no plan: it is empty (made, nothing written yet), or a database of ours, or
// one on its way to becoming ours, whose documents' tree (page 2) is still an empty leaf.
bool holdsNoPlan(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (file.size() == 0)
        return true;
    const QByteArray header = file.read(100);
    if (header.size() < 100 || !header.startsWith(QByteArrayView("SQLite format 3", 16)))
        return false;
    const quint32 applicationId = qFromBigEndian<quint32>(header.constData() + 68);
    if (applicationId != ApplicationId && applicationId != 0)
        return false;
    quint32 pageSize = qFromBigEndian<quint16>(header.constData() + 16);
    if (pageSize == 1)
        pageSize = 65536;
    if (pageSize < 512 || file.size() < 2 * qint64(pageSize))
        return true;
    file.seek(pageSize);
    const QByteArray page = file.read(8);
    // An index leaf (a table without rowid) or a table leaf, without a single cell.
    return page.size() == 8 && (page.at(0) == 10 || page.at(0) == 13) &&
           qFromBigEndian<quint16>(page.constData() + 3) == 0;
}

// Drafts of a first start that was killed stay behind under the draft's name (and its
// journal's). Only names of exactly that form go, only drafts that hold no plan, and only once
// they are old enough that no start could still be working on them: a first start at the
// same moment has its draft for well under a second. A journal or log goes with its draft,
// or when its draft is gone.
void removeStaleDrafts(const QString& folder)
{
    static const QRegularExpression draftName(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(DocumentConnection::FileName.toString()) +
        QStringLiteral("\\.[A-Za-z0-9]{6}")));
    const QDateTime staleBefore =
        QDateTime::currentDateTimeUtc().addSecs(-DocumentConnection::DraftStaleAfterSeconds);
    const QFileInfoList entries =
        QDir(folder).entryInfoList({DocumentConnection::FileName.toString() + QStringLiteral(".*")},
                                   QDir::Files | QDir::Hidden | QDir::System);
    const auto stale = [&staleBefore](const QFileInfo& entry) {
        return !entry.isSymLink() && entry.isFile() && entry.lastModified() < staleBefore;
    };
    for (const QFileInfo& entry : entries) {
        if (!draftName.match(entry.fileName()).hasMatch())
            continue;
        const QString draft = entry.filePath();
        if (!stale(entry) || !holdsNoPlan(draft) || !QFile::remove(draft))
            continue;
        for (const QString& suffix :
             {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
            const QFileInfo companion(draft + suffix);
            if (stale(companion))
                QFile::remove(companion.filePath());
        }
    }
    // Companions whose draft is gone already.
    static const QRegularExpression companionName(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(DocumentConnection::FileName.toString()) +
        QStringLiteral("\\.[A-Za-z0-9]{6}(-journal|-wal|-shm)")));
    for (const QFileInfo& entry : entries) {
        const QRegularExpressionMatch match = companionName.match(entry.fileName());
        if (!match.hasMatch() || !stale(entry))
            continue;
        const QString draft = entry.filePath().chopped(match.capturedLength(1));
        if (!QFileInfo(draft).isSymLink() && !QFileInfo::exists(draft))
            QFile::remove(entry.filePath());
    }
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

// Takes the database file's write lock through SQLite's own locking, so that it also sees the
// connections of this process; while it is held, no connection is using the log and none can
// start reading. Reads of the file go through SQLite's own handle: closing another handle of
// the file would drop the process's locks on it.
class ExclusiveFileLock {
public:
    explicit ExclusiveFileLock(const QString& path)
        : m_db(openFile(path, SQLITE_OPEN_READWRITE))
    {
        sqlite3_file_control(m_db.get(), "main", SQLITE_FCNTL_FILE_POINTER, &m_file);
        if (!m_file || !m_file->pMethods)
            return;
        if (m_file->pMethods->xLock(m_file, SQLITE_LOCK_SHARED) != SQLITE_OK)
            return;
        m_locked = true;
        m_exclusive = m_file->pMethods->xLock(m_file, SQLITE_LOCK_EXCLUSIVE) == SQLITE_OK;
    }
    ~ExclusiveFileLock()
    {
        if (m_locked)
            m_file->pMethods->xUnlock(m_file, SQLITE_LOCK_NONE);
    }
    ExclusiveFileLock(const ExclusiveFileLock&) = delete;
    ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;

    bool exclusive() const { return m_exclusive; }

    QByteArray read(qint64 offset, qint64 size) const
    {
        QByteArray bytes(size, '\0');
        const int status =
            m_file->pMethods->xRead(m_file, bytes.data(), static_cast<int>(size), offset);
        if (status != SQLITE_OK && status != SQLITE_IOERR_SHORT_READ)
            throw SqliteStatement::errorOf(nullptr, status);
        return bytes;
    }
    qint64 size() const
    {
        sqlite3_int64 size = 0;
        if (m_file->pMethods->xFileSize(m_file, &size) != SQLITE_OK)
            return 0;
        return size;
    }

private:
    ConnectionHandle m_db;
    sqlite3_file* m_file = nullptr;
    bool m_locked = false;
    bool m_exclusive = false;
};

struct FileStamp {
    quint32 page = 0;
    std::optional<LogStamp> stamp;
};

FileStamp stampOfFile(const ExclusiveFileLock& file, quint32 pageSize)
{
    const qint64 pages = file.size() / pageSize;
    // Page 1 is the schema; the stamp's table was made right after the documents' table.
    for (qint64 page = 2; page <= pages; ++page) {
        const QByteArray content = file.read((page - 1) * pageSize, pageSize);
        if (std::optional<LogStamp> stamp = LogStamp::inPage(content))
            return {static_cast<quint32>(page), stamp};
    }
    return {};
}

void writeCopy(const QString& path, const QByteArray& bytes)
{
    QSaveFile copy(path);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size() || !copy.commit())
        throw fileError("database.openFailed", path, copy.errorString());
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

// A log found at start is replayed only when it continues this very file. Otherwise the file
// and the log are copied, as they are, into a folder of their own beside them, the log is
// taken away and the file opens as it was last written. Answers that folder, or nothing when
// the log may stay. A log that another connection is using has been checked by it.
QString setAsideForeignLog(const QString& path, const QString& log)
{
    QFile logFile(log);
    if (!logFile.open(QIODevice::ReadOnly))
        throw fileError("database.openFailed", log, logFile.errorString());
    const ExclusiveFileLock file(path);
    if (!file.exclusive())
        return {};
    const QByteArray logBytes = logFile.readAll();
    quint32 logPageSize = 0;
    const QList<LogFrame> frames = committedFrames(logBytes, &logPageSize);
    if (frames.isEmpty())
        return {};
    const QByteArray header = file.read(0, 100);
    quint32 pageSize = qFromBigEndian<quint16>(header.constData() + 16);
    if (pageSize == 1)
        pageSize = 65536;
    const FileStamp fileStamp = pageSize >= 512 ? stampOfFile(file, pageSize) : FileStamp{};
    if (logPageSize == pageSize && logContinuesFile(fileStamp.stamp, fileStamp.page, frames))
        return {};

    const QFileInfo info(path);
    const QString base = info.dir().filePath(
        info.completeBaseName() + QStringLiteral(" set aside ") +
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss")));
    QString folder = base;
    for (int count = 2; QFileInfo::exists(folder); ++count)
        folder = base + QStringLiteral(" (%1)").arg(count);
    if (!QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        throw DatabaseError(DatabaseError::Kind::Io, "database.folderFailed",
                            {{"folder", pathArgument(folder)}});
    writeCopy(QDir(folder).filePath(info.fileName()), file.read(0, file.size()));
    writeCopy(QDir(folder).filePath(QFileInfo(log).fileName()), logBytes);
    if (!QFile::remove(log))
        throw fileError("database.openFailed", log);
    return folder;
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
    // Outside input: a document beyond any real one is not even parsed.
    if (content.size() > DocumentConnection::MaxDocumentBytes)
        return std::nullopt;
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
        removeStaleDrafts(cleanFolder);
        for (const QString& file : {path, log, index, path + QStringLiteral("-journal")})
            checkPlainFile(file);
        createDatabase(path);
        inspect(path);
        m_notice.reset();
        // A file that cannot be written is refused below, with its log left as it is.
        if (QFileInfo(log).size() > 0 && QFileInfo(path).isWritable()) {
            const QString setAside = setAsideForeignLog(path, log);
            if (!setAside.isEmpty())
                m_notice = DatabaseError(
                    DatabaseError::Kind::Io, "databaseSafety.logSetAside",
                    {{"file", pathArgument(path)}, {"folder", pathArgument(setAside)}});
        }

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
        if (isNew || !hasStampTable(db.get()))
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
        commitStamped(m_db, transaction);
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
        commitStamped(m_db, transaction);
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
        commitStamped(m_db, transaction);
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
        commitStamped(m_db, transaction);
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
    const QByteArray content = QJsonDocument(document).toJson(QJsonDocument::Compact);
    // What could not be read back is not written.
    if (content.size() > MaxDocumentBytes - 64)
        throw DatabaseError(DatabaseError::Kind::Invalid, "databaseSafety.documentTooLarge");
    const QByteArray rev = nextRevision(current, content);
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
