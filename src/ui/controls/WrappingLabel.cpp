#include "ui/controls/WrappingLabel.h"

#include <QPainter>
#include <QRegularExpression>
#include <QStyle>

#include <algorithm>
#include <cmath>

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
    if (m_shrinkToFit) {
        // Any width will do: the text gets smaller instead of wider.
        const QMargins margins = contentsMargins();
        return {fontMetrics().averageCharWidth() * 3 + margins.left() + margins.right(),
                fontMetrics().height() + margins.top() + margins.bottom()};
    }
    // About a long word wide, or the whole text when shorter, and one line tall; the height a width
    // needs comes from heightForWidth.
    const QMargins margins = contentsMargins();
    const QFontMetrics metrics = fontMetrics();
    const int width =
        std::min(metrics.horizontalAdvance(text()) + 1, metrics.averageCharWidth() * 10);
    return {width + margins.left() + margins.right(),
            metrics.height() + margins.top() + margins.bottom()};
}

void WrappingLabel::setShrinkToFit(bool shrink)
{
    if (shrink == m_shrinkToFit)
        return;
    m_shrinkToFit = shrink;
    updateGeometry();
    update();
}

QFont WrappingLabel::fittedFont() const
{
    QFont fitted = font();
    if (!m_shrinkToFit || text().isEmpty())
        return fitted;
    const int available = contentsRect().width();
    // What must stand on one line: the whole text, or its longest word when it wraps.
    const QStringList pieces =
        wordWrap() ? text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)
                   : QStringList{text()};
    const auto needed = [&pieces](const QFont& at) {
        const QFontMetricsF metrics(at);
        qreal widest = 0;
        for (const QString& piece : pieces)
            widest = std::max(widest, metrics.horizontalAdvance(piece));
        return widest;
    };
    // Whole pixels down from the styled size, as far as a legible smallest size.
    const bool pixels = fitted.pixelSize() > 0;
    const qreal styled = pixels ? fitted.pixelSize() : fitted.pointSizeF();
    const qreal smallest = std::min(styled, pixels ? 8.0 : 6.0);
    const qreal width = needed(fitted);
    if (width <= available)
        return fitted;
    // Most of the way in one step; the rest a pixel at a time, as glyphs do not scale evenly.
    qreal size = std::max(smallest, std::floor(styled * available / width));
    for (;;) {
        if (pixels)
            fitted.setPixelSize(static_cast<int>(size));
        else
            fitted.setPointSizeF(size);
        if (size <= smallest || needed(fitted) <= available)
            return fitted;
        size -= 1;
    }
}

void WrappingLabel::paintEvent(QPaintEvent* event)
{
    const QFont fitted = fittedFont();
    if (fitted == font()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setFont(fitted);
    const int flags = QStyle::visualAlignment(layoutDirection(), alignment()) |
                      (wordWrap() ? Qt::TextWordWrap : 0);
    style()->drawItemText(&painter, contentsRect(), flags, palette(), isEnabled(), text(),
                          foregroundRole());
}

bool WrappingLabel::event(QEvent* event)
{
    if (WrapHeights::changedBy(event))
        m_heights.clear();
    return QLabel::event(event);
}

} // namespace vantorel
