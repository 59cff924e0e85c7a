#include "ui/controls/WrappingLabel.h"

#include <QEvent>

#include <algorithm>

namespace vantorel {

WrappingLabel::WrappingLabel(QWidget* parent)
    : QLabel(parent)
{
    setWordWrap(true);
    forget();
}

int WrappingLabel::heightForWidth(int width) const
{
    if (text() != m_measured) {
        forget();
        m_measured = text();
    }
    const auto known = std::find_if(m_heights.begin(), m_heights.end(),
                                    [width](const QSize& entry) { return entry.width() == width; });
    if (known != m_heights.end())
        return known->height();
    const int height = QLabel::heightForWidth(width);
    m_heights[m_next] = QSize(width, height);
    m_next = (m_next + 1) % Remembered;
    return height;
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
    // What else decides how the text wraps: its font and its margins.
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::ContentsRectChange:
        forget();
        break;
    default:
        break;
    }
    return QLabel::event(event);
}

void WrappingLabel::forget() const
{
    m_heights.fill(QSize(-1, -1));
    m_next = 0;
}

} // namespace vantorel
