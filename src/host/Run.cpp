#include "host/Run.h"

#include "host/CommandLine.h"
#include "host/MainWindow.h"
#include "host/NativeOpenFileDialog.h"
#include "host/NativeSaveFileDialog.h"
#include "host/SettingsPreferenceStore.h"
#include "host/SingleInstance.h"
#include "host/SystemClock.h"
#include "host/SystemUuidSource.h"
#include "localisation/LocaleStore.h"
#include "localisation/Preload.h"
#include "ui/services/AfterFirstFrame.h"
#include "ui/services/AppContext.h"
#include "ui/services/QtTranslations.h"
#include "ui/shell/ApplicationSetup.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QThread>

#if defined(VANTOREL_HAS_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace vantorel {

namespace {

void fail(const std::string& message)
{
    std::fputs(message.c_str(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

QtMessageHandler previousHandler = nullptr;

// While the event loop runs, the process ends only by returning from it. The window
// system's plugin ends it with exit() when its connection breaks (the X server went away),
// after a warning that says why.
std::atomic<bool> eventLoopRunning = false;
std::string lastShellWarning;

// Qt reports a shell that cannot start (no display, no platform plugin) as a fatal
// message and then aborts; turn that into our own message and exit status instead.
void fatalShellHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        if (type == QtWarningMsg || type == QtCriticalMsg)
            lastShellWarning = text.toStdString();
        if (previousHandler)
            previousHandler(type, context, text);
        return;
    }
    fail("error while running the application: " + text.toStdString());
    std::_Exit(FatalExitStatus);
}

void exitWhileRunning()
{
    if (!eventLoopRunning)
        return;
    fail("error while running the application: " +
         (lastShellWarning.empty() ? std::string("the window system ended the application")
                                   : lastShellWarning));
    std::_Exit(FatalExitStatus);
}

struct AssemblyOutcome {
    std::optional<StartupContext> context;
    std::string error;
};

CommandLineRequest requestOf(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return parseCommandLine(arguments);
}

// Answers --help, --version or a refusal without a window. The texts follow the stored UI
// language.
int answerCommandLine(const CommandLineRequest& request, const char* programPath,
                      const StartupContext& context)
{
    const QString program = QFileInfo(QString::fromLocal8Bit(programPath)).fileName();
    const auto locale = [] { return initialLocale(SettingsPreferenceStore()); };
    switch (request.action) {
    case CommandLineRequest::Action::Help:
        std::fputs(helpText(locale(), program).toLocal8Bit().constData(), stdout);
        break;
    case CommandLineRequest::Action::Version:
        std::fputs(versionText(context.productName, context.version).toLocal8Bit().constData(),
                   stdout);
        break;
    default:
        std::fputs(refusalText(locale(), program, request).toLocal8Bit().constData(), stderr);
        return UsageExitStatus;
    }
    std::fflush(stdout);
    return 0;
}

// Qt's font database reads the system's font configuration when first asked, which takes
// milliseconds; read on a thread of its own, it is ready by then.
std::jthread readFontConfiguration()
{
#if defined(VANTOREL_HAS_FONTCONFIG)
    return std::jthread([] { FcInit(); });
#else
    return {};
#endif
}

} // namespace

int run(int& argc, char** argv)
{
    return run(argc, argv, assembleStartupContext);
}

int run(int& argc, char** argv, const ContextAssembler& assemble)
{
    AssemblyOutcome outcome;
    std::unique_ptr<QThread> startup(QThread::create([&assemble, &outcome] {
        try {
            outcome.context = assemble();
        } catch (const std::exception& error) {
            outcome.error = error.what();
        } catch (...) {
            outcome.error = "unknown error";
        }
    }));
    startup->setStackSize(static_cast<uint>(StartupStackSize));
    startup->start();
    // A thread that never started is neither running nor finished.
    if (!startup->isRunning() && !startup->isFinished()) {
        fail("unable to create thread with 8MiB stack");
        return FatalExitStatus;
    }
    const auto assembled = [&startup, &outcome] {
        startup->wait();
        startup.reset();
        if (!outcome.context)
            fail("the generated application context failed during creation: " + outcome.error);
        return outcome.context.has_value();
    };

    // Before the window system is reached: the answers need no display, and never raise a
    // running window.
    const CommandLineRequest request = requestOf(argc, argv);
    if (request.action != CommandLineRequest::Action::Run)
        return assembled() ? answerCommandLine(request, argc > 0 ? argv[0] : "", *outcome.context)
                           : FatalExitStatus;

    // Reaching the window system keeps this thread busy, mostly waiting for it: the context
    // is assembled, the system's font configuration read, and the catalog and the
    // formatters the first views need made ready, on other cores meanwhile.
    std::jthread fontConfiguration = readFontConfiguration();
    const std::jthread preload(preloadLocalisation);
    previousHandler = qInstallMessageHandler(fatalShellHandler);
    QApplication app(argc, argv);
    // The first text measured waits for the system's font list, which takes milliseconds
    // to read; the font database may be filled from any thread, and the window is built
    // meanwhile. Qt reads the configuration only if it has not been read yet.
    const std::jthread fonts([&fontConfiguration] {
        if (fontConfiguration.joinable())
            fontConfiguration.join();
        static_cast<void>(QFontDatabase::families());
    });
    if (!assembled()) {
        qInstallMessageHandler(previousHandler);
        return FatalExitStatus;
    }
    QApplication::setApplicationName(outcome.context->productName);
    QApplication::setOrganizationName(outcome.context->productName);
    QApplication::setApplicationVersion(outcome.context->version);
    // Lets Wayland compositors match the window with its desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vantorel.Vantorel"));

    // The data folder depends on the application's name, set above. A second start on the
    // same plans brings the running window to the front instead of opening its own. The lock
    // is taken, or the running start reached, while the window is built, as that waits on
    // the disk. The plan database opens only once this start is known to keep running, and
    // after the first frame, which shows no plan: reading and checking the file would take
    // a core from the window meanwhile.
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    auto* instance = new SingleInstance(dataFolder, &app);
    std::promise<bool> mayOpenPlans;
    std::future<SingleInstance::Claim> claimed =
        std::async(std::launch::async, [instance] { return instance->claim(); });

    setUpApplication(app);

    // The UI language is chosen before the first view exists; the state objects follow
    // on first use, the plan database with the plans state.
    SettingsPreferenceStore preferences;
    LocaleStore locale(preferences);
    const QtTranslations qtTexts(locale);
    const SystemClock clock;
    const SystemUuidSource uuids;
    NativeSaveFileDialog saveDialog;
    NativeOpenFileDialog openDialog;
    AppContext context(preferences, locale,
                       {clock, uuids, dataFolder, mayOpenPlans.get_future().share()});
    context.setSaveFileDialog(saveDialog);
    context.setOpenFileDialog(openDialog);
    // Whatever ends this start before its first frame leaves the file shut, and the
    // database's thread, which waits for the answer, free to end.
    bool plansAnswered = false;
    const auto answerPlans = [&mayOpenPlans, &plansAnswered](bool mayOpen) {
        if (!std::exchange(plansAnswered, true))
            mayOpenPlans.set_value(mayOpen);
    };
    const auto keepPlansShut = qScopeGuard([&answerPlans] { answerPlans(false); });
    MainWindow window(*outcome.context, context);
    switch (claimed.get()) {
    case SingleInstance::Claim::HandedOver:
        qInstallMessageHandler(previousHandler);
        return 0;
    case SingleInstance::Claim::Held:
        instance->listen();
        break;
    case SingleInstance::Claim::Unguarded:
        fail("running without the single-instance guard: " + instance->problem().toStdString());
        break;
    }
    afterFirstFrame(&window, [&answerPlans] { answerPlans(true); });
    if (!preferences.refusedFile().isEmpty())
        window.addNotice(
            QStringLiteral("settingsNoticeLabel"), "host.settingsNotAFile",
            {{"file", QDir::toNativeSeparators(preferences.refusedFile()).toStdString()}});
    QObject::connect(instance, &SingleInstance::activationRequested, &window,
                     [&window] { bringToFront(window); });
    window.show();
    static const bool exitHookInstalled = std::atexit(exitWhileRunning) == 0;
    Q_UNUSED(exitHookInstalled);
    eventLoopRunning = true;
    const int status = QApplication::exec();
    eventLoopRunning = false;
    qInstallMessageHandler(previousHandler);
    return status;
}

} // namespace vantorel
