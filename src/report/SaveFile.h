#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace vantorel {

// Writes bytes to path as a whole: an existing file is replaced completely or left as it
// was, never cut short. Nothing on success, otherwise the system's reason for the failure.
std::optional<QString> saveFile(const QString& path, const QByteArray& bytes);

} // namespace vantorel
