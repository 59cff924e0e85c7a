// A stand-in process for the run tests: it calls run() the way main() does and reports
// what it saw. The first argument picks the scenario; the rest is the application's command
// line.
#include "host/Run.h"
#include "host/SingleInstance.h"
#include "ui/services/AfterFirstFrame.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// "keep-open": the window stays until something else ends the process.
bool keepOpen = false;
std::string scenario;

// Minimises the window and waits for a second start to bring it back, then reports how the
// window came back and closes it.
void waitForASecondStart(const QWidgetList& windows)
{
    auto* instance = qApp->findChild<vantorel::SingleInstance*>(QStringLiteral("singleInstance"));
    if (!instance || windows.size() != 1) {
        std::printf("no single instance\n");
        std::fflush(stdout);
        windows.first()->close();
        return;
    }
    QWidget* window = windows.first();
    window->showMinimized();
    QObject::connect(instance, &vantorel::SingleInstance::activationRequested, window, [window] {
        // After the application's own handling of the request.
        QTimer::singleShot(0, window, [window] {
            std::printf("activated minimized=%d visible=%d\n", window->isMinimized() ? 1 : 0,
                        window->isVisible() ? 1 : 0);
            std::fflush(stdout);
            window->close();
        });
    });
    std::printf("waiting\n");
    std::fflush(stdout);
}

// Whether a library whose path holds the given text is loaded into this process.
bool loaded(const char* path)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(path);
}

bool chartsLoaded()
{
    return loaded("libQt6Charts");
}

// Whether the plan database's file exists yet; the data folder starts empty.
bool plansFileExists()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QFileInfo::exists(folder + QStringLiteral("/vantorel-plans.sqlite3"));
}

// Reports what was loaded or opened when the window was shown and by its first frame, then
// waits for the first chart and the plan database, reports again and closes the window.
void reportFirstFrame(QWidget* window)
{
    std::printf("charts-when-shown=%d\n", chartsLoaded() ? 1 : 0);
    std::printf("plans-file-when-shown=%d\n", plansFileExists() ? 1 : 0);
    std::fflush(stdout);
    vantorel::afterFirstFrame(window, [window] {
        std::printf("icon-plugins-at-first-frame=%d\n", loaded("/plugins/iconengines/") ? 1 : 0);
        std::fflush(stdout);
        auto* poll = new QTimer(window);
        QObject::connect(poll, &QTimer::timeout, window, [window] {
            const QList<QWidget*> children = window->findChildren<QWidget*>();
            const bool chart = std::any_of(children.cbegin(), children.cend(), [](QWidget* child) {
                return QLatin1String(child->metaObject()->className()) ==
                       QLatin1String("vantorel::BaseLineChart");
            });
            if (!chart || !plansFileExists())
                return;
            std::printf("charts-with-a-chart=%d\n", chartsLoaded() ? 1 : 0);
            std::printf("plans-file-later=1\n");
            std::fflush(stdout);
            window->close();
        });
        poll->start(10);
    });
}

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
        std::printf("rtl=%d\n", QGuiApplication::layoutDirection() == Qt::RightToLeft ? 1 : 0);
        for (QWidget* window : windows) {
            if (auto* notice = window->findChild<QLabel*>(QStringLiteral("settingsNoticeLabel")))
                std::printf("notice=%s\n", qPrintable(notice->text()));
        }
        std::fflush(stdout);
        if (scenario == "wait-for-second-start")
            return waitForASecondStart(windows);
        if (scenario == "first-frame" && windows.size() == 1)
            return reportFirstFrame(windows.first());
        for (QWidget* window : windows)
            window->close();
    });
}
Q_COREAPP_STARTUP_FUNCTION(closeTheWindowOnceShown)

} // namespace

int main(int argc, char** argv)
{
    scenario = argc > 1 ? argv[1] : "";
    keepOpen = scenario == "keep-open";
    // The program name and what follows the scenario.
    std::vector<char*> arguments{argv[0]};
    for (int i = 2; i < argc; ++i)
        arguments.push_back(argv[i]);
    arguments.push_back(nullptr);
    int count = static_cast<int>(arguments.size()) - 1;
    char** line = arguments.data();
    if (scenario == "failing-context") {
        return vantorel::run(count, line, []() -> vantorel::StartupContext {
            throw std::runtime_error("no settings");
        });
    }
    if (scenario == "startup-thread") {
        QThread* mainThread = QThread::currentThread();
        return vantorel::run(count, line, [mainThread] {
            std::printf("stack=%u main=%d\n", QThread::currentThread()->stackSize(),
                        QThread::currentThread() == mainThread ? 1 : 0);
            std::fflush(stdout);
            return vantorel::assembleStartupContext();
        });
    }
    return vantorel::run(count, line);
}
