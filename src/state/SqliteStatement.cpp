/*
 * Wraps one prepared SQLite statement and turns SQLite failures into DatabaseError. The
 * constructor prepares the statement, the bind calls chain on the same object, step is called
 * repeatedly until it answers false, and the column readers read the current row. Any failing call
 * throws the connection's last error. errorOf sorts a status code and the system errno into a few
 * message keys.
 */
#include "state/SqliteStatement.h"

#include <sqlite3.h>

#include <system_error>

namespace vantorel {

namespace {

// std::errc enumerators carry the platform's errno values, so the errno can be compared directly.
bool isSystemError(int systemErrno, std::errc error)
{
    return systemErrno == static_cast<int>(error);
}

} // namespace

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql)
    : m_db(db)
{
    // The explicit length means sql need not end in a NUL character.
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &m_statement, nullptr) !=
        SQLITE_OK)
        throw lastError(db);
}

SqliteStatement::~SqliteStatement()
{
    // Finalizing a null statement does nothing.
    sqlite3_finalize(m_statement);
}

SqliteStatement& SqliteStatement::bind(int index, const QByteArray& text)
{
    // A null QByteArray would bind SQL NULL; ids and documents are always text.
    const char* data = text.isNull() ? "" : text.constData();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so neither text nor the "" literal has to
    // outlive the binding.
    if (sqlite3_bind_text64(m_statement, index, data, static_cast<sqlite3_uint64>(text.size()),
                            SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK)
        throw lastError(m_db);
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, qint64 value)
{
    if (sqlite3_bind_int64(m_statement, index, value) != SQLITE_OK)
        throw lastError(m_db);
    return *this;
}

bool SqliteStatement::step()
{
    // Any code other than a row or the end, such as busy or a constraint failure, throws.
    switch (sqlite3_step(m_statement)) {
    case SQLITE_ROW:
        return true;
    case SQLITE_DONE:
        return false;
    default:
        throw lastError(m_db);
    }
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

QByteArray SqliteStatement::text(int column) const
{
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    // The length is read after the text so that it counts the UTF-8 bytes just returned; a NULL
    // column gives an empty array.
    return QByteArray(data, sqlite3_column_bytes(m_statement, column));
}

qint64 SqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

void SqliteStatement::execute(sqlite3* db, std::string_view sql)
{
    SqliteStatement statement(db, sql);
    // Any rows are read and discarded, only the side effects count.
    while (statement.step()) {
    }
}

DatabaseError SqliteStatement::lastError(sqlite3* db)
{
    return errorOf(db, sqlite3_extended_errcode(db));
}

DatabaseError SqliteStatement::errorOf(sqlite3* db, int status)
{
    // Without a connection, the message comes from the status alone, with no errno and no file
    // name.
    const QString detail = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(status));
    const int systemErrno = db ? sqlite3_system_errno(db) : 0;
    const char* name = db ? sqlite3_db_filename(db, "main") : nullptr;
    const TranslationArgs file{{"file", pathArgument(QString::fromUtf8(name ? name : ""))}};
    const auto io = [&detail](std::string reason, TranslationArgs args = {}) {
        return DatabaseError(DatabaseError::Kind::Io, std::move(reason), std::move(args), detail);
    };
    // SQLite says "disk I/O error" for a full disk met while growing its index or log.
    if ((status & 0xff) == SQLITE_FULL || isSystemError(systemErrno, std::errc::no_space_on_device))
        return {DatabaseError::Kind::Io, "database.diskFull"};
    switch (status & 0xff) {
    case SQLITE_READONLY:
        return {DatabaseError::Kind::Io, "database.readOnly", file};
    case SQLITE_CANTOPEN:
        // A file that cannot be opened for lack of permission is reported like a read-only
        // database.
        if (isSystemError(systemErrno, std::errc::permission_denied) ||
            isSystemError(systemErrno, std::errc::operation_not_permitted) ||
            isSystemError(systemErrno, std::errc::read_only_file_system))
            return {DatabaseError::Kind::Io, "database.readOnly", file};
        return io({});
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return {DatabaseError::Kind::Io, "database.damaged", file};
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {DatabaseError::Kind::Io, "database.busy"};
    default:
        return io({});
    }
}

} // namespace vantorel
