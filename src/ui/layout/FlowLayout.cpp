/*
 * Lays items on wrapping lines at their preferred widths or, when stacked reversed, one per line
 * at full width from last to first. One arrange pass serves both heightForWidth, which only
 * measures, and setGeometry, which places. It first splits the items into lines and then places
 * each line. Spacings and options change only through setters that invalidate the layout, and in
 * right-to-left widgets positions are worked out left to right and mirrored as they are placed.
 */
#include "ui/layout/FlowLayout.h"

#include <QWidget>

#include <algorithm>

namespace vantorel {

namespace {

int itemHeight(const QLayoutItem* item, int width)
{
    return item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
}

} // namespace

FlowLayout::FlowLayout(QWidget* parent)
    : QLayout(parent)
{
    // Starts with zero margins.
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    // Deleting a layout item leaves its widget alive.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::setSpacings(int horizontal, int vertical)
{
    // Unchanged values skip the invalidation, as they do in the other setters.
    if (horizontal == m_horizontal && vertical == m_vertical)
        return;
    m_horizontal = horizontal;
    m_vertical = vertical;
    invalidate();
}

void FlowLayout::setLastItemAtEnd(bool atEnd)
{
    if (atEnd == m_lastItemAtEnd)
        return;
    m_lastItemAtEnd = atEnd;
    invalidate();
}

void FlowLayout::setStackedReversed(bool stacked)
{
    if (stacked == m_stackedReversed)
        return;
    m_stackedReversed = stacked;
    invalidate();
}

void FlowLayout::setCentredInLine(bool centred)
{
    if (centred == m_centredInLine)
        return;
    m_centredInLine = centred;
    invalidate();
}

void FlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
    invalidate();
}

int FlowLayout::count() const
{
    return static_cast<int>(m_items.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    // QList::value gives null for an out-of-range index.
    return m_items.value(index);
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem* item = m_items.takeAt(index);
    invalidate();
    return item;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    // Expands in no direction; items keep their preferred widths.
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    // Height depends on width, since a narrower width wraps into more lines.
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    // Measures only: with apply false, arrange places nothing and returns the height.
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const
{
    // The floor is the largest item minimum, since any item may stand alone on a line.
    QSize size;
    for (const QLayoutItem* item : m_items) {
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    }
    const QMargins margins = contentsMargins();
    return size.grownBy(margins);
}

QSize FlowLayout::sizeHint() const
{
    // All on one line, or all stacked.
    int width = 0;
    int height = 0;
    int visible = 0;
    for (const QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        if (m_stackedReversed) {
            width = std::max(width, hint.width());
            height += hint.height() + (visible > 0 ? m_vertical : 0);
        } else {
            width += hint.width() + (visible > 0 ? m_horizontal : 0);
            height = std::max(height, hint.height());
        }
        ++visible;
    }
    return QSize(width, height).grownBy(contentsMargins());
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    // A negative width after margins counts as 0.
    const int available = std::max(0, area.width());
    const bool rightToLeft = parentWidget() && parentWidget()->layoutDirection() == Qt::RightToLeft;
    // Left-to-right geometry, mirrored when placed.
    const auto place = [&](QLayoutItem* item, int x, int y, int width, int height) {
        // Mirrors x within the area: for an area from 0 to 99 and an item at x 0 of width 30, left
        // becomes 70.
        const int left = rightToLeft ? area.right() + 1 - (x - area.left()) - width : x;
        item->setGeometry(QRect(left, y, width, height));
    };

    int y = area.top();
    if (m_stackedReversed) {
        bool first = true;
        // Walks from back to front so that the last item added comes first.
        for (auto it = m_items.crbegin(); it != m_items.crend(); ++it) {
            QLayoutItem* item = *it;
            if (item->isEmpty())
                continue;
            if (!first)
                y += m_vertical;
            first = false;
            // Each stacked item takes the full width, so its height is asked at that width.
            const int height = itemHeight(item, available);
            if (apply)
                place(item, area.left(), y, available, height);
            y += height;
        }
        return y - area.top() + contentsMargins().top() + contentsMargins().bottom();
    }

    // Lines of items: each entry is the first and one past the last index of a line.
    struct Line {
        int begin;
        int end;
        int width;
    };
    QList<Line> lines;
    {
        Line line{0, 0, 0};
        int onLine = 0;
        for (int i = 0; i < m_items.size(); ++i) {
            const QLayoutItem* item = m_items[i];
            if (item->isEmpty())
                continue;
            // An item wider than the line is clamped to the line's width rather than overflowing.
            const int width = std::min(item->sizeHint().width(), available);
            // A further item starts a new line when it and the gap would pass the width; the first
            // item of a line always stays, however wide. For width 200, gap 10 and hints 120 and
            // 80, 120 + 10 + 80 = 210 > 200, so 80 starts line two.
            if (onLine > 0 && line.width + m_horizontal + width > available) {
                lines.append(line);
                onLine = 0;
            }
            // begin and end index m_items, so a line may span hidden items, which the placing
            // loops skip.
            if (onLine == 0)
                line = Line{i, i + 1, width};
            else
                line = Line{line.begin, i + 1, line.width + m_horizontal + width};
            ++onLine;
        }
        if (onLine > 0)
            lines.append(line);
    }

    bool firstLine = true;
    for (const Line& line : std::as_const(lines)) {
        if (!firstLine)
            y += m_vertical;
        firstLine = false;
        // The line's height is its tallest item at the width that item will get.
        int lineHeight = 0;
        for (int i = line.begin; i < line.end; ++i) {
            QLayoutItem* item = m_items[i];
            if (!item->isEmpty())
                lineHeight = std::max(
                    lineHeight, itemHeight(item, std::min(item->sizeHint().width(), available)));
        }
        int x = area.left();
        int visibleOnLine = 0;
        for (int i = line.begin; i < line.end; ++i) {
            QLayoutItem* item = m_items[i];
            if (item->isEmpty())
                continue;
            const int width = std::min(item->sizeHint().width(), available);
            const int height = itemHeight(item, width);
            // Integer division puts an odd leftover pixel below the item.
            const int top = m_centredInLine ? y + (lineHeight - height) / 2 : y;
            if (visibleOnLine > 0)
                x += m_horizontal;
            // The last of several items on the line goes to its end.
            const bool last = i == line.end - 1;
            // std::max keeps the pushed item from moving left of where it would otherwise start.
            const int left = m_lastItemAtEnd && last && visibleOnLine > 0
                                 ? std::max(x, area.left() + available - width)
                                 : x;
            if (apply)
                place(item, left, top, width, height);
            // The next item follows this one's actual left edge, wherever it was pushed.
            x = left + width;
            ++visibleOnLine;
        }
        y += lineHeight;
    }
    // The height used includes both vertical margins; with no visible items it is the margins
    // alone.
    return y - area.top() + contentsMargins().top() + contentsMargins().bottom();
}

} // namespace vantorel
