#pragma once

#include "host/DialogFolder.h"
#include "ui/services/SaveFileDialog.h"

#include <QString>

namespace vantorel {

// The platform's save dialog. It proposes the file in the user's download folder first and
// afterwards in the folder last saved to, for as long as the application runs; it asks
// before replacing a file and adds the proposed name's extension when the user leaves it out.
class NativeSaveFileDialog final : public SaveFileDialog {
public:
    QString chooseSavePath(QWidget* parent, const QString& title, const QString& suggestedName,
                           const QString& nameFilter) override;

    // Where the next dialog opens.
    QString folder() const { return m_folder.path(); }

private:
    DialogFolder m_folder;
};

} // namespace vantorel
