#include "ui/controls/WrappingLabel.h"

#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace vantorel {

WrappingLabel::WrappingLabel(QWidget* parent)
    : QLabel(parent)
{
    setWordWrap(true);
}

WrappingLabel::~WrappingLabel() = default;

void WrappingLabel::follow() const
{
    // Layouts ask many times between two texts: the same shared text needs no comparison.
    const QString shown = text();
    if (shown.size() == m_measured.size() &&
        (shown.constData() == m_measured.constData() || shown == m_measured))
        return;
    forget();
    m_measured = shown;
}

void WrappingLabel::forget() const
{
    m_heights.clear();
    m_shaped.reset();
    m_advance.reset();
    m_fitted.reset();
}

bool WrappingLabel::measuresItself() const
{
    const QString& shown = text();
    const bool plain = textFormat() == Qt::PlainText ||
                       (textFormat() == Qt::AutoText && !Qt::mightBeRichText(shown));
    // Selectable or rich text, a tab, a mnemonic and the label's own insets take QLabel's
    // other ways of measuring.
    return plain && !shown.isEmpty() && wordWrap() && !buddy() && margin() == 0 && indent() < 0 &&
           frameWidth() == 0 && !(alignment() & Qt::AlignJustify) &&
           !(textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)) &&
           !shown.contains(u'\t') && !shown.contains(QChar(0x9c));
}

QTextLayout& WrappingLabel::shaped() const
{
    if (!m_shaped) {
        // As QPainter lays out a text to measure it: line breaks as line separators, left to
        // right and left-aligned, the alignment being applied to the lines afterwards.
        QString lines = text();
        lines.replace(u'\r', u' ').replace(u'\n', QChar::LineSeparator);
        m_shaped = std::make_unique<QTextLayout>(lines, font());
        QTextOption option(Qt::AlignLeft);
        option.setTextDirection(Qt::LeftToRight);
        option.setWrapMode(QTextOption::WordWrap);
        m_shaped->setTextOption(option);
        m_shaped->setCacheEnabled(true);
        // The layout stays open: ending or beginning one drops the shaped glyphs, while
        // clearing its lines keeps them for the next width.
        m_shaped->beginLayout();
    }
    return *m_shaped;
}

int WrappingLabel::shapedHeight(int width) const
{
    const QMargins margins = contentsMargins();
    if (minimumWidth() > 0)
        width = std::max(width, minimumWidth());
    const qreal lineWidth = std::max(0, width - margins.left() - margins.right());
    const qreal leading = QFontMetricsF(font()).leading();
    QTextLayout& layout = shaped();
    layout.clearLayout();
    qreal height = -leading;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        // Lines stand on whole pixels.
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
    }
    // Bottom-aligned text is measured where it would stand in a tall box.
    constexpr qreal Box = 2000;
    const qreal top = alignment() & Qt::AlignBottom ? Box - height : 0;
    const int lines = QRectF(0, top, lineWidth, height).toAlignedRect().height();
    return std::max(lines + margins.top() + margins.bottom(), minimumHeight());
}

int WrappingLabel::advance() const
{
    if (!m_advance) {
        const QString& shown = text();
        if (!measuresItself() || shown.contains(u'\n') || shown.contains(u'\r') ||
            shown.back().isSpace()) {
            m_advance = fontMetrics().horizontalAdvance(shown);
        } else {
            QTextLayout& layout = shaped();
            layout.clearLayout();
            QTextLine line = layout.createLine();
            line.setLineWidth(0x01000000);
            m_advance = qRound(line.horizontalAdvance());
        }
    }
    return *m_advance;
}

int WrappingLabel::heightForWidth(int width) const
{
    follow();
    return m_heights.at(width, [this](int at) {
        return measuresItself() ? shapedHeight(at) : QLabel::heightForWidth(at);
    });
}

QSize WrappingLabel::sizeHint() const
{
    // The text on one line, or a comfortable paragraph width when that is wider.
    const QMargins margins = contentsMargins();
    const QFontMetrics metrics = fontMetrics();
    follow();
    const int width =
        std::min(advance() + 1, metrics.averageCharWidth() * 60) + margins.left() + margins.right();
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
    follow();
    const int width = std::min(advance() + 1, metrics.averageCharWidth() * 10);
    return {width + margins.left() + margins.right(),
            metrics.height() + margins.top() + margins.bottom()};
}

void WrappingLabel::setShrinkToFit(bool shrink)
{
    if (shrink == m_shrinkToFit)
        return;
    m_shrinkToFit = shrink;
    m_fitted.reset();
    updateGeometry();
    update();
}

QFont WrappingLabel::fittedFont() const
{
    if (!m_shrinkToFit || text().isEmpty())
        return font();
    follow();
    const int available = contentsRect().width();
    if (!m_fitted || m_fittedWidth != available) {
        m_fitted = fontToFit(available);
        m_fittedWidth = available;
    }
    return *m_fitted;
}

QFont WrappingLabel::fontToFit(int available) const
{
    QFont fitted = font();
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
        forget();
    return QLabel::event(event);
}

} // namespace vantorel
