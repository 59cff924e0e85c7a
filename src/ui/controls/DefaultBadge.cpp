/*
 * Sizes and draws the small upper-case badge both as a label widget and as a static painter
 * routine that item delegates call without a widget. badgeFont derives the badge's font from any
 * base font, sizeFor measures the text in that font and adds padding and border on each side, and
 * paint draws the rounded box and centred text at exactly that size. The label's size hints and
 * paintEvent go through the same calls, so a widget badge and a delegate-drawn one come out alike.
 */
#include "ui/controls/DefaultBadge.h"

#include "ui/style/Metrics.h"
#include "ui/style/Theme.h"

#include <QPainter>

namespace vantorel {

namespace {

constexpr int FontPixels = 9;
constexpr qreal LetterSpacingEm = 0.08;
constexpr int PaddingX = rem(0.375);
constexpr int PaddingY = rem(0.125);
constexpr int Border = 1;
constexpr qreal Radius = rem(0.25);
constexpr qreal BackgroundOpacity = 0.8;

} // namespace

DefaultBadge::DefaultBadge(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setFont(badgeFont(font()));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont DefaultBadge::badgeFont(const QFont& base)
{
    QFont font = base;
    font.setPixelSize(FontPixels);
    font.setWeight(QFont::Medium);
    font.setCapitalization(QFont::AllUppercase);
    // Absolute spacing is in pixels: 0.08 × 9 gives 0.72 px added after each letter.
    font.setLetterSpacing(QFont::AbsoluteSpacing, LetterSpacingEm * FontPixels);
    return font;
}

QSize DefaultBadge::sizeFor(const QString& text, const QFont& base)
{
    const QFontMetrics metrics(badgeFont(base));
    // Padding and border count on both sides, so the width is the text's advance plus 2 ×
    // (PaddingX + Border).
    return {metrics.horizontalAdvance(text) + 2 * (PaddingX + Border),
            metrics.height() + 2 * (PaddingY + Border)};
}

void DefaultBadge::paint(QPainter* painter, const QPoint& topLeft, const QString& text,
                         const QFont& base)
{
    const QRect box(topLeft, sizeFor(text, base));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QColor background = slate(100);
    background.setAlphaF(BackgroundOpacity);
    painter->setPen(QPen(slate(200), Border));
    painter->setBrush(background);
    // The pen is centred on the path, so insetting by half the border keeps the whole stroke
    // inside box; the radius shrinks by the same half so the outer edge still has the full Radius.
    const qreal half = Border / 2.0;
    painter->drawRoundedRect(QRectF(box).adjusted(half, half, -half, -half), Radius - half,
                             Radius - half);
    painter->setFont(badgeFont(base));
    painter->setPen(slate(600));
    painter->drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
    painter->restore();
}

QSize DefaultBadge::sizeHint() const
{
    return sizeFor(text(), font());
}

QSize DefaultBadge::minimumSizeHint() const
{
    // The minimum equals the hint, so a layout never squeezes the badge below its whole text.
    return sizeHint();
}

void DefaultBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QSize size = sizeHint();
    // Centred vertically when a layout makes the label taller than the badge.
    paint(&painter, QPoint(0, (height() - size.height()) / 2), text(), font());
}

} // namespace vantorel
