#pragma once

#include <QPixmap>
#include <QRect>
#include <QSize>

#include <vector>

class QPainter;
class QWidget;

namespace vantorel {

// The small drop shadow of the result cards (0 4px 6px -1px and 0 2px 4px -2px, black at
// 10 %) around a box with rounded corners, drawn by the box's parent before the box itself.
// A QGraphicsEffect would draw it too, but widgets with effects keep their ancestors'
// layouts from learning about size changes, and a box with an effect is redrawn offscreen.
// The shadow is computed once, for a small box, and stretched to the size of each box
// along its straight edges.
class BoxShadow {
public:
    explicit BoxShadow(qreal cornerRadius);

    // How far the shadow reaches below the box; the parent keeps that much room there.
    static constexpr int ReachBelow = 12;

    // Paints the shadow around box (none under it, so the box may be translucent), faded
    // to opacity along with a box drawn at that opacity.
    void paint(QPainter& painter, const QRect& box, qreal opacity = 1);

    // Has the box's parent, which paints its shadow, repaint whenever the box moves, changes
    // size, shows or hides.
    static void repaintParentWith(QWidget* box);

private:
    struct Rendered {
        QSize size;
        qreal pixelRatio;
        QPixmap pixmap;
    };

    QPixmap render(QSize size, qreal pixelRatio) const;

    const Rendered& rendered(QSize size, qreal pixelRatio);

    qreal m_cornerRadius;
    // The stretchable shadow, and the few boxes too small to stretch it to.
    std::vector<Rendered> m_rendered;
};

} // namespace vantorel
