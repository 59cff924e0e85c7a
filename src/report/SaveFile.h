#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <string_view>

namespace vantorel {

// Why a file could not be saved: the common causes, which the window names in the UI
// language, and the system's own text, shown for every other cause.
struct SaveFailure {
    enum class Cause { NoSpace, PermissionDenied, ReadOnlyFileSystem, NotFound, IsFolder, Other };

    Cause cause = Cause::Other;
    QString systemText;
};

// The cause a system error number (errno) stands for.
SaveFailure::Cause saveFailureCause(int error);

// The reason to show after the file's path: the catalog's text of a common cause in
// locale, the system's text for any other.
QString saveFailureReason(const SaveFailure& failure, std::string_view locale);

// Writes bytes to path as a whole: an existing file is replaced completely or left as it
// was, never cut short. Nothing on success, otherwise why it failed.
std::optional<SaveFailure> saveFile(const QString& path, const QByteArray& bytes);

} // namespace vantorel
