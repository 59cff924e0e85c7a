#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <string_view>

namespace vantorel::test {

// Every file below folder with its bytes: two snapshots are equal only when nothing was
// created, deleted or changed.
QMap<QString, QByteArray> folderSnapshot(const QString& folder);

// Runs SQL on the file through a connection of its own, outside the database under test.
void executeSql(const QString& file, std::string_view sql);
QString queryText(const QString& file, std::string_view sql);

// Root ignores permission bits. While this lives, the process runs with the rights of an
// ordinary user (only when it was root), and owns everything below folder as that user.
class UnprivilegedScope {
public:
    explicit UnprivilegedScope(const QString& folder);
    ~UnprivilegedScope();
    UnprivilegedScope(const UnprivilegedScope&) = delete;
    UnprivilegedScope& operator=(const UnprivilegedScope&) = delete;

private:
    bool m_dropped = false;
};

} // namespace vantorel::test
