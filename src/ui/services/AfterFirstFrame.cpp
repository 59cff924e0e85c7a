/*
 * Runs a callback once a widget's window has shown its first frame. A watcher object, made a child
 * of the widget, waits for the widget's Show event, then for its window's first Expose, and then
 * queues the work on the event loop. Because the watcher is the widget's child, destroying the
 * widget first also destroys the watcher and the pending work. The watcher deletes itself once the
 * work runs.
 */
#include "ui/services/AfterFirstFrame.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace vantorel {

namespace {

// Waits for the widget to be shown, then for its window's first expose: the window paints
// and hands on its first frame while it handles that event, after the filters.
class FirstFrameWatch final : public QObject {
public:
    FirstFrameWatch(QWidget* widget, std::function<void()> work)
        : QObject(widget)
        , m_widget(widget)
        , m_work(std::move(work))
    {
        // An already visible widget skips the Show wait, though its window may still be unexposed.
        if (widget->isVisible())
            watchWindow();
        else
            widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_widget && event->type() == QEvent::Show) {
            m_widget->removeEventFilter(this);
            watchWindow();
        } else if (watched == m_window && event->type() == QEvent::Expose &&
                   m_window->isExposed()) {
            m_window->removeEventFilter(this);
            m_window = nullptr;
            runQueued();
        }
        // Returning false lets the widget and window handle every event as usual, so the frame
        // still gets painted.
        return false;
    }

private:
    void watchWindow()
    {
        QWindow* window = m_widget->window()->windowHandle();
        // With no native window yet, or one already exposed, there is nothing to wait for, and the
        // work is only queued.
        if (window && !window->isExposed()) {
            m_window = window;
            window->installEventFilter(this);
        } else {
            runQueued();
        }
    }

    void runQueued()
    {
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The work is moved out before the watcher is scheduled for deletion, so it stays
                // valid while it runs and can never run twice.
                const std::function<void()> work = std::move(m_work);
                deleteLater();
                work();
            },
            Qt::QueuedConnection);
    }

    QWidget* m_widget;
    QWindow* m_window = nullptr;
    std::function<void()> m_work;
};

} // namespace

void afterFirstFrame(QWidget* widget, std::function<void()> work)
{
    new FirstFrameWatch(widget, std::move(work));
}

} // namespace vantorel
