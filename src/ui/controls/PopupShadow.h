#pragma once

#include "ui/controls/BoxShadow.h"

#include <QPointer>
#include <QWidget>

namespace vantorel {

// The drop shadow of a pop-up (an open list, a menu), painted on the window it opens over.
// A pop-up is a window of its own, and room around it for a translucent shadow needs a
// compositing window manager, which not every desktop runs; the window beneath can always
// paint it. Follows the pop-up as it shows, moves, changes size and hides; takes no clicks
// and no focus.
class PopupShadow : public QWidget {
    Q_OBJECT

public:
    // popup: a top-level pop-up whose parent lies in the window that shows the shadow.
    explicit PopupShadow(QWidget* popup);

    // The pop-up's rectangle in this shadow's own coordinates.
    QRect box() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();

    QPointer<QWidget> m_popup;
    BoxShadow m_shadow{0};
};

} // namespace vantorel
