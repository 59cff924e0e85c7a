#pragma once

#include <QString>

class QWidget;

namespace vantorel {

// The platform's dialog for saving a file. The host installs the real one; tests hand in a
// fake that answers at once.
class SaveFileDialog {
public:
    virtual ~SaveFileDialog() = default;

    // Asks where to save a file, proposing suggestedName; the chosen path, or an empty text
    // when the user cancels. Returns once the user has answered.
    virtual QString chooseSavePath(QWidget* parent, const QString& title,
                                   const QString& suggestedName, const QString& nameFilter) = 0;
};

} // namespace vantorel
