#include "ui/controls/SegmentedButton.h"

#include "ui/controls/FocusRing.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

namespace vantorel {

namespace {

// Room for the focus ring, 2 px outside the buttons.
constexpr int RingMargin = 3;

} // namespace

SegmentedButton::SegmentedButton(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The ring lies in the margin kept around the two buttons.
    setProperty("drawsOwnFocusRing", true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(RingMargin, RingMargin, RingMargin, RingMargin);
    layout->setSpacing(0);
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
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, index] {
            setFocus(Qt::MouseFocusReason);
            choose(index, true);
        });
        m_buttons[index] = button;
    }
    m_buttons[0]->setChecked(true);
}

void SegmentedButton::setOptions(const Option& first, const Option& second)
{
    const QString previous = value();
    m_options = {first, second};
    for (int index = 0; index < 2; ++index)
        m_buttons[index]->setText(m_options[index].label);
    const int kept = second.value == previous && first.value != previous ? 1 : 0;
    choose(kept, false);
}

QString SegmentedButton::value() const
{
    return m_options[m_index].value;
}

void SegmentedButton::setValue(const QString& value)
{
    for (int index = 0; index < 2; ++index) {
        if (m_options[index].value == value) {
            choose(index, false);
            return;
        }
    }
}

void SegmentedButton::choose(int index, bool byUser)
{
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
    update();
    QWidget::focusInEvent(event);
}

void SegmentedButton::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

} // namespace vantorel
