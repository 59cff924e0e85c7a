#include "host/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>

#include <sys/stat.h>
#include <unistd.h>

namespace vantorel::test {
namespace {

using namespace Qt::StringLiterals;
using testing::StartsWith;

constexpr uid_t Nobody = 65534;

struct Owner {
    uid_t uid;
    mode_t mode;
    bool socket;
};

Owner ownerOf(const QString& path)
{
    struct stat info {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return {info.st_uid, info.st_mode & 07777, S_ISSOCK(info.st_mode)};
}

// Hands what the test made to another user; only root may.
void giveAway(const QString& path)
{
    ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), Nobody, Nobody), 0)
        << path.toStdString();
}

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        ASSERT_TRUE(QDir(m_home.path()).mkdir(u"runtime"_s));
        ASSERT_TRUE(QFile::setPermissions(runtimeFolder(),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    QString dataFolder() const { return m_home.filePath(u"data/Vantorel/Vantorel"_s); }
    QString runtimeFolder() const { return m_home.filePath(u"runtime"_s); }

    // Lets a hand-over that did reach the first start arrive there.
    static void deliver()
    {
        for (int turn = 0; turn < 20; ++turn)
            QCoreApplication::processEvents();
    }

    QTemporaryDir m_home;
};

// Nothing in the shared temp folder: the lock guards the data folder from inside it, the
// socket is in the user's own runtime folder, and both belong to the user alone.
TEST_F(SingleInstanceTest, TheFirstStartLocksItsDataFolderAndListensInTheRuntimeFolder)
{
    SingleInstance first(dataFolder(), runtimeFolder());
    EXPECT_FALSE(first.handOver());
    EXPECT_EQ(first.problem(), QString());
    EXPECT_EQ(first.lockPath(), QDir(dataFolder()).filePath(u"vantorel.lock"_s));
    EXPECT_TRUE(QFileInfo(first.lockPath()).isFile());
    EXPECT_THAT(first.socketPath().toStdString(), StartsWith(runtimeFolder().toStdString() + '/'));
    EXPECT_TRUE(ownerOf(first.socketPath()).socket);
    EXPECT_EQ(ownerOf(first.socketPath()).uid, ::geteuid());
    // A data folder made here is as private as the plan database makes it.
    EXPECT_EQ(ownerOf(dataFolder()).mode, 0700u);
}

// The same data folder, however it is named and whatever the temp folder: one window.
TEST_F(SingleInstanceTest, AStartOnTheSameDataFolderHandsOverWhateverTheTempFolder)
{
    SingleInstance first(dataFolder(), runtimeFolder());
    ASSERT_FALSE(first.handOver());
    QSignalSpy activated(&first, &SingleInstance::activationRequested);

    const QByteArray temp = qgetenv("TMPDIR");
    QTemporaryDir otherTemp;
    qputenv("TMPDIR", QFile::encodeName(otherTemp.path()));
    SingleInstance second(m_home.filePath(u"data/Vantorel/../Vantorel/Vantorel/"_s),
                          runtimeFolder());
    const bool handedOver = second.handOver();
    qputenv("TMPDIR", temp);
    EXPECT_TRUE(handedOver) << second.problem().toStdString();
    EXPECT_TRUE(activated.wait(10000));
    EXPECT_EQ(activated.size(), 1);

    // Another data folder is another set of plans.
    SingleInstance elsewhere(m_home.filePath(u"other"_s), runtimeFolder());
    EXPECT_FALSE(elsewhere.handOver());
    EXPECT_EQ(elsewhere.problem(), QString());
}

// A runtime folder that others may enter is no place for the socket; the start still finds
// a private one and a later start still reaches it.
TEST_F(SingleInstanceTest, ARuntimeFolderOthersMayEnterIsNotUsed)
{
    ASSERT_TRUE(QFile::setPermissions(runtimeFolder(), QFile::ReadOwner | QFile::WriteOwner |
                                                           QFile::ExeOwner | QFile::ReadOther |
                                                           QFile::WriteOther | QFile::ExeOther));
    SingleInstance first(dataFolder(), runtimeFolder());
    ASSERT_FALSE(first.handOver());
    ASSERT_FALSE(first.socketPath().isEmpty());
    EXPECT_FALSE(first.socketPath().startsWith(runtimeFolder()));
    QSignalSpy activated(&first, &SingleInstance::activationRequested);
    SingleInstance second(dataFolder(), runtimeFolder());
    EXPECT_TRUE(second.handOver());
    EXPECT_TRUE(activated.wait(10000));
}

// Another user's lock in the data folder is never trusted, never waited for and never
// touched: the start runs on its own at once.
TEST_F(SingleInstanceTest, ALockOfAnotherUserIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make a file that belongs to another user";
    ASSERT_TRUE(QDir().mkpath(dataFolder()));
    const QString lock = QDir(dataFolder()).filePath(u"vantorel.lock"_s);
    {
        QFile planted(lock);
        ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
        // A live process, as a planted lock would name.
        planted.write("1\nvantorel\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    giveAway(lock);

    SingleInstance start(dataFolder(), runtimeFolder());
    EXPECT_FALSE(start.handOver());
    EXPECT_THAT(start.problem().toStdString(), testing::HasSubstr("vantorel.lock"));
    EXPECT_EQ(start.socketPath(), QString());
    EXPECT_EQ(ownerOf(lock).uid, Nobody);
}

// A socket that belongs to another user is never spoken to, even where the running start's
// own socket should be.
TEST_F(SingleInstanceTest, ASocketOfAnotherUserIsNeverContacted)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make a file that belongs to another user";
    SingleInstance first(dataFolder(), runtimeFolder());
    ASSERT_FALSE(first.handOver());
    QSignalSpy activated(&first, &SingleInstance::activationRequested);
    giveAway(first.socketPath());

    SingleInstance second(dataFolder(), runtimeFolder());
    EXPECT_FALSE(second.handOver());
    EXPECT_THAT(second.problem().toStdString(), testing::HasSubstr("does not answer"));
    deliver();
    EXPECT_EQ(activated.size(), 0);
}

// A data folder others may write to could hold anyone's lock.
TEST_F(SingleInstanceTest, ADataFolderOthersMayWriteToGivesNoGuard)
{
    ASSERT_TRUE(QDir().mkpath(dataFolder()));
    ASSERT_TRUE(QFile::setPermissions(dataFolder(), QFile::ReadOwner | QFile::WriteOwner |
                                                        QFile::ExeOwner | QFile::WriteOther |
                                                        QFile::ExeOther));
    SingleInstance start(dataFolder(), runtimeFolder());
    EXPECT_FALSE(start.handOver());
    EXPECT_THAT(start.problem().toStdString(), testing::HasSubstr("others may write"));
    EXPECT_FALSE(QFile::exists(start.lockPath()));
}

} // namespace
} // namespace vantorel::test
