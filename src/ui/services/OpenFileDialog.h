#pragma once

#include <QString>

class QWidget;

namespace vantorel {

// The platform's dialog for choosing a file to open. The host installs the real one; tests
// hand in a fake that answers at once.
class OpenFileDialog {
public:
    virtual ~OpenFileDialog() = default;

    // Asks for an existing file; the chosen path, or an empty text when the user cancels.
    // Returns once the user has answered.
    virtual QString chooseOpenPath(QWidget* parent, const QString& title,
                                   const QString& nameFilter) = 0;
};

} // namespace vantorel
