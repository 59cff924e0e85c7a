/*
 * Lays items in rows of m_columns equal-width columns, each row as tall as its tallest item at
 * that column width. arrange both measures and places, and ItemListLayout uses it for
 * heightForWidth and setGeometry. Hidden items are skipped, so the next shown item takes their
 * cell.
 */
#include "ui/layout/EqualColumnsLayout.h"

#include <QWidget>

#include <algorithm>

namespace vantorel {

namespace {

// The item's height at the given width, never below its minimum height.
int itemHeight(const QLayoutItem* item, int width)
{
    const int height =
        item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
    return std::max(height, item->minimumSize().height());
}

} // namespace

EqualColumnsLayout::EqualColumnsLayout(QWidget* parent)
    : ItemListLayout(parent)
{}

void EqualColumnsLayout::setColumnCount(int columns)
{
    // Counts below 1 become 1, so arrange never divides by zero; an unchanged count skips the
    // relayout.
    columns = std::max(columns, 1);
    if (columns == m_columns)
        return;
    m_columns = columns;
    invalidate();
}

void EqualColumnsLayout::insertWidget(int index, QWidget* widget)
{
    addChildWidget(widget);
    // Out-of-range indices are clamped: a negative one inserts first, a too-large one last.
    m_items.insert(std::clamp<qsizetype>(index, 0, m_items.size()), new QWidgetItem(widget));
    invalidate();
}

QList<QLayoutItem*> EqualColumnsLayout::visibleItems() const
{
    QList<QLayoutItem*> items;
    for (QLayoutItem* item : m_items) {
        if (!item->isEmpty())
            items.append(item);
    }
    return items;
}

QSize EqualColumnsLayout::sizeHint() const
{
    int width = 0;
    for (const QLayoutItem* item : visibleItems())
        width = std::max(width, item->sizeHint().width());
    const QMargins margins = contentsMargins();
    // Preferred width is every column as wide as the widest item hint, plus the gaps and margins;
    // for example, 3 columns of width 100 with spacing 10 give 320 plus margins.
    const int total =
        m_columns * width + (m_columns - 1) * spacing() + margins.left() + margins.right();
    return {total, heightForWidth(total)};
}

QSize EqualColumnsLayout::minimumSize() const
{
    // Columns share whatever width there is, as the page's own grid does, so the floor is
    // one item whatever the column count; heightForWidth gives the height a width needs.
    // Kept independent of the column count also because ancestors cache it.
    QSize size;
    for (const QLayoutItem* item : visibleItems())
        size = size.expandedTo(item->minimumSize());
    return size.grownBy(contentsMargins());
}

int EqualColumnsLayout::arrange(const QRect& rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int gap = std::max(spacing(), 0);
    // The width left for columns once the gaps are taken out, never negative.
    const int free = std::max(area.width() - (m_columns - 1) * gap, 0);
    // Column c spans [c * free / n, (c + 1) * free / n): equal up to a pixel, no gap lost.
    const auto columnLeft = [&](int column) { return area.x() + column * free / m_columns; };

    const QList<QLayoutItem*> items = visibleItems();
    int y = area.y();
    for (qsizetype first = 0; first < items.size(); first += m_columns) {
        const qsizetype last = std::min<qsizetype>(first + m_columns, items.size());
        int rowHeight = 0;
        for (qsizetype i = first; i < last; ++i) {
            const int column = static_cast<int>(i - first);
            // For free 100 and 3 columns the lefts are 0, 33, 66 and 100, so the widths are 33, 33
            // and 34.
            const int width = columnLeft(column + 1) - columnLeft(column);
            rowHeight = std::max(rowHeight, itemHeight(items[i], width));
        }
        if (place) {
            for (qsizetype i = first; i < last; ++i) {
                const int column = static_cast<int>(i - first);
                // Each column is shifted right by the gaps before it, which were left out of free.
                const int left = columnLeft(column) + column * gap;
                const int width = columnLeft(column + 1) - columnLeft(column);
                items[i]->setGeometry(QRect(left, y, width, rowHeight));
            }
        }
        y += rowHeight + gap;
    }
    // Takes back the gap added after the last row; with no items the height is the margins alone.
    if (!items.isEmpty())
        y -= gap;
    const QMargins margins = contentsMargins();
    return y - area.y() + margins.top() + margins.bottom();
}

} // namespace vantorel
