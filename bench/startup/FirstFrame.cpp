#include "FirstFrame.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <sys/resource.h>

namespace {

// How long after the first frame the memory is taken: the rest of the page and the plans
// come in that time.
constexpr int SettleMs = 500;

class FirstFrame : public QObject {
public:
    explicit FirstFrame(const char* windowName)
        : m_windowName(QString::fromLatin1(windowName))
    {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_done || m_delivering || event->type() != QEvent::Expose || !isTarget(watched))
            return false;
        auto* window = static_cast<QWindow*>(watched);
        // Qt paints and flushes the frame while it handles the expose event: hand it on
        // here, through every other filter, and take the time once it returns.
        m_delivering = true;
        QCoreApplication::sendEvent(watched, event);
        m_delivering = false;
        if (!window->isExposed())
            return true;
        m_done = true;
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::printf("first-frame-ns %lld\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
        std::fflush(stdout);
        QTimer::singleShot(SettleMs, [] {
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            std::printf("peak-rss-kib %ld\n", usage.ru_maxrss);
            std::fflush(stdout);
            for (QWidget* top : QApplication::topLevelWidgets())
                top->close();
        });
        return true;
    }

private:
    bool isTarget(QObject* watched) const
    {
        if (!watched->isWindowType())
            return false;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->windowHandle() == watched && top->objectName() == m_windowName)
                return true;
        }
        return false;
    }

    QString m_windowName;
    bool m_delivering = false;
    bool m_done = false;
};

const char* g_windowName = nullptr;

void install()
{
    qApp->installEventFilter(new FirstFrame(g_windowName));
}

} // namespace

void reportFirstFrameOf(const char* windowName)
{
    g_windowName = windowName;
    qAddPreRoutine(install);
}
