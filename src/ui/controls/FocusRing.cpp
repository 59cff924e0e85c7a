/*
 * Keeps a ring around the focused control by way of one application-wide event filter. The filter
 * sees focus changes, key and mouse presses and geometry events of every object; focusIn decides
 * from the focus reason and the last input device whether the ring is visible, setTarget records
 * the control and repaints controls that draw their own ring, and place computes the ring's
 * rectangle, clips it to the window and to enclosing scroll viewports, and hands it to a
 * RingOverlay child of the control's window, reused while the window stays the same.
 */
#include "ui/controls/FocusRing.h"

#include "ui/style/Theme.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace vantorel {

namespace {

// 2 px of gap and the 1-px ring.
constexpr int Reach = 3;
// Fields and buttons have 6-px corners; the ring follows them at its distance.
constexpr qreal DefaultRadius = 6 + 2.5;

// Controls that show the ring even when focused by a click: line edits, spin boxes, text editors
// and editable combo boxes.
bool takesText(const QWidget* widget)
{
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
        qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget))
        return true;
    const auto* combo = qobject_cast<const QComboBox*>(widget);
    return combo && combo->isEditable();
}

// Only controls reached by Tab get a ring: not the page itself, not the lists of open
// pop-ups, which show their current entry instead; a button in a pop-up (a list's footer)
// does get one.
bool isControl(const QWidget* widget)
{
    // A control must accept Tab focus and must not be a window itself.
    if (!widget || !(widget->focusPolicy() & Qt::TabFocus) || widget->isWindow())
        return false;
    return widget->window()->windowType() != Qt::Popup ||
           !qobject_cast<const QAbstractItemView*>(widget);
}

class RingOverlay final : public QWidget {
public:
    explicit RingOverlay(QWidget* window)
        : QWidget(window)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setObjectName(QStringLiteral("focusRingOverlay"));
    }

    // ring: the ring's outer rectangle in the window; visible: the part that may be drawn.
    void place(const QRect& ring, const QRect& visible, qreal radius)
    {
        // When the control is scrolled or moved fully out of view the intersection is empty and
        // the overlay hides.
        const QRect shown = ring & visible;
        if (shown.isEmpty()) {
            hide();
            return;
        }
        // In overlay coordinates; when clipped, the ring may start at a negative offset, so it is
        // drawn as if whole and only its visible part appears.
        m_ring = ring.translated(-shown.topLeft());
        m_radius = radius;
        setGeometry(shown);
        // Only the band of the ring is the overlay's: everything inside stays the control's.
        const QRegion band =
            QRegion(m_ring) - QRegion(m_ring.adjusted(Reach, Reach, -Reach, -Reach));
        // The band is the 3-px frame between the ring's outer rectangle and the control, cut to
        // the overlay's own rectangle.
        setMask(band & QRegion(rect()));
        // Raised on every placement so siblings shown later in the window don't cover the ring.
        raise();
        show();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(accent(500), 1));
        painter.setBrush(Qt::NoBrush);
        // The half-pixel inset puts the 1-px stroke on the outermost pixel row, inside the band
        // and 2 px clear of the control.
        painter.drawRoundedRect(QRectF(m_ring).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
    }

private:
    QRect m_ring;
    qreal m_radius = DefaultRadius;
};

class FocusRingTracker final : public QObject {
public:
    explicit FocusRingTracker(QObject* parent)
        : QObject(parent)
    {
        setObjectName(QStringLiteral("focusRingTracker"));
    }

    static QPointer<FocusRingTracker>& instance()
    {
        // One tracker for the whole application; the QPointer turns null when the tracker is
        // destroyed with qApp, after which installFocusRing may install a new one.
        static QPointer<FocusRingTracker> tracker;
        return tracker;
    }

    bool shows(const QWidget* widget) const { return widget == m_widget && m_visible; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            // FocusIn sent to any object other than the current focus widget is ignored.
            if (watched == QApplication::focusWidget())
                focusIn(static_cast<QWidget*>(watched), static_cast<QFocusEvent*>(event)->reason());
            break;
        case QEvent::FocusOut:
            // Clears the target only when the tracked control has really lost the focus; the
            // widget that gains it sets the new target through its own FocusIn.
            if (watched == m_widget && QApplication::focusWidget() != m_widget)
                setTarget(nullptr, false);
            break;
        case QEvent::KeyPress:
            // The keyboard is in use: from now on the focus is worth seeing.
            m_keyboard = true;
            // A key press in a control focused by a click reveals the ring at once, for instance a
            // click on a button followed by Space.
            if (m_widget && !m_visible && watched == m_widget)
                setTarget(m_widget, true);
            break;
        case QEvent::MouseButtonPress:
            // Only resets the flag; the ring is hidden again at the next focus change that is not
            // a keyboard one.
            m_keyboard = false;
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ZOrderChange:
        case QEvent::ParentChange:
            // Geometry changes of the control or any ancestor move the control within the window;
            // the overlay's own events are skipped because place itself moves the overlay.
            if (m_widget && watched->isWidgetType() && watched != m_overlay &&
                (watched == m_widget || static_cast<QWidget*>(watched)->isAncestorOf(m_widget)))
                place();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void focusIn(QWidget* widget, Qt::FocusReason reason)
    {
        if (!isControl(widget)) {
            setTarget(nullptr, false);
            return;
        }
        // Text controls start out visible even when the focus came from the mouse.
        bool visible = takesText(widget);
        switch (reason) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
            m_keyboard = true;
            visible = true;
            break;
        case Qt::MouseFocusReason:
            break;
        default:
            // Back to a window, out of a menu, or moved by the program: as before.
            visible = visible || m_keyboard;
            break;
        }
        setTarget(widget, visible);
    }

    void setTarget(QWidget* widget, bool visible)
    {
        QPointer<QWidget> previous = m_widget;
        const bool wasVisible = m_visible;
        m_widget = widget;
        m_visible = widget && visible;
        // The previous control is repainted only if it draws its own ring and its answer from
        // focusRingShown has changed.
        if (previous && previous->property("drawsOwnFocusRing").toBool() &&
            (previous != m_widget || wasVisible != m_visible))
            previous->update();
        if (m_widget && m_widget->property("drawsOwnFocusRing").toBool())
            m_widget->update();
        place();
    }

    void place()
    {
        const bool own = m_widget && m_widget->property("drawsOwnFocusRing").toBool();
        // Controls that draw their own ring, hidden controls and rings not meant to be seen all
        // leave the overlay hidden.
        if (!m_widget || !m_visible || own || !m_widget->isVisible()) {
            if (m_overlay)
                m_overlay->hide();
            return;
        }
        QWidget* window = m_widget->window();
        // The overlay lives in the control's window; when the focus moves to another window the
        // old overlay is deleted and a new one is created there.
        if (!m_overlay || m_overlay->parentWidget() != window) {
            delete m_overlay;
            m_overlay = new RingOverlay(window);
        }
        const QRect control(m_widget->mapTo(window, QPoint(0, 0)), m_widget->size());
        // What a scrolled page shows of the control; the window itself bounds the rest.
        QRect visible = window->rect();
        // Only scroll areas whose viewport contains the control clip the ring; a control in an
        // area's scroll bar or corner is bounded by the window alone.
        for (QWidget* parent = m_widget->parentWidget(); parent && parent != window;
             parent = parent->parentWidget()) {
            auto* area = qobject_cast<QAbstractScrollArea*>(parent);
            if (area && area->viewport()->isAncestorOf(m_widget)) {
                visible &=
                    QRect(area->viewport()->mapTo(window, QPoint(0, 0)), area->viewport()->size());
            }
        }
        // A control may set the dynamic property focusRingRadius; otherwise the ring uses 6 + 2.5
        // = 8.5 px.
        const QVariant radius = m_widget->property("focusRingRadius");
        m_overlay->place(control.adjusted(-Reach, -Reach, Reach, Reach), visible,
                         radius.isValid() ? radius.toReal() : DefaultRadius);
    }

    QPointer<QWidget> m_widget;
    QPointer<RingOverlay> m_overlay;
    bool m_visible = false;
    bool m_keyboard = false;
};

} // namespace

void installFocusRing()
{
    // Without an application nothing is installed, and a second call leaves the existing tracker
    // in place.
    if (!qApp || FocusRingTracker::instance())
        return;
    FocusRingTracker::instance() = new FocusRingTracker(qApp);
    qApp->installEventFilter(FocusRingTracker::instance());
}

bool focusRingShown(const QWidget* widget)
{
    if (const FocusRingTracker* tracker = FocusRingTracker::instance())
        return tracker->shows(widget);
    // With no tracker the ring simply follows the keyboard focus.
    return widget && widget->hasFocus();
}

} // namespace vantorel
