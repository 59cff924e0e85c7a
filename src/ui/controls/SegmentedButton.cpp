/*
 * Two checkable, auto-exclusive push buttons are placed by hand inside a 3 px margin that holds
 * the control's own focus ring. m_index is the chosen option, and choose keeps the button's check
 * state, m_index, the accessibility event and the signal in step. arrange compares the width with
 * sizeHint to put the options side by side or stacked; when that changes, it swaps each button's
 * "segment" property and repolishes. The size hints give side by side as preferred and stacked as
 * the minimum, and heightForWidth picks the matching height.
 */
#include "ui/controls/SegmentedButton.h"

#include "ui/controls/FocusRing.h"

#include <QAccessible>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace vantorel {

namespace {

// Room for the focus ring, 2 px outside the buttons.
constexpr int RingMargin = 3;
// Grows every size hint and shrinks the area the buttons get in arrange, on all four sides.
constexpr QMargins Ring(RingMargin, RingMargin, RingMargin, RingMargin);

} // namespace

SegmentedButton::SegmentedButton(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // No wider than side by side; narrower, down to the options stacked.
    QSizePolicy policy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // Lets a layout ask for the taller, stacked height when it gives less width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The ring lies in the margin kept around the two buttons.
    setProperty("drawsOwnFocusRing", true);
    // The buttons are placed by hand (arrange): a layout would answer for the control's
    // height instead of heightForWidth, and would hold it at its side-by-side width.
    const std::array<const char*, 2> names{"firstOptionPushButton", "secondOptionPushButton"};
    const std::array<const char*, 2> segments{"first", "last"};
    for (int index = 0; index < 2; ++index) {
        auto* button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(names[index]));
        button->setProperty("segment", QString::fromLatin1(segments[index]));
        button->setCheckable(true);
        // Radio semantics: a click on the chosen option keeps it chosen.
        button->setAutoExclusive(true);
        // The control takes the focus as a whole, as a radio group does.
        button->setFocusPolicy(Qt::NoFocus);
        // Takes the focus for the whole control so the arrow keys work after a click; choose emits
        // only if the index really changed.
        connect(button, &QPushButton::clicked, this, [this, index] {
            setFocus(Qt::MouseFocusReason);
            choose(index, true);
        });
        m_buttons[index] = button;
    }
    // Matches m_index's initial 0.
    m_buttons[0]->setChecked(true);
    arrange(width());
}

void SegmentedButton::setOptions(const Option& first, const Option& second)
{
    const QString previous = value();
    m_options = {first, second};
    for (int index = 0; index < 2; ++index)
        m_buttons[index]->setText(m_options[index].label);
    // The size hints depend on the labels just set.
    updateGeometry();
    arrange(width());
    // Example: previous "a"; new options ("b", "a") keep index 1; ("a", "a") or options without
    // "a" give 0.
    const int kept = second.value == previous && first.value != previous ? 1 : 0;
    choose(kept, false);
}

QString SegmentedButton::value() const
{
    return m_options[m_index].value;
}

void SegmentedButton::setValue(const QString& value)
{
    // With both options holding the same value, the first wins.
    for (int index = 0; index < 2; ++index) {
        if (m_options[index].value == value) {
            choose(index, false);
            return;
        }
    }
}

QSize SegmentedButton::sizeHint() const
{
    const QSize first = m_buttons[0]->sizeHint();
    const QSize second = m_buttons[1]->sizeHint();
    // Example: hints 80×30 and 60×30 give 140×30, grown to 146×36; stacked is 86×66.
    return QSize(first.width() + second.width(), std::max(first.height(), second.height()))
        .grownBy(Ring);
}

QSize SegmentedButton::stackedSize() const
{
    const QSize first = m_buttons[0]->sizeHint();
    const QSize second = m_buttons[1]->sizeHint();
    return QSize(std::max(first.width(), second.width()), first.height() + second.height())
        .grownBy(Ring);
}

QSize SegmentedButton::minimumSizeHint() const
{
    return stackedSize();
}

int SegmentedButton::heightForWidth(int width) const
{
    // Example with the hints above: width 120 is below 146, so the height is 66.
    return width >= sizeHint().width() ? sizeHint().height() : stackedSize().height();
}

void SegmentedButton::resizeEvent(QResizeEvent* event)
{
    arrange(width());
    QWidget::resizeEvent(event);
}

bool SegmentedButton::event(QEvent* event)
{
    switch (event->type()) {
    // An option's size hint changed (its text, font or style), or the direction did.
    case QEvent::LayoutRequest:
    case QEvent::LayoutDirectionChange:
        updateGeometry();
        arrange(width());
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void SegmentedButton::arrange(int width)
{
    // Repolishing is costly and only needed when the layout form flips, hence the comparison with
    // m_stacked.
    const bool stacked = width < sizeHint().width();
    if (stacked != m_stacked) {
        m_stacked = stacked;
        const std::array<const char*, 2> segments =
            stacked ? std::array<const char*, 2>{"top", "bottom"}
                    : std::array<const char*, 2>{"first", "last"};
        for (int index = 0; index < 2; ++index) {
            QPushButton* button = m_buttons[index];
            button->setProperty("segment", QString::fromLatin1(segments[index]));
            // Property selectors of a style sheet are matched only when a widget is polished.
            button->style()->unpolish(button);
            button->style()->polish(button);
        }
    }
    // The first button keeps its hinted width (or height when stacked) and the second takes the
    // rest. Example: inside 140×30 starting at x 3, first 80 wide spans 3–82, and the second
    // starts at 83, 60 wide.
    const QRect inside = rect().marginsRemoved(Ring);
    const QSize first = m_buttons[0]->sizeHint();
    QRect firstBox;
    QRect secondBox;
    if (stacked) {
        firstBox = QRect(inside.topLeft(), QSize(inside.width(), first.height()));
        secondBox = QRect(inside.left(), firstBox.bottom() + 1, inside.width(),
                          inside.height() - first.height());
    } else {
        firstBox = QRect(inside.topLeft(), QSize(first.width(), inside.height()));
        secondBox = QRect(firstBox.right() + 1, inside.top(), inside.width() - first.width(),
                          inside.height());
    }
    // Mirrors the boxes in right-to-left layouts, so the first option shows on the right.
    m_buttons[0]->setGeometry(QStyle::visualRect(layoutDirection(), rect(), firstBox));
    m_buttons[1]->setGeometry(QStyle::visualRect(layoutDirection(), rect(), secondBox));
}

void SegmentedButton::choose(int index, bool byUser)
{
    // Checked before the early return so the button agrees with m_index even when the index is
    // unchanged, as in setOptions.
    m_buttons[index]->setChecked(true);
    if (index == m_index)
        return;
    m_index = index;
    QAccessibleValueChangeEvent changed(this, currentLabel());
    QAccessible::updateAccessibility(&changed);
    if (byUser)
        Q_EMIT valueChosen(value());
}

void SegmentedButton::keyPressEvent(QKeyEvent* event)
{
    // Left and Right follow the visual order; Up and Down always mean first and second.
    const bool mirrored = layoutDirection() == Qt::RightToLeft;
    switch (event->key()) {
    case Qt::Key_Left:
        choose(mirrored ? 1 : 0, true);
        break;
    case Qt::Key_Right:
        choose(mirrored ? 0 : 1, true);
        break;
    case Qt::Key_Up:
        choose(0, true);
        break;
    case Qt::Key_Down:
        choose(1, true);
        break;
    default:
        // Tab and other keys go on to the base class.
        QWidget::keyPressEvent(event);
    }
}

void SegmentedButton::paintEvent(QPaintEvent*)
{
    if (!focusRingShown(this))
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), 1));
    // 2 px outside the buttons, which stand RingMargin inside.
    const qreal inset = RingMargin - 2.5;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 8.5, 8.5);
}

void SegmentedButton::focusInEvent(QFocusEvent* event)
{
    // Redraws so the ring appears or vanishes with the focus.
    update();
    QWidget::focusInEvent(event);
}

void SegmentedButton::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

} // namespace vantorel
