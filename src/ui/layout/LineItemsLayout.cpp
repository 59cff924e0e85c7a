#include "ui/layout/LineItemsLayout.h"

#include <algorithm>

namespace vantorel {

LineItemsLayout::LineItemsLayout(int horizontalSpacing, int verticalSpacing, QWidget* parent)
    : ItemListLayout(parent)
    , m_horizontalSpacing(horizontalSpacing)
    , m_verticalSpacing(verticalSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

QSize LineItemsLayout::sizeHint() const
{
    // Everything on one line.
    int width = 0;
    int height = 0;
    int shown = 0;
    for (const QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        width += hint.width() + (shown++ > 0 ? m_horizontalSpacing : 0);
        height = std::max(height, hint.height());
    }
    return QSize(width, height).grownBy(contentsMargins());
}

QSize LineItemsLayout::minimumSize() const
{
    // Each item on a line of its own needs only its own minimum width; the height that the
    // width needs comes from heightForWidth, so this is only the floor.
    QSize size;
    for (const QLayoutItem* item : m_items) {
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    }
    return size.grownBy(contentsMargins());
}

} // namespace vantorel
