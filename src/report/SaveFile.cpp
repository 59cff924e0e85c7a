#include "report/SaveFile.h"

#include <QSaveFile>

namespace vantorel {

std::optional<QString> saveFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    // A full disk often shows only here, when the buffered bytes reach it.
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

} // namespace vantorel
