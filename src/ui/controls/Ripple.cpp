/*
 * An application-wide event filter sees every mouse press and paint event. A left press on an
 * enabled push or tool button starts a 450 ms animation for that button. While that animation
 * runs, the button's own paint event is delivered first and a fading circle is drawn over it. One
 * tracker, a child of the application, is held in a guarded static pointer, which is how a second
 * install call finds it and returns. Each ripple entry holds the button, the press point and the
 * animation. Value changes repaint the button, and the end of the animation removes the entry.
 */
#include "ui/controls/Ripple.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVariantAnimation>

#include <cmath>
#include <vector>

namespace vantorel {

namespace {

constexpr int DurationMs = 450;
constexpr qreal Opacity = 0.3;
// The buttons' corners, which the ripple keeps inside.
constexpr qreal CornerRadius = 6;

class RippleTracker final : public QObject {
public:
    explicit RippleTracker(QObject* parent)
        : QObject(parent)
    {}

    // Guarded, so it reads null once the tracker is destroyed with the application, and a later
    // install can build a new one.
    static QPointer<RippleTracker>& instance()
    {
        static QPointer<RippleTracker> tracker;
        return tracker;
    }

    int running() const { return static_cast<int>(m_ripples.size()); }

    // Presses always return false, so the button still gets its click; only a paint event the
    // ripple has handled is consumed.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* button = qobject_cast<QAbstractButton*>(watched);
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (button && button->isEnabled() && mouse->button() == Qt::LeftButton &&
                (qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button)))
                start(button, mouse->position());
        } else if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            // Windows receive paint events too; only widgets carry ripples.
            auto* widget = static_cast<QWidget*>(watched);
            if (const Ripple* ripple = find(widget)) {
                // The button paints itself first; the ripple lies over it.
                static_cast<QObject*>(widget)->event(event);
                paint(*ripple);
                return true;
            }
        }
        return false;
    }

private:
    // A guarded button pointer reads null when the button is destroyed mid-ripple; finish sweeps
    // such entries away.
    struct Ripple {
        QPointer<QAbstractButton> button;
        QPointF centre;
        QVariantAnimation* animation;
    };

    const Ripple* find(const QWidget* widget) const
    {
        for (const Ripple& ripple : m_ripples) {
            if (ripple.button == widget)
                return &ripple;
        }
        return nullptr;
    }

    void start(QAbstractButton* button, const QPointF& centre)
    {
        // A new press replaces a ripple still running on the same button.
        finish(button);
        // Parented to the tracker, so an animation never outlives it; finish releases it earlier.
        auto* animation = new QVariantAnimation(this);
        animation->setStartValue(0.0);
        animation->setEndValue(1.0);
        animation->setDuration(DurationMs);
        animation->setEasingCurve(QEasingCurve::OutQuad);
        QPointer<QAbstractButton> guarded(button);
        connect(animation, &QVariantAnimation::valueChanged, this, [guarded] {
            if (guarded)
                guarded->update();
        });
        // Once the entry is gone, this last repaint draws the plain button without the circle.
        connect(animation, &QVariantAnimation::finished, this, [this, guarded] {
            finish(guarded.data());
            if (guarded)
                guarded->update();
        });
        m_ripples.push_back({button, centre, animation});
        animation->start();
    }

    // Also drops entries whose button has been destroyed. deleteLater is used because this can run
    // from inside the animation's own finished signal.
    void finish(const QAbstractButton* button)
    {
        for (auto it = m_ripples.begin(); it != m_ripples.end();) {
            if (it->button == button || !it->button) {
                it->animation->deleteLater();
                it = m_ripples.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Only reached through find, so the button is alive here. Example: press at (10, 5) on a
    // 100×30 button gives reach hypot(90, 25) ≈ 93.4; at progress 0.5 the radius is ≈ 46.7 and the
    // alpha is 0.3 × 0.5 = 0.15.
    static void paint(const Ripple& ripple)
    {
        QAbstractButton* button = ripple.button;
        const qreal progress = ripple.animation->currentValue().toReal();
        const QRectF area = button->rect();
        // Grows to reach the farthest corner.
        const qreal reach =
            std::hypot(std::max(ripple.centre.x(), area.width() - ripple.centre.x()),
                       std::max(ripple.centre.y(), area.height() - ripple.centre.y()));
        QColor colour = button->palette().color(button->foregroundRole());
        colour.setAlphaF(static_cast<float>(Opacity * (1 - progress)));
        QPainter painter(button);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(area, CornerRadius, CornerRadius);
        painter.setClipPath(clip);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        const qreal radius = reach * progress;
        painter.drawEllipse(ripple.centre, radius, radius);
    }

    std::vector<Ripple> m_ripples;
};

} // namespace

void installButtonRipple()
{
    // Before a QApplication exists, nothing is installed.
    if (!qApp || RippleTracker::instance())
        return;
    RippleTracker::instance() = new RippleTracker(qApp);
    qApp->installEventFilter(RippleTracker::instance());
}

int runningRipples()
{
    // Counts entries still held, which can include one whose button has died until the next
    // finish.
    const RippleTracker* tracker = RippleTracker::instance();
    return tracker ? tracker->running() : 0;
}

} // namespace vantorel
