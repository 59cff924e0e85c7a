#pragma once

#include "host/DialogFolder.h"
#include "ui/services/OpenFileDialog.h"

#include <QString>

namespace vantorel {

// The platform's dialog for opening a file. It starts in the user's download folder, where
// exported files land, and afterwards in the folder last opened from, for as long as the
// application runs. Only existing files can be chosen.
class NativeOpenFileDialog final : public OpenFileDialog {
public:
    QString chooseOpenPath(QWidget* parent, const QString& title,
                           const QString& nameFilter) override;

    // Where the next dialog opens.
    QString folder() const { return m_folder.path(); }

private:
    DialogFolder m_folder;
};

} // namespace vantorel
