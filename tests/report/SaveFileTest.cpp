#include "report/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace vantorel::test {
namespace {

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

class SaveFileTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("export.csv"));
};

TEST_F(SaveFileTest, WritesAndReplacesWhole)
{
    EXPECT_EQ(saveFile(path, "first,file\n1,2"), std::nullopt);
    EXPECT_EQ(contentOf(path), "first,file\n1,2");
    EXPECT_EQ(saveFile(path, "b"), std::nullopt);
    EXPECT_EQ(contentOf(path), "b");
    // No temporary file is left behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{u"export.csv"_qs});
}

TEST_F(SaveFileTest, ReadOnlyFolderGivesAReasonAndWritesNothing)
{
#ifdef Q_OS_UNIX
    // Permissions do not bind the super-user; no one may create files in /proc/self.
    const bool superUser = ::geteuid() == 0;
    const QString readOnly = superUser ? QStringLiteral("/proc/self") : folder.path();
    if (!superUser) {
        ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner));
    }
    const QString target = QDir(readOnly).filePath(QStringLiteral("export.csv"));
    const std::optional<QString> reason = saveFile(target, "data");
    if (!superUser)
        QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(reason.has_value());
    EXPECT_FALSE(reason->isEmpty());
    EXPECT_FALSE(QFile::exists(target));
#else
    GTEST_SKIP() << "no read-only folder at hand on this platform";
#endif
}

TEST_F(SaveFileTest, ExistingFileSurvivesAFailedWrite)
{
    ASSERT_EQ(saveFile(path, "old content"), std::nullopt);
#ifdef Q_OS_UNIX
    // A file size limit makes the write fail the way a full disk does.
    struct rlimit previous {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    struct rlimit limited = previous;
    limited.rlim_cur = 1024;
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    // Small files stay in the write buffer until the very end; large ones go out at once.
    const std::optional<QString> small = saveFile(path, QByteArray(2 * 1024, 'x'));
    const std::optional<QString> large = saveFile(path, QByteArray(64 * 1024, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    // Both fit only partly: the first kilobyte goes out, the rest is refused. The user reads
    // the system's reason (here "File too large"; "No space left on device" on a full disk).
    const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
    EXPECT_EQ(small, reason);
    EXPECT_EQ(large, reason);
    EXPECT_EQ(contentOf(path), "old content");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{u"export.csv"_qs});
#else
    GTEST_SKIP() << "no file size limit on this platform";
#endif
}

TEST_F(SaveFileTest, FolderInPlaceOfTheFile)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("export.csv")));
    const std::optional<QString> reason = saveFile(path, "data");
    ASSERT_TRUE(reason.has_value());
    EXPECT_FALSE(reason->isEmpty());
    EXPECT_TRUE(QFileInfo(path).isDir());
}

} // namespace
} // namespace vantorel::test
