#include "FirstFrame.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <sys/resource.h>

namespace {

class FirstPaint : public QObject {
public:
    explicit FirstPaint(const char* windowName)
        : m_windowName(QString::fromLatin1(windowName))
    {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window()->objectName() == m_windowName) {
            m_seen = true;
            // The rest of the paint pass and the flush to the screen run before this timer.
            QTimer::singleShot(0, [] {
                const auto now = std::chrono::system_clock::now().time_since_epoch();
                rusage usage{};
                getrusage(RUSAGE_SELF, &usage);
                std::printf("first-frame-ns %lld\npeak-rss-kib %ld\n",
                            static_cast<long long>(
                                std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
                            usage.ru_maxrss);
                std::fflush(stdout);
                for (QWidget* window : QApplication::topLevelWidgets())
                    window->close();
            });
        }
        return false;
    }

private:
    QString m_windowName;
    bool m_seen = false;
};

const char* g_windowName = nullptr;

void install()
{
    qApp->installEventFilter(new FirstPaint(g_windowName));
}

} // namespace

void reportFirstFrameOf(const char* windowName)
{
    g_windowName = windowName;
    qAddPreRoutine(install);
}
