#pragma once

#include <QString>

class QFileDialog;

namespace vantorel {

// Where the file dialogs open: the user's download folder, where exported files land, or the
// home folder when there is none; afterwards the folder of the file last chosen, for as long
// as the application runs. Each dialog keeps its own.
class DialogFolder {
public:
    DialogFolder();

    QString path() const { return m_path; }

    // Shows a dialog its owner has set up, returns the chosen file (empty for a cancel) and
    // remembers its folder. Any icon provider must be set before: the folder icon option
    // applies to the provider in place.
    QString choose(QFileDialog& dialog);

private:
    QString m_path;
};

} // namespace vantorel
