#pragma once

struct sqlite3;

namespace vantorel {

// A write transaction that holds the write lock from its start. It must be committed
// explicitly; leaving the scope without commit() rolls everything back.
class SqliteTransaction {
public:
    explicit SqliteTransaction(sqlite3* db);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    void commit();

private:
    sqlite3* m_db;
    bool m_open = true;
};

} // namespace vantorel
