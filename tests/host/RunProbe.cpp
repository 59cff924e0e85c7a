// A stand-in process for the run tests: it calls run() the way main() does and reports
// what it saw. The first argument picks the scenario.
#include "host/Run.h"

#include <QApplication>
#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

// "keep-open": the window stays until something else ends the process.
bool keepOpen = false;

void closeTheWindowOnceShown()
{
    QTimer::singleShot(0, [] {
        if (keepOpen) {
            std::printf("shown\n");
            std::fflush(stdout);
            return;
        }
        QWidgetList windows;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible())
                windows.append(widget);
        }
        std::printf("windows=%lld\n", static_cast<long long>(windows.size()));
        for (QWidget* window : windows) {
            std::printf("name=%s title=%s size=%dx%d visible=%d\n",
                        qPrintable(window->objectName()), qPrintable(window->windowTitle()),
                        window->width(), window->height(), window->isVisible() ? 1 : 0);
        }
        std::fflush(stdout);
        for (QWidget* window : windows)
            window->close();
    });
}
Q_COREAPP_STARTUP_FUNCTION(closeTheWindowOnceShown)

} // namespace

int main(int argc, char** argv)
{
    const std::string scenario = argc > 1 ? argv[1] : "";
    keepOpen = scenario == "keep-open";
    if (scenario == "failing-context") {
        return vantorel::run(
            []() -> vantorel::StartupContext { throw std::runtime_error("no settings"); });
    }
    if (scenario == "startup-thread") {
        QThread* mainThread = QThread::currentThread();
        return vantorel::run([mainThread] {
            std::printf("stack=%u main=%d\n", QThread::currentThread()->stackSize(),
                        QThread::currentThread() == mainThread ? 1 : 0);
            std::fflush(stdout);
            return vantorel::assembleStartupContext();
        });
    }
    return vantorel::run();
}
