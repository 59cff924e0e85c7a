#include "state/SqliteStatement.h"

#include <sqlite3.h>

namespace vantorel {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql)
    : m_db(db)
{
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &m_statement, nullptr) !=
        SQLITE_OK)
        throw lastError(db);
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

SqliteStatement& SqliteStatement::bind(int index, const QByteArray& text)
{
    // A null QByteArray would bind SQL NULL; ids and documents are always text.
    const char* data = text.isNull() ? "" : text.constData();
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
    return QByteArray(data, sqlite3_column_bytes(m_statement, column));
}

qint64 SqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

void SqliteStatement::execute(sqlite3* db, std::string_view sql)
{
    SqliteStatement statement(db, sql);
    while (statement.step()) {
    }
}

DatabaseError SqliteStatement::lastError(sqlite3* db)
{
    return {DatabaseError::Kind::Io, QString::fromUtf8(sqlite3_errmsg(db))};
}

} // namespace vantorel
