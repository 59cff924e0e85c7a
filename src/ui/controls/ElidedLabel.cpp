/*
 * Draws a label's text wrapped onto at most m_maxLines lines, eliding the last, with every
 * measurement taken through layoutLines. sizeHint asks for the whole text on one line,
 * minimumSizeHint for one letter and an ellipsis, heightForWidth counts the lines layoutLines
 * yields at a width, and paintEvent stacks those same lines at a fixed line height. Whether the
 * text is elided, and so whether the tooltip shows, is worked out again only when a tooltip event
 * arrives.
 */
#include "ui/controls/ElidedLabel.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QToolTip>

#include <cmath>

namespace vantorel {

ElidedLabel::ElidedLabel(int maxLines, QWidget* parent)
    : QLabel(parent)
    , m_maxLines(maxLines < 1 ? 1 : maxLines)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Only a multi-line label wraps, so only then does its height depend on its width.
    if (m_maxLines > 1) {
        QSizePolicy policy = sizePolicy();
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
}

int ElidedLabel::lineHeight() const
{
    // Uses the font's actual pixel size, rounded up: 13 px text gives ceil(19.5) = 20 px per line.
    return static_cast<int>(std::ceil(QFontInfo(font()).pixelSize() * 1.5));
}

QSize ElidedLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    return {fontMetrics().horizontalAdvance(text()) + 1 + margins.left() + margins.right(),
            lineHeight() + margins.top() + margins.bottom()};
}

QSize ElidedLabel::minimumSizeHint() const
{
    // Room for a first letter and the ellipsis.
    const QMargins margins = contentsMargins();
    const QString shortest = text().isEmpty() ? QString() : text().left(1) + QChar(0x2026);
    return {fontMetrics().horizontalAdvance(shortest) + margins.left() + margins.right(),
            lineHeight() + margins.top() + margins.bottom()};
}

int ElidedLabel::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    const auto lines = layoutLines(width - margins.left() - margins.right()).texts.size();
    // An empty text, or a width too small for any line, still reserves one line of height.
    return static_cast<int>(qMax<qsizetype>(lines, 1)) * lineHeight() + margins.top() +
           margins.bottom();
}

ElidedLabel::Lines ElidedLabel::layoutLines(int width) const
{
    Lines result;
    const QString whole = text();
    if (whole.isEmpty() || width <= 0)
        return result;
    const QFontMetrics metrics = fontMetrics();
    // Text that fits on one line is returned whole, with no wrapping and no elision.
    if (metrics.horizontalAdvance(whole) <= width) {
        result.texts << whole;
        return result;
    }
    QTextLayout layout(whole, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (int index = 0; index < m_maxLines; ++index) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        const bool last = index == m_maxLines - 1;
        const int start = line.textStart();
        // On the last allowed line the piece runs to the end of the text, so everything that would
        // wrap further is folded into it and elided there.
        const int length = last ? static_cast<int>(whole.size()) - start : line.textLength();
        QString piece = whole.mid(start, length).trimmed();
        // A piece is elided when one unbreakable word is wider than the line, or when it is the
        // last allowed line and the text goes on past what the line holds.
        if (metrics.horizontalAdvance(piece) > width ||
            (last && start + line.textLength() < whole.size())) {
            const QString elided = metrics.elidedText(piece, Qt::ElideRight, width);
            // Set only when elision really changed a piece, and never cleared again by a later
            // line.
            result.elided = result.elided || elided != piece;
            piece = elided;
        }
        result.texts << piece;
        if (last)
            break;
    }
    layout.endLayout();
    return result;
}

bool ElidedLabel::isElided() const
{
    return layoutLines(contentsRect().width()).elided;
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QRect area = contentsRect();
    const Lines lines = layoutLines(area.width());
    const int height = lineHeight();
    const int total = static_cast<int>(lines.texts.size()) * height;
    int top = area.top();
    // When the lines are taller than the area, total exceeds the height and the offset turns
    // negative, moving the first lines above the area.
    if (alignment() & Qt::AlignVCenter)
        top += (area.height() - total) / 2;
    else if (alignment() & Qt::AlignBottom)
        top += area.height() - total;
    const Qt::Alignment horizontal =
        QStyle::visualAlignment(layoutDirection(), alignment() & Qt::AlignHorizontal_Mask);
    for (const QString& line : lines.texts) {
        painter.drawText(QRect(area.left(), top, area.width(), height),
                         static_cast<int>(horizontal | Qt::AlignVCenter | Qt::TextSingleLine),
                         line);
        top += height;
    }
}

bool ElidedLabel::event(QEvent* event)
{
    // Worked out when asked for, not on every change of size or text.
    if (event->type() == QEvent::ToolTip) {
        if (isElided())
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        else
            QToolTip::hideText();
        // Returning true consumes the event, so QLabel's own tooltip handling never runs.
        return true;
    }
    return QLabel::event(event);
}

} // namespace vantorel
