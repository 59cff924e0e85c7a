/*
 * Empties the cache of width-to-height answers and lists the widget events after which those
 * answers no longer hold.
 */
#include "ui/controls/WrapHeights.h"

#include <QEvent>

namespace vantorel {

void WrapHeights::clear()
{
    m_heights.fill(QSize(-1, -1));
    m_next = 0;
}

bool WrapHeights::changedBy(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::ContentsRectChange:
        return true;
    default:
        return false;
    }
}

} // namespace vantorel
