#include "host/NameOnlyIconProvider.h"

#include <QFileInfo>
#include <QIcon>
#include <QMimeType>

namespace vantorel {

QIcon NameOnlyIconProvider::icon(const QFileInfo& info) const
{
    if (info.isRoot())
        return icon(Drive);
    if (info.isDir())
        return icon(Folder);
    const QMimeType type =
        m_mimeTypes.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    return QIcon::fromTheme(type.iconName(), icon(File));
}

QString NameOnlyIconProvider::type(const QFileInfo& info) const
{
    // Qt's answer for drives, folders and links looks at no content; only a file's does.
    if (!info.isFile() || info.isRoot())
        return QFileIconProvider::type(info);
    const QMimeType type =
        m_mimeTypes.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    return type.comment().isEmpty() ? type.name() : type.comment();
}

} // namespace vantorel
