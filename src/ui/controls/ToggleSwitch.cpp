/*
 * Draws a checkable button as a rounded track with a round knob, optionally followed by a text
 * label, and relays every user click as toggledByUser. sizeHint and paintEvent share one geometry:
 * a RingMargin on each side of the track leaves room for the focus ring, and the label starts a
 * LabelGap past the right margin. trackRect centres the track in whatever height the widget gets,
 * and the knob, ring and label are placed from it.
 */
#include "ui/controls/ToggleSwitch.h"

#include "ui/controls/FocusRing.h"
#include "ui/style/Metrics.h"

#include <QPainter>
#include <QPainterPath>

namespace vantorel {

namespace {

constexpr int TrackWidth = rem(2.5);
constexpr int TrackHeight = rem(1.5);
constexpr int KnobInset = 3;
// Room for the focus ring, drawn 2 px outside the track.
constexpr int RingMargin = 3;
constexpr int LabelGap = rem(0.5);

} // namespace

ToggleSwitch::ToggleSwitch(QWidget* parent)
    : ToggleSwitch(QString(), parent)
{}

ToggleSwitch::ToggleSwitch(const QString& label, QWidget* parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setText(label);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    // The ring follows the track, not the label.
    setProperty("drawsOwnFocusRing", true);
    // clicked() comes only from user input (mouse, Space) or click(), never from setChecked.
    connect(this, &QAbstractButton::clicked, this, &ToggleSwitch::toggledByUser);
}

QSize ToggleSwitch::sizeHint() const
{
    // The track plus a ring margin on every side; a label adds the gap and its one-line advance,
    // and raises the height to the font's line height when that is taller.
    int width = TrackWidth + 2 * RingMargin;
    int height = TrackHeight + 2 * RingMargin;
    if (!text().isEmpty()) {
        const QFontMetrics metrics = fontMetrics();
        width += LabelGap + metrics.horizontalAdvance(text());
        height = qMax(height, metrics.height());
    }
    return {width, height};
}

QSize ToggleSwitch::minimumSizeHint() const
{
    // The switch never goes below its hint, so a layout cannot clip the label or the ring.
    return sizeHint();
}

QRectF ToggleSwitch::trackRect() const
{
    // Vertically centred: a 30 px tall widget with a 24 px track puts its top at 3.0.
    return {static_cast<qreal>(RingMargin), (height() - TrackHeight) / 2.0,
            static_cast<qreal>(TrackWidth), static_cast<qreal>(TrackHeight)};
}

bool ToggleSwitch::hitButton(const QPoint& pos) const
{
    // The label counts as part of the button, so clicking the text toggles too.
    return rect().contains(pos);
}

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The opacity applies to everything painted after it: track, knob, ring and label.
    if (!isEnabled())
        painter.setOpacity(0.5);
    // Colours of the active group: a disabled switch keeps them, faded.
    const QPalette& colours = palette();

    const QRectF track = trackRect();
    const qreal radius = track.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? colours.color(QPalette::Active, QPalette::Highlight)
                                 : colours.color(QPalette::Active, QPalette::Mid));
    painter.drawRoundedRect(track, radius, radius);

    // The knob's diameter is the track height less both insets, e.g. 24 - 2 * 3 = 18; checked puts
    // it against the right end.
    const qreal knobSize = track.height() - 2 * KnobInset;
    const qreal knobX =
        isChecked() ? track.right() - KnobInset - knobSize : track.left() + KnobInset;
    painter.setBrush(colours.color(QPalette::Active, QPalette::Base));
    painter.drawEllipse(QRectF(knobX, track.top() + KnobInset, knobSize, knobSize));

    if (focusRingShown(this)) {
        QPen ring(colours.color(QPalette::Active, QPalette::Highlight), 1);
        painter.setPen(ring);
        painter.setBrush(Qt::NoBrush);
        // A 1 px pen centred 2.5 px out covers 2 to 3 px outside the track, within the 3 px
        // RingMargin.
        const QRectF ringRect = track.adjusted(-2.5, -2.5, 2.5, 2.5);
        // The radius grows by the same 2.5 so the ring stays concentric with the track's ends.
        painter.drawRoundedRect(ringRect, radius + 2.5, radius + 2.5);
    }

    if (!text().isEmpty()) {
        painter.setPen(colours.color(QPalette::Active, QPalette::WindowText));
        // The label takes all the width right of the ring margin and gap, at full height, so
        // AlignVCenter lines it up with the track.
        const QRectF label(track.right() + RingMargin + LabelGap, 0,
                           width() - track.right() - RingMargin - LabelGap, height());
        painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    }
}

} // namespace vantorel
