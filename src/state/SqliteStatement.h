#pragma once

#include "state/DatabaseError.h"

#include <QByteArray>

#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace vantorel {

// One prepared statement; values only ever reach SQL through bind(). Failures throw a
// DatabaseError of kind Io with SQLite's own message, named in the user's words where the
// cause is one they can act on (a full disk, a file that cannot be written, damage).
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters count from 1, as in SQLite.
    SqliteStatement& bind(int index, const QByteArray& text);
    SqliteStatement& bind(int index, qint64 value);

    // True while a row is ready to be read; false once the statement is done.
    bool step();

    bool isNull(int column) const;
    QByteArray text(int column) const;
    qint64 integer(int column) const;

    // Runs a statement that returns no rows of interest.
    static void execute(sqlite3* db, std::string_view sql);
    static DatabaseError lastError(sqlite3* db);
    // The failure a status code of sqlite3_open_v2 stands for; db may be null.
    static DatabaseError errorOf(sqlite3* db, int status);

private:
    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
};

} // namespace vantorel
