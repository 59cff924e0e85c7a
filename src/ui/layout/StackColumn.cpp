/*
 * Stacks its widgets top to bottom inside the contents rectangle. Each widget is held to its own
 * minimum and maximum width and given its height for that width. Every change to the list or the
 * spacing goes through changed(), which drops the cached height and posts a LayoutRequest. The
 * event() handler that receives that request, like resizeEvent, calls place(), so placement runs
 * in the event loop rather than inside each call. heightForWidth() keeps the last width asked for
 * and its answer in mutable fields, which are reset to -1 whenever anything may have changed.
 */
#include "ui/layout/StackColumn.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QWidgetItem>

#include <algorithm>

namespace vantorel {

StackColumn::StackColumn(QWidget* parent)
    : QWidget(parent)
{
    // Height-for-width makes enclosing layouts ask heightForWidth() instead of relying on the size
    // hint alone.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void StackColumn::setSpacing(int spacing)
{
    m_spacing = spacing;
    changed();
}

void StackColumn::addWidget(QWidget* widget)
{
    if (widget->parentWidget() != this)
        widget->setParent(this);
    // Removing first means a widget added twice moves to the end instead of appearing twice.
    m_widgets.removeAll(widget);
    m_widgets.append(widget);
    changed();
}

void StackColumn::removeWidget(QWidget* widget)
{
    if (m_widgets.removeAll(widget) > 0)
        changed();
}

int StackColumn::widthIn(QWidget* widget, int width)
{
    const QWidgetItem item(widget);
    // The minimum wins over both the maximum and the offered width. With a minimum of 50 and a
    // maximum of 200, an offer of 300 gives 200, and an offer of 30 gives 50, wider than the
    // column.
    return std::max(std::min(width, item.maximumSize().width()), item.minimumSize().width());
}

int StackColumn::heightAt(QWidget* widget, int width)
{
    const QWidgetItem item(widget);
    const int height =
        item.hasHeightForWidth() ? item.heightForWidth(width) : item.sizeHint().height();
    return std::max(height, item.minimumSize().height());
}

QSize StackColumn::sizeHint() const
{
    int width = 0;
    int height = 0;
    int shown = 0;
    for (QWidget* widget : m_widgets) {
        const QWidgetItem item(widget);
        if (item.isEmpty())
            continue;
        const QSize hint = item.sizeHint();
        width = std::max(width, hint.width());
        height += hint.height();
        ++shown;
    }
    const QMargins margins = contentsMargins();
    // Spacing counts only between shown widgets: heights 20 and 30 with spacing 6 give 56 before
    // the margins.
    return {width + margins.left() + margins.right(),
            height + std::max(shown - 1, 0) * m_spacing + margins.top() + margins.bottom()};
}

QSize StackColumn::minimumSizeHint() const
{
    int width = 0;
    for (QWidget* widget : m_widgets) {
        const QWidgetItem item(widget);
        if (!item.isEmpty())
            width = std::max(width, item.minimumSize().width());
    }
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), 0};
}

int StackColumn::heightForWidth(int width) const
{
    // Repeated queries at one width are answered from the cache until changed() or a LayoutRequest
    // resets it.
    if (width == m_measuredWidth)
        return m_measuredHeight;
    const QMargins margins = contentsMargins();
    const int inner = width - margins.left() - margins.right();
    int height = 0;
    int shown = 0;
    for (QWidget* widget : m_widgets) {
        if (widget->isHidden())
            continue;
        height += heightAt(widget, widthIn(widget, inner));
        ++shown;
    }
    m_measuredWidth = width;
    m_measuredHeight =
        height + std::max(shown - 1, 0) * m_spacing + margins.top() + margins.bottom();
    return m_measuredHeight;
}

bool StackColumn::event(QEvent* event)
{
    // Posted by Qt when a child is shown or hidden or its size hint changes.
    if (event->type() == QEvent::LayoutRequest) {
        m_measuredWidth = -1;
        // updateGeometry lets the parent's layout fetch the new hints; the request is then
        // consumed here rather than passed on to QWidget.
        updateGeometry();
        place();
        return true;
    }
    return QWidget::event(event);
}

void StackColumn::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void StackColumn::childEvent(QChildEvent* event)
{
    // A deleted or reparented child leaves the list, so no later measurement or placement reaches
    // it.
    if (event->removed() && event->child()->isWidgetType())
        removeWidget(static_cast<QWidget*>(event->child()));
    QWidget::childEvent(event);
}

void StackColumn::changed()
{
    m_measuredWidth = -1;
    // Coalesced by Qt with the requests of the children.
    QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
}

void StackColumn::place()
{
    const QRect area = contentsRect();
    int top = area.top();
    for (QWidget* widget : std::as_const(m_widgets)) {
        // Hidden widgets keep their old geometry and take neither space nor spacing.
        if (widget->isHidden())
            continue;
        const int width = widthIn(widget, area.width());
        const int height = heightAt(widget, width);
        widget->setGeometry(area.left(), top, width, height);
        top += height + m_spacing;
    }
}

} // namespace vantorel
