#include "report/SaveFile.h"

#include "localisation/Translate.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace vantorel {

namespace {

// A write that fits only partly (a disk that fills up during it) returns the part it wrote
// and no reason; only the next write of the rest meets the system's refusal and its reason.
bool writeAll(QFileDevice& file, const QByteArray& bytes)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 part = file.write(bytes.constData() + written, bytes.size() - written);
        if (part <= 0)
            return false;
        written += part;
    }
    return true;
}

// error: errno as the failed step left it. Qt's text for the same failure comes in English
// or in Qt's own translation, which not every language has; the cause lets the window say it
// in the UI language. A folder in the file's place Qt refuses before asking the system.
SaveFailure failure(const QString& path, const QFileDevice& file, int error)
{
    const SaveFailure::Cause cause =
        QFileInfo(path).isDir() ? SaveFailure::Cause::IsFolder : saveFailureCause(error);
    return {cause, file.errorString()};
}

} // namespace

SaveFailure::Cause saveFailureCause(int error)
{
    switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return SaveFailure::Cause::NoSpace;
    case EACCES:
    case EPERM:
        return SaveFailure::Cause::PermissionDenied;
    case EROFS:
        return SaveFailure::Cause::ReadOnlyFileSystem;
    case ENOENT:
    case ENOTDIR:
        return SaveFailure::Cause::NotFound;
    case EISDIR:
        return SaveFailure::Cause::IsFolder;
    default:
        return SaveFailure::Cause::Other;
    }
}

QString saveFailureReason(const SaveFailure& failure, std::string_view locale)
{
    const char* key = nullptr;
    switch (failure.cause) {
    case SaveFailure::Cause::NoSpace:
        key = "saveErrors.noSpace";
        break;
    case SaveFailure::Cause::PermissionDenied:
        key = "saveErrors.permissionDenied";
        break;
    case SaveFailure::Cause::ReadOnlyFileSystem:
        key = "saveErrors.readOnlyFileSystem";
        break;
    case SaveFailure::Cause::NotFound:
        key = "saveErrors.notFound";
        break;
    case SaveFailure::Cause::IsFolder:
        key = "saveErrors.isFolder";
        break;
    case SaveFailure::Cause::Other:
        return failure.systemText;
    }
    return QString::fromStdString(translate(locale, key));
}

std::optional<SaveFailure> saveFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // Unbuffered: a buffered flush that fits only partly reports "Unknown error", and
    // QSaveFile's commit does not notice when that last write fails at all (a full disk): it
    // would put an empty or cut-off file in place. Every write here is checked instead.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failure(path, file, errno);
    errno = 0;
    if (!writeAll(file, bytes)) {
        const SaveFailure reason = failure(path, file, errno);
        file.cancelWriting();
        return reason;
    }
    errno = 0;
    if (!file.commit())
        return failure(path, file, errno);
    return std::nullopt;
}

} // namespace vantorel
