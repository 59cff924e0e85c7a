#include "host/NativeOpenFileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace vantorel {

NativeOpenFileDialog::NativeOpenFileDialog()
{
    m_folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // A system without a download folder gets the home folder.
    if (m_folder.isEmpty() || !QFileInfo(m_folder).isDir())
        m_folder = QDir::homePath();
}

QString NativeOpenFileDialog::chooseOpenPath(QWidget* parent, const QString& title,
                                             const QString& nameFilter)
{
    QFileDialog dialog(parent, title, m_folder, nameFilter);
    dialog.setObjectName(QStringLiteral("openFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Browsing a folder reads no file in it: no custom folder icons from their contents.
    dialog.setOption(QFileDialog::DontUseCustomDirectoryIcons);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString path = dialog.selectedFiles().constFirst();
    m_folder = QFileInfo(path).absolutePath();
    return path;
}

} // namespace vantorel
