#include "report/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <cerrno>
#include <cstring>
#include <utility>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace vantorel::test {
namespace {

using namespace Qt::StringLiterals;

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
    const std::optional<SaveFailure> failure = saveFile(target, "data");
    if (!superUser)
        QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(failure.has_value());
    EXPECT_FALSE(failure->systemText.isEmpty());
    if (!superUser) {
        EXPECT_EQ(failure->cause, SaveFailure::Cause::PermissionDenied);
    }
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
    const std::optional<SaveFailure> small = saveFile(path, QByteArray(2 * 1024, 'x'));
    const std::optional<SaveFailure> large = saveFile(path, QByteArray(64 * 1024, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    // Both fit only partly: the first kilobyte goes out, the rest is refused. The user reads
    // the system's reason (here "File too large", a cause the window has no text of).
    const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
    for (const std::optional<SaveFailure>& failure : {small, large}) {
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->systemText, reason);
        EXPECT_EQ(failure->cause, SaveFailure::Cause::Other);
        EXPECT_EQ(saveFailureReason(*failure, "ro"), reason);
    }
    EXPECT_EQ(contentOf(path), "old content");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{u"export.csv"_qs});
#else
    GTEST_SKIP() << "no file size limit on this platform";
#endif
}

TEST_F(SaveFileTest, FolderInPlaceOfTheFile)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("export.csv")));
    const std::optional<SaveFailure> failure = saveFile(path, "data");
    ASSERT_TRUE(failure.has_value());
    EXPECT_FALSE(failure->systemText.isEmpty());
    EXPECT_EQ(failure->cause, SaveFailure::Cause::IsFolder);
    EXPECT_TRUE(QFileInfo(path).isDir());
}

// Qt refuses a file it may not write before asking the system to write it; the cause is
// still known.
TEST_F(SaveFileTest, ReadOnlyFileIsPermissionDeniedAndKeepsItsContent)
{
#ifdef Q_OS_UNIX
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the super-user";
    ASSERT_EQ(saveFile(path, "old content"), std::nullopt);
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner));
    const std::optional<SaveFailure> failure = saveFile(path, "new");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->cause, SaveFailure::Cause::PermissionDenied);
    EXPECT_EQ(contentOf(path), "old content");
#else
    GTEST_SKIP() << "no read-only file at hand on this platform";
#endif
}

TEST_F(SaveFileTest, MissingFolderIsNamedAsSuch)
{
    const std::optional<SaveFailure> failure =
        saveFile(folder.filePath(QStringLiteral("missing/export.csv")), "data");
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->cause, SaveFailure::Cause::NotFound);
    EXPECT_FALSE(failure->systemText.isEmpty());
}

TEST(SaveFailureCause, CommonSystemErrorsHaveACause)
{
    const std::pair<int, SaveFailure::Cause> cases[] = {
        {ENOSPC, SaveFailure::Cause::NoSpace},
        {EDQUOT, SaveFailure::Cause::NoSpace},
        {EACCES, SaveFailure::Cause::PermissionDenied},
        {EPERM, SaveFailure::Cause::PermissionDenied},
        {EROFS, SaveFailure::Cause::ReadOnlyFileSystem},
        {ENOENT, SaveFailure::Cause::NotFound},
        {ENOTDIR, SaveFailure::Cause::NotFound},
        {EISDIR, SaveFailure::Cause::IsFolder},
        {EFBIG, SaveFailure::Cause::Other},
        {EIO, SaveFailure::Cause::Other},
        {0, SaveFailure::Cause::Other},
    };
    for (const auto& [error, cause] : cases)
        EXPECT_EQ(saveFailureCause(error), cause) << std::strerror(error);
}

// Qt translates a few system texts where it ships a translation (German) and leaves the
// rest in English or in the system's language; the common causes read the same in every
// UI language.
TEST(SaveFailureReason, CommonCausesInTheUiLanguageOthersAsTheSystemSaysThem)
{
    struct Case {
        SaveFailure::Cause cause;
        const char* locale;
        QString reason;
    };
    const Case cases[] = {
        {SaveFailure::Cause::PermissionDenied, "en", u"Permission denied"_s},
        {SaveFailure::Cause::PermissionDenied, "ro", u"Permisiune refuzat\u0103"_s},
        {SaveFailure::Cause::PermissionDenied, "de", u"Zugriff verweigert"_s},
        {SaveFailure::Cause::NoSpace, "en", u"There is no space left on the disk"_s},
        {SaveFailure::Cause::NoSpace, "ro", u"Nu mai este spa\u021Biu liber pe disc"_s},
        {SaveFailure::Cause::NoSpace, "de", u"Auf dem Datentr\u00E4ger ist kein Platz mehr frei"_s},
        {SaveFailure::Cause::ReadOnlyFileSystem, "en",
         u"The disk can only be read, not written to"_s},
        {SaveFailure::Cause::ReadOnlyFileSystem, "ro",
         u"Discul poate fi doar citit, nu \u0219i scris"_s},
        {SaveFailure::Cause::NotFound, "en", u"No such file or folder"_s},
        {SaveFailure::Cause::NotFound, "de", u"Datei oder Ordner existiert nicht"_s},
        {SaveFailure::Cause::IsFolder, "en", u"A folder has that name"_s},
        {SaveFailure::Cause::IsFolder, "ro", u"Un dosar are acest nume"_s},
        {SaveFailure::Cause::Other, "ro", u"Input/output error"_s},
        {SaveFailure::Cause::Other, "de", u"Input/output error"_s},
    };
    for (const Case& test : cases) {
        const SaveFailure failure{test.cause, u"Input/output error"_s};
        EXPECT_EQ(saveFailureReason(failure, test.locale), test.reason) << test.locale;
    }
}

} // namespace
} // namespace vantorel::test
