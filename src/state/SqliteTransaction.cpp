#include "state/SqliteTransaction.h"

#include "state/SqliteStatement.h"

#include <sqlite3.h>

namespace vantorel {

SqliteTransaction::SqliteTransaction(sqlite3* db)
    : m_db(db)
{
    SqliteStatement::execute(m_db, "BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction()
{
    // SQLite may already have rolled back on its own after an I/O error.
    if (m_open && !sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteTransaction::commit()
{
    SqliteStatement::execute(m_db, "COMMIT");
    m_open = false;
}

} // namespace vantorel
