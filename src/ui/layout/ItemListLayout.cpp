/*
 * Holds the item list and caches the height that arrange gives for one width, so repeated
 * heightForWidth calls at that width skip the arrangement. invalidate clears the cache before Qt's
 * own invalidation.
 */
#include "ui/layout/ItemListLayout.h"

namespace vantorel {

ItemListLayout::~ItemListLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void ItemListLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
    invalidate();
}

QLayoutItem* ItemListLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem* ItemListLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem* item = m_items.takeAt(index);
    invalidate();
    return item;
}

int ItemListLayout::count() const
{
    return static_cast<int>(m_items.size());
}

int ItemListLayout::heightForWidth(int width) const
{
    // m_cachedWidth of -1 matches no real width, so the first call after invalidate always
    // arranges.
    if (width != m_cachedWidth) {
        m_cachedHeight = arrange(QRect(0, 0, width, 0), false);
        m_cachedWidth = width;
    }
    return m_cachedHeight;
}

void ItemListLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

void ItemListLayout::invalidate()
{
    m_cachedWidth = -1;
    QLayout::invalidate();
}

} // namespace vantorel
