#pragma once

#include <QFileIconProvider>
#include <QMimeDatabase>

namespace vantorel {

// Icons and kinds of a file dialog's entries from their names and file types alone. Qt's
// own provider reads the first bytes of a file whose name says nothing, and the file dialog
// asks it on the user-interface thread as a folder's entries arrive: one file whose reading
// never ends (/proc/kmsg) freezes the window for good. This one never opens a file.
class NameOnlyIconProvider final : public QFileIconProvider {
public:
    using QFileIconProvider::icon;

    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

private:
    QMimeDatabase m_mimeTypes;
};

} // namespace vantorel
