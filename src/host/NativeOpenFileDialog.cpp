/*
 * Sets up a Qt dialog that accepts one existing file, opening in the remembered folder, and leaves
 * it to DialogFolder to show and to remember the chosen file's folder.
 */
#include "host/NativeOpenFileDialog.h"

#include <QFileDialog>

namespace vantorel {

QString NativeOpenFileDialog::chooseOpenPath(QWidget* parent, const QString& title,
                                             const QString& nameFilter)
{
    QFileDialog dialog(parent, title, m_folder.path(), nameFilter);
    dialog.setObjectName(QStringLiteral("openFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return m_folder.choose(dialog);
}

} // namespace vantorel
