#include "ui/controls/WrappingLabel.h"

#include <algorithm>

namespace vantorel {

WrappingLabel::WrappingLabel(QWidget* parent)
    : QLabel(parent)
{
    setWordWrap(true);
}

int WrappingLabel::heightForWidth(int width) const
{
    if (text() != m_measured) {
        m_heights.clear();
        m_measured = text();
    }
    return m_heights.at(width, [this](int at) { return QLabel::heightForWidth(at); });
}

QSize WrappingLabel::sizeHint() const
{
    // The text on one line, or a comfortable paragraph width when that is wider.
    const QMargins margins = contentsMargins();
    const QFontMetrics metrics = fontMetrics();
    const int width =
        std::min(metrics.horizontalAdvance(text()) + 1, metrics.averageCharWidth() * 60) +
        margins.left() + margins.right();
    return {width, heightForWidth(width)};
}

QSize WrappingLabel::minimumSizeHint() const
{
    // About a long word wide, or the whole text when shorter, and one line tall; the height a width
    // needs comes from heightForWidth.
    const QMargins margins = contentsMargins();
    const QFontMetrics metrics = fontMetrics();
    const int width =
        std::min(metrics.horizontalAdvance(text()) + 1, metrics.averageCharWidth() * 10);
    return {width + margins.left() + margins.right(),
            metrics.height() + margins.top() + margins.bottom()};
}

bool WrappingLabel::event(QEvent* event)
{
    if (WrapHeights::changedBy(event))
        m_heights.clear();
    return QLabel::event(event);
}

} // namespace vantorel
