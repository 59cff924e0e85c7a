#include "report/SaveFile.h"

#include <QSaveFile>

namespace vantorel {

std::optional<QString> saveFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // A small file stays in the write buffer until the end, and QSaveFile's commit does not
    // notice when that last write fails (a full disk): it would put an empty or cut-off
    // file in place. So the buffer is written out and checked first.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

} // namespace vantorel
