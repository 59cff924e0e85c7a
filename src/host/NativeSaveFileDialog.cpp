#include "host/NativeSaveFileDialog.h"

#include "host/NameOnlyIconProvider.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace vantorel {

NativeSaveFileDialog::NativeSaveFileDialog()
{
    m_folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // A system without a download folder gets the home folder.
    if (m_folder.isEmpty() || !QFileInfo(m_folder).isDir())
        m_folder = QDir::homePath();
}

QString NativeSaveFileDialog::chooseSavePath(QWidget* parent, const QString& title,
                                             const QString& suggestedName,
                                             const QString& nameFilter)
{
    // Outlives the dialog, whose folder model asks it from a thread of its own too.
    NameOnlyIconProvider icons;
    QFileDialog dialog(parent, title, QDir(m_folder).filePath(suggestedName), nameFilter);
    dialog.setObjectName(QStringLiteral("saveFileDialog"));
    // Browsing never reads a file's content: not for its kind, not for a folder's own icon.
    dialog.setIconProvider(&icons);
    dialog.setOption(QFileDialog::DontUseCustomDirectoryIcons);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QFileInfo(suggestedName).suffix());
    // Browsing a folder reads no file in it: no custom folder icons from their contents.
    dialog.setOption(QFileDialog::DontUseCustomDirectoryIcons);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString path = dialog.selectedFiles().constFirst();
    m_folder = QFileInfo(path).absolutePath();
    return path;
}

} // namespace vantorel
