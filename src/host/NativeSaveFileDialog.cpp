#include "host/NativeSaveFileDialog.h"

#include "host/NameOnlyIconProvider.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace vantorel {

QString NativeSaveFileDialog::chooseSavePath(QWidget* parent, const QString& title,
                                             const QString& suggestedName,
                                             const QString& nameFilter)
{
    // Outlives the dialog, whose folder model asks it from a thread of its own too.
    NameOnlyIconProvider icons;
    QFileDialog dialog(parent, title, QDir(m_folder.path()).filePath(suggestedName), nameFilter);
    dialog.setObjectName(QStringLiteral("saveFileDialog"));
    // Browsing never reads a file's content for its kind; the folder icon option follows.
    dialog.setIconProvider(&icons);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QFileInfo(suggestedName).suffix());
    return m_folder.choose(dialog);
}

} // namespace vantorel
