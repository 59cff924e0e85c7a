#include "report/SaveFile.h"

#include <QSaveFile>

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

} // namespace

std::optional<QString> saveFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // Unbuffered: a buffered flush that fits only partly reports "Unknown error", and
    // QSaveFile's commit does not notice when that last write fails at all (a full disk): it
    // would put an empty or cut-off file in place. Every write here is checked instead.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    if (!writeAll(file, bytes)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

} // namespace vantorel
