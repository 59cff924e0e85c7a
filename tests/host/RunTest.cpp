#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gmock/gmock.h>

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
                 const QTemporaryDir& home = QTemporaryDir())
{
    QProcess probe;
    probe.setProcessEnvironment(environmentIn(home, platform));
    probe.start(QStringLiteral(RUN_PROBE_PATH), {scenario});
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

// One window per user and set of plans: a second start hands over to the running one.
TEST(Run, ASecondStartBringsTheRunningWindowToTheFrontAndEnds)
{
    QTemporaryDir home;
    QProcess first;
    first.setProcessEnvironment(environmentIn(home, QStringLiteral("offscreen")));
    first.start(QStringLiteral(RUN_PROBE_PATH), {QStringLiteral("wait-for-second-start")});
    QByteArray seen;
    const QDeadlineTimer deadline(60000);
    while (!seen.contains("waiting\n") && first.state() != QProcess::NotRunning &&
           !deadline.hasExpired()) {
        first.waitForReadyRead(200);
        seen += first.readAllStandardOutput();
    }
    ASSERT_THAT(seen.toStdString(), HasSubstr("waiting\n"));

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

} // namespace
