#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;

struct Outcome {
    int status;
    QString out;
    QString err;
};

Outcome runProbe(const QString& scenario, const QString& platform = QStringLiteral("offscreen"))
{
    // The probe runs the real application: keep its settings and data out of the user's.
    QTemporaryDir home;
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    probe.setProcessEnvironment(environment);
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

} // namespace
