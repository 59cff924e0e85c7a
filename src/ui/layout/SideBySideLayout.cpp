/*
 * Puts all shown items on one line when their preferred widths and gaps fit, and otherwise stacks
 * them one per line. On one line the spare width goes to the first item or, with items at the end,
 * into a gap before them. Stacked items keep the left edge or, with items at the end, the right
 * edge.
 */
#include "ui/layout/SideBySideLayout.h"

#include <QWidget>

#include <algorithm>

namespace vantorel {

namespace {

int itemHeight(QLayoutItem* item, int width)
{
    return item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
}

} // namespace

SideBySideLayout::SideBySideLayout(int horizontalSpacing, int verticalSpacing, QWidget* parent)
    : LineItemsLayout(horizontalSpacing, verticalSpacing, parent)
{}

void SideBySideLayout::setItemsAtEnd(bool atEnd)
{
    m_itemsAtEnd = atEnd;
    invalidate();
}

int SideBySideLayout::arrange(const QRect& rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int available = std::max(area.width(), 0);
    QList<QLayoutItem*> shown;
    int lineWidth = 0;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        // Preferred line width is the hints plus a gap between each pair; for example, 80 and 120
        // with gap 8 make 208.
        lineWidth += item->sizeHint().width() + (shown.isEmpty() ? 0 : m_horizontalSpacing);
        shown.append(item);
    }
    // Lays out left to right; mirrored into place for right-to-left layouts.
    const bool mirrored = parentWidget() && parentWidget()->layoutDirection() == Qt::RightToLeft;
    const auto put = [&](QLayoutItem* item, QRect box) {
        if (mirrored)
            box.moveLeft(area.x() + area.right() - box.right());
        item->setGeometry(box);
    };
    int height = 0;
    if (lineWidth <= available) {
        const int spare = available - lineWidth;
        int x = area.x() + (m_itemsAtEnd ? spare : 0);
        for (QLayoutItem* item : shown) {
            const int share =
                item->sizeHint().width() + (!m_itemsAtEnd && item == shown.first() ? spare : 0);
            // An item with a smaller maximum width stops short of its share; a negative maximum
            // counts as 0.
            const int width = std::min(share, std::max(item->maximumSize().width(), 0));
            const int itemHeightHere = itemHeight(item, width);
            if (place)
                put(item, QRect(x, area.y(), width, itemHeightHere));
            // The next item starts where this one's share ends, even if it stopped short.
            x += share + m_horizontalSpacing;
            height = std::max(height, itemHeightHere);
        }
    } else {
        int y = area.y();
        for (QLayoutItem* item : shown) {
            // Stacked at the start, items may grow to their maximum width, capped by the available
            // width; at the end they keep their preferred width.
            const int widest =
                m_itemsAtEnd ? item->sizeHint().width() : item->maximumSize().width();
            const int width = std::min(available, widest);
            const int itemHeightHere = itemHeight(item, width);
            const int x = m_itemsAtEnd ? area.x() + available - width : area.x();
            if (place)
                put(item, QRect(x, y, width, itemHeightHere));
            y += itemHeightHere + m_verticalSpacing;
        }
        // Takes back the gap after the last stacked item; with no shown items the height is 0.
        height = shown.isEmpty() ? 0 : y - m_verticalSpacing - area.y();
    }
    const QMargins margins = contentsMargins();
    return height + margins.top() + margins.bottom();
}

} // namespace vantorel
