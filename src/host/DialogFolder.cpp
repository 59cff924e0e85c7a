#include "host/DialogFolder.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace vantorel {

DialogFolder::DialogFolder()
    : m_path(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation))
{
    // A system without a download folder gets the home folder.
    if (m_path.isEmpty() || !QFileInfo(m_path).isDir())
        m_path = QDir::homePath();
}

QString DialogFolder::choose(QFileDialog& dialog)
{
    // Browsing a folder reads no file in it: no custom folder icons from their contents.
    dialog.setOption(QFileDialog::DontUseCustomDirectoryIcons);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString path = dialog.selectedFiles().constFirst();
    m_path = QFileInfo(path).absolutePath();
    return path;
}

} // namespace vantorel
