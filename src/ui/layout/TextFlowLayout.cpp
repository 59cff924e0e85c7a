/*
 * Places items left to right, wrapping to a new line when the next item would pass the right edge.
 * It returns the height the arrangement needs, margins included, and with place false it only
 * measures.
 */
#include "ui/layout/TextFlowLayout.h"

#include <algorithm>

namespace vantorel {

TextFlowLayout::TextFlowLayout(int horizontalSpacing, int verticalSpacing, QWidget* parent)
    : LineItemsLayout(horizontalSpacing, verticalSpacing, parent)
{}

int TextFlowLayout::arrange(const QRect& rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int right = area.x() + std::max(area.width(), 0);
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;
    bool any = false;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        // The width is held within the line: with an area of 200, a hint of 350 and a minimum of
        // 80, the item gets 200, and a minimum above the line width is cut to it.
        const int width =
            std::clamp(hint.width(), std::min(item->minimumSize().width(), area.width()),
                       std::max(area.width(), 0));
        const int height = item->hasHeightForWidth() ? item->heightForWidth(width) : hint.height();
        // An item that is first on its line never wraps, so an oversized item does not leave an
        // empty line above it.
        if (x > area.x() && x + width > right) {
            x = area.x();
            y += lineHeight + m_verticalSpacing;
            lineHeight = 0;
        }
        if (place)
            item->setGeometry(QRect(x, y, width, height));
        x += width + m_horizontalSpacing;
        lineHeight = std::max(lineHeight, height);
        any = true;
    }
    const QMargins margins = contentsMargins();
    return (any ? y + lineHeight - area.y() : 0) + margins.top() + margins.bottom();
}

} // namespace vantorel
