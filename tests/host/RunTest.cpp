#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <sys/stat.h>

namespace {

using testing::HasSubstr;

struct Outcome {
    int status;
    QString out;
    QString err;
};

// The probe runs the real application: keep its settings, data and instance lock out of
// the user's.
QProcessEnvironment environmentIn(const QTemporaryDir& home, const QString& platform)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    return environment;
}

Outcome runProbe(const QString& scenario, const QString& platform = QStringLiteral("offscreen"),
                 const QTemporaryDir& home = QTemporaryDir(), const QStringList& arguments = {},
                 const QProcessEnvironment& extra = {})
{
    QProcess probe;
    QProcessEnvironment environment = environmentIn(home, platform);
    for (const QString& name : extra.keys())
        environment.insert(name, extra.value(name));
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(RUN_PROBE_PATH), QStringList{scenario} + arguments);
    EXPECT_TRUE(probe.waitForFinished(60000));
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
    return {probe.exitCode(), QString::fromLocal8Bit(probe.readAllStandardOutput()),
            QString::fromLocal8Bit(probe.readAllStandardError())};
}

TEST(Run, OpensOneWindowAndExitsWithZeroWhenItCloses)
{
    const Outcome outcome = runProbe(QStringLiteral("normal"));
    EXPECT_EQ(outcome.status, 0) << outcome.err.toStdString();
    EXPECT_THAT(outcome.out.toStdString(), HasSubstr("windows=1\n"));
    EXPECT_THAT(outcome.out.toStdString(),
                HasSubstr("name=main title=Vantorel size=800x600 visible=1"));
}

// Nothing the first frame does not show: Qt Charts waits for the first chart, the plan
// database for the frame.
TEST(Run, NeitherQtChartsNorAnIconPluginNorThePlanDatabaseIsLoadedBeforeTheFirstFrame)
{
    if (!QFileInfo::exists(QStringLiteral("/proc/self/maps")))
        GTEST_SKIP() << "no /proc/self/maps to read the loaded libraries from";
    const Outcome outcome = runProbe(QStringLiteral("first-frame"));
    EXPECT_EQ(outcome.status, 0) << outcome.err.toStdString();
    EXPECT_THAT(outcome.out.toStdString(), HasSubstr("charts-when-shown=0\n"));
    EXPECT_THAT(outcome.out.toStdString(), HasSubstr("icon-plugins-at-first-frame=0\n"));
    EXPECT_THAT(outcome.out.toStdString(), HasSubstr("plans-file-when-shown=0\n"));
    EXPECT_THAT(outcome.out.toStdString(), HasSubstr("plans-file-later=1\n"));
    EXPECT_THAT(outcome.out.toStdString(), HasSubstr("charts-with-a-chart=1\n"));
    EXPECT_THAT(outcome.err.toStdString(), testing::Not(HasSubstr("charts drawn without")));
}

TEST(Run, AssemblesTheContextOnAStartupThreadWithAnEightMebibyteStack)
{
    const Outcome outcome = runProbe(QStringLiteral("startup-thread"));
    EXPECT_EQ(outcome.status, 0);
    EXPECT_THAT(outcome.out.toStdString(), HasSubstr("stack=8388608 main=0"));
}

TEST(Run, AFailingContextEndsWithStatus101)
{
    const Outcome outcome = runProbe(QStringLiteral("failing-context"));
    EXPECT_EQ(outcome.status, 101);
    EXPECT_THAT(outcome.err.toStdString(),
                HasSubstr("the generated application context failed during creation: no settings"));
    EXPECT_THAT(outcome.out.toStdString(), testing::Not(HasSubstr("windows=")));
}

TEST(Run, AShellThatCannotStartEndsWithStatus101)
{
    const Outcome outcome = runProbe(QStringLiteral("normal"), QStringLiteral("no-such-platform"));
    EXPECT_EQ(outcome.status, 101);
    EXPECT_THAT(outcome.err.toStdString(), HasSubstr("error while running the application: "));
}

// An X server of its own, which the test ends while the application runs on it.
TEST(Run, LosingTheDisplayWhileRunningEndsWithStatus101)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps.sh installs it)";
    QProcess server;
    server.start(xvfb,
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                  QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                  QStringLiteral("tcp")});
    ASSERT_TRUE(server.waitForStarted());
    while (!server.canReadLine())
        ASSERT_TRUE(server.waitForReadyRead(30000)) << "Xvfb gave no display";
    const QString display = QString::fromLatin1(server.readLine()).trimmed();

    QTemporaryDir home;
    QProcessEnvironment environment = environmentIn(home, QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), u':' + display);
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(RUN_PROBE_PATH), {QStringLiteral("keep-open")});
    while (!probe.readAllStandardOutput().contains("shown")) {
        ASSERT_TRUE(probe.waitForReadyRead(60000)) << probe.readAllStandardError().toStdString();
    }

    server.kill();
    server.waitForFinished();
    ASSERT_TRUE(probe.waitForFinished(60000));
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(probe.exitCode(), 101);
    EXPECT_THAT(probe.readAllStandardError().toStdString(),
                HasSubstr("error while running the application: "));
}

// Starts a probe that shows its window minimised and waits for a second start; seen
// collects its output.
void startFirst(QProcess& first, const QProcessEnvironment& environment, QByteArray& seen)
{
    first.setProcessEnvironment(environment);
    first.start(QStringLiteral(RUN_PROBE_PATH), {QStringLiteral("wait-for-second-start")});
    const QDeadlineTimer deadline(60000);
    while (!seen.contains("waiting\n") && first.state() != QProcess::NotRunning &&
           !deadline.hasExpired()) {
        first.waitForReadyRead(200);
        seen += first.readAllStandardOutput();
    }
    ASSERT_THAT(seen.toStdString(), HasSubstr("waiting\n"));
}

// One window per user and set of plans: a second start hands over to the running one.
TEST(Run, ASecondStartBringsTheRunningWindowToTheFrontAndEnds)
{
    QTemporaryDir home;
    QProcess first;
    QByteArray seen;
    ASSERT_NO_FATAL_FAILURE(
        startFirst(first, environmentIn(home, QStringLiteral("offscreen")), seen));

    // Someone else's plans open a window of their own beside it.
    const Outcome elsewhere = runProbe(QStringLiteral("normal"));
    EXPECT_EQ(elsewhere.status, 0);
    EXPECT_THAT(elsewhere.out.toStdString(), HasSubstr("windows=1\n"));

    const Outcome second = runProbe(QStringLiteral("normal"), QStringLiteral("offscreen"), home);
    EXPECT_EQ(second.status, 0) << second.err.toStdString();
    EXPECT_THAT(second.out.toStdString(), testing::Not(HasSubstr("windows=")));

    ASSERT_TRUE(first.waitForFinished(60000));
    seen += first.readAllStandardOutput();
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_THAT(seen.toStdString(), HasSubstr("activated minimized=0 visible=1\n"));

    // With the first gone, the next start opens its own window again.
    const Outcome after = runProbe(QStringLiteral("normal"), QStringLiteral("offscreen"), home);
    EXPECT_THAT(after.out.toStdString(), HasSubstr("windows=1\n"));
}

// The instance is the data folder's: another temp folder is still the same plans, and the
// running application leaves nothing in the shared temp folder that another user could
// take the place of.
TEST(Run, TheInstanceBelongsToTheDataFolderNotToTheTempFolder)
{
    QTemporaryDir home;
    QTemporaryDir temp;
    QProcess first;
    QProcessEnvironment environment = environmentIn(home, QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("TMPDIR"), temp.path());
    QByteArray seen;
    ASSERT_NO_FATAL_FAILURE(startFirst(first, environment, seen));
    EXPECT_EQ(QDir(temp.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList());
    EXPECT_TRUE(
        QFileInfo::exists(home.filePath(QStringLiteral("data/Vantorel/Vantorel/vantorel.lock"))));

    QTemporaryDir otherTemp;
    QProcessEnvironment other;
    other.insert(QStringLiteral("TMPDIR"), otherTemp.path());
    const Outcome second =
        runProbe(QStringLiteral("normal"), QStringLiteral("offscreen"), home, {}, other);
    EXPECT_EQ(second.status, 0) << second.err.toStdString();
    EXPECT_THAT(second.out.toStdString(), testing::Not(HasSubstr("windows=")));
    ASSERT_TRUE(first.waitForFinished(60000));
    seen += first.readAllStandardOutput();
    EXPECT_THAT(seen.toStdString(), HasSubstr("activated minimized=0 visible=1\n"));
}

// --help and --version are answered without a window and without the window system (the
// platform named here does not exist); anything else is refused with status 2.
TEST(Run, TheCommandLineIsAnsweredBeforeAnyWindow)
{
    struct Case {
        QStringList arguments;
        int status;
        std::string out;
        std::string err;
    };
    const Case cases[] = {
        {{QStringLiteral("--help")}, 0, "--version", ""},
        {{QStringLiteral("-h")}, 0, "--help", ""},
        {{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--help")},
         0,
         "Usage: host_run_probe [options]",
         ""},
        {{QStringLiteral("--version")}, 0, "Vantorel 0.1.0\n", ""},
        {{QStringLiteral("-v")}, 0, "Vantorel 0.1.0\n", ""},
        {{QStringLiteral("--frobnicate")}, 2, "", "unknown option --frobnicate\n"},
        {{QStringLiteral("-x"), QStringLiteral("--help")}, 2, "", "unknown option -x\n"},
        {{QStringLiteral("plans.sqlite3")}, 2, "", "unexpected argument plans.sqlite3\n"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.arguments.join(u' ').toStdString());
        const Outcome outcome =
            runProbe(QStringLiteral("normal"), QStringLiteral("no-such-platform"), QTemporaryDir(),
                     test.arguments);
        EXPECT_EQ(outcome.status, test.status) << outcome.err.toStdString();
        EXPECT_THAT(outcome.out.toStdString(), HasSubstr(test.out));
        EXPECT_THAT(outcome.err.toStdString(), HasSubstr(test.err));
        EXPECT_THAT(outcome.out.toStdString(), testing::Not(HasSubstr("windows=")));
        if (test.status == 2) {
            EXPECT_THAT(outcome.err.toStdString(), HasSubstr("--help"));
        }
    }
}

// Qt's own options reach Qt: the platform named on the command line wins over the broken
// one in the environment, and -reverse lays the window out right to left.
TEST(Run, QtsStandardOptionsReachQt)
{
    const Outcome outcome =
        runProbe(QStringLiteral("normal"), QStringLiteral("no-such-platform"), QTemporaryDir(),
                 {QStringLiteral("-platform"), QStringLiteral("offscreen"),
                  QStringLiteral("-reverse"), QStringLiteral("-style"), QStringLiteral("Fusion"),
                  QStringLiteral("--qwindowtitle"), QStringLiteral("Other")});
    EXPECT_EQ(outcome.status, 0) << outcome.err.toStdString();
    EXPECT_THAT(outcome.out.toStdString(), HasSubstr("windows=1\n"));
    EXPECT_THAT(outcome.out.toStdString(), HasSubstr("rtl=1\n"));
}

// Asking for help while the application runs leaves its window alone.
TEST(Run, HelpNeverRaisesTheRunningWindow)
{
    QTemporaryDir home;
    QProcess first;
    QByteArray seen;
    ASSERT_NO_FATAL_FAILURE(
        startFirst(first, environmentIn(home, QStringLiteral("offscreen")), seen));

    const Outcome help = runProbe(QStringLiteral("normal"), QStringLiteral("offscreen"), home,
                                  {QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0);
    // Had the help raised the window, the first would have closed and this start would open
    // its own window instead of handing over.
    const Outcome second = runProbe(QStringLiteral("normal"), QStringLiteral("offscreen"), home);
    EXPECT_THAT(second.out.toStdString(), testing::Not(HasSubstr("windows=")));
    ASSERT_TRUE(first.waitForFinished(60000));
    seen += first.readAllStandardOutput();
    EXPECT_EQ(seen.count("activated"), 1);
}

// A settings file that is a named pipe would block the start for good. It is left alone:
// the window opens with the defaults, says so, and nothing is written into the pipe.
TEST(Run, ASettingsFileThatIsNotARegularFileIsLeftAlone)
{
    for (const QString& name : {QStringLiteral("config/Vantorel/Vantorel.conf"),
                                QStringLiteral("config/Vantorel.conf")}) {
        SCOPED_TRACE(name.toStdString());
        QTemporaryDir home;
        const QString pipe = home.filePath(name);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(pipe).absolutePath()));
        ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const Outcome outcome =
            runProbe(QStringLiteral("normal"), QStringLiteral("offscreen"), home);
        EXPECT_EQ(outcome.status, 0) << outcome.err.toStdString();
        EXPECT_THAT(outcome.out.toStdString(), HasSubstr("windows=1\n"));
        EXPECT_THAT(outcome.out.toStdString(),
                    HasSubstr("notice=Settings could not be read: " + pipe.toStdString() +
                              " is not a regular file."));
        struct stat info {};
        ASSERT_EQ(::lstat(QFile::encodeName(pipe).constData(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode));
    }
}

} // namespace
