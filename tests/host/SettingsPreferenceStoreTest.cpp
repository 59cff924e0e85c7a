#include "host/SettingsPreferenceStore.h"

#include "host/UnavailablePreferenceStore.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace vantorel::test {
namespace {

using namespace Qt::StringLiterals;

class SettingsPreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    QString iniPath() const { return m_folder.filePath(u"preferences.ini"_s); }

    QString fileText() const
    {
        QFile file(iniPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll());
    }

    void writeFile(const QByteArray& text) const
    {
        QFile file(iniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    QTemporaryDir m_folder;
};

TEST_F(SettingsPreferenceStoreTest, ValuesSurviveReopening)
{
    {
        SettingsPreferenceStore store(iniPath());
        ASSERT_TRUE(store.available());
        EXPECT_EQ(store.read(CurrencyPreferenceKey), std::nullopt);
        store.write(CurrencyPreferenceKey, u"RON"_s);
        store.write(LanguagePreferenceKey, u"de"_s);
        store.write(ActivePlanPreferenceKey, u"plan:0b6f2a4e-3c1d-4f7a-9e2b-5d8c1a7f3e90"_s);
        // Readable at once.
        EXPECT_EQ(store.read(CurrencyPreferenceKey), u"RON"_s);
    }
    SettingsPreferenceStore reopened(iniPath());
    EXPECT_EQ(reopened.read(CurrencyPreferenceKey), u"RON"_s);
    EXPECT_EQ(reopened.read(LanguagePreferenceKey), u"de"_s);
    EXPECT_EQ(reopened.read(ActivePlanPreferenceKey),
              u"plan:0b6f2a4e-3c1d-4f7a-9e2b-5d8c1a7f3e90"_s);
}

// A process killed right after a write keeps the value: it is in the file before write()
// returns, while the store is still open.
TEST_F(SettingsPreferenceStoreTest, WriteReachesTheFileAtOnce)
{
    SettingsPreferenceStore store(iniPath());
    store.write(LanguagePreferenceKey, u"ro"_s);
    EXPECT_TRUE(fileText().contains(u"vantorel-language=ro"_s)) << fileText().toStdString();

    store.remove(LanguagePreferenceKey);
    EXPECT_FALSE(fileText().contains(u"vantorel-language"_s)) << fileText().toStdString();
}

TEST_F(SettingsPreferenceStoreTest, RemoveSurvivesReopeningAndLeavesOtherKeys)
{
    {
        SettingsPreferenceStore store(iniPath());
        store.write(ActivePlanPreferenceKey, u"plan:1"_s);
        store.write(CurrencyPreferenceKey, u"EUR"_s);
        store.remove(ActivePlanPreferenceKey);
        EXPECT_EQ(store.read(ActivePlanPreferenceKey), std::nullopt);
        // Removing what is not there is no error.
        store.remove(ActivePlanPreferenceKey);
        EXPECT_TRUE(store.available());
    }
    SettingsPreferenceStore reopened(iniPath());
    EXPECT_EQ(reopened.read(ActivePlanPreferenceKey), std::nullopt);
    EXPECT_EQ(reopened.read(CurrencyPreferenceKey), u"EUR"_s);
}

// An empty stored text is a value, not an absence: readers treat the two alike, but the
// store must not invent one for the other.
TEST_F(SettingsPreferenceStoreTest, TextsComeBackExactly)
{
    const QString texts[] = {
        u""_s,      u" de "_s,      u"EUR, USD"_s,    u"a=b;c"_s,       u"[General]"_s,
        u"\"q\""_s, u"ș ț Ș Π ’"_s, u"line\nbreak"_s, u"@Variant(x)"_s, u"back\\slash"_s,
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        {
            SettingsPreferenceStore store(iniPath());
            store.write(CurrencyPreferenceKey, text);
            EXPECT_EQ(store.read(CurrencyPreferenceKey), text);
        }
        SettingsPreferenceStore reopened(iniPath());
        EXPECT_EQ(reopened.read(CurrencyPreferenceKey), text);
    }
}

TEST_F(SettingsPreferenceStoreTest, HandEditedFileIsReadAsText)
{
    writeFile("[General]\nvantorel-currency=EUR, USD\nvantorel-language=DE\nvantorel-x=7\n");
    SettingsPreferenceStore store(iniPath());
    EXPECT_TRUE(store.available());
    EXPECT_EQ(store.read(CurrencyPreferenceKey), u"EUR, USD"_s);
    EXPECT_EQ(store.read(LanguagePreferenceKey), u"DE"_s);
    EXPECT_EQ(store.read(u"vantorel-x"), u"7"_s);
}

// A damaged file must not cost the user every later choice: what can be read is read, and
// the next write leaves a sound file.
TEST_F(SettingsPreferenceStoreTest, DamagedFileStaysUsableAndIsRepairedByAWrite)
{
    writeFile("[General\nvantorel-currency=RON\n");
    {
        SettingsPreferenceStore store(iniPath());
        EXPECT_TRUE(store.available());
        EXPECT_EQ(store.read(CurrencyPreferenceKey), u"RON"_s);
        store.write(LanguagePreferenceKey, u"ro"_s);
    }
    QSettings check(iniPath(), QSettings::IniFormat);
    EXPECT_EQ(check.status(), QSettings::NoError);
    SettingsPreferenceStore reopened(iniPath());
    EXPECT_EQ(reopened.read(LanguagePreferenceKey), u"ro"_s);
    EXPECT_EQ(reopened.read(CurrencyPreferenceKey), u"RON"_s);
}

// A folder that cannot exist (its parent is a file) leaves nowhere to write.
TEST_F(SettingsPreferenceStoreTest, FileThatCannotBeWrittenIsUnavailable)
{
    writeFile("not a folder");
    SettingsPreferenceStore store(QDir(iniPath()).filePath(u"preferences.ini"_s));
    EXPECT_FALSE(store.available());
}

// A file the user may read but not write still holds their choices; writes leave it as it
// is. The probe runs as a normal user, for whom the file's mode counts.
TEST_F(SettingsPreferenceStoreTest, ReadOnlyFileIsReadAndLeftAsItIs)
{
    const QByteArray stored = "[General]\nvantorel-language=de\nvantorel-currency=USD\n";
    writeFile(stored);
    const auto readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(iniPath(), readable));
    ASSERT_TRUE(QFile::setPermissions(m_folder.path(), readable | QFile::ExeOwner |
                                                           QFile::ExeGroup | QFile::ExeOther |
                                                           QFile::WriteOwner));
    QProcess probe;
    probe.start(QStringLiteral(PREFERENCES_PROBE_PATH), {iniPath()});
    ASSERT_TRUE(probe.waitForFinished(30000));
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromLocal8Bit(probe.readAllStandardOutput()),
              u"available=1 language=de currency=USD\nafter write=de\n"_s);
    EXPECT_EQ(fileText().toUtf8(), stored);
}

TEST_F(SettingsPreferenceStoreTest, NativeStoreIsTheUsersVantorelStore)
{
    // Redirect the user's configuration folder so that the test touches nothing real.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_folder.path());
    {
        SettingsPreferenceStore store;
        ASSERT_TRUE(store.available());
        store.write(LanguagePreferenceKey, u"ro"_s);
    }
    SettingsPreferenceStore reopened;
    EXPECT_EQ(reopened.read(LanguagePreferenceKey), u"ro"_s);
#if defined(Q_OS_LINUX)
    EXPECT_TRUE(QFile::exists(m_folder.filePath(u"Vantorel/Vantorel.conf"_s)));
#endif
}

// A named pipe would block the start in open() for good, a folder or a device is no settings
// file either: such a file is refused before it is opened, and stays what it was.
TEST_F(SettingsPreferenceStoreTest, AFileThatIsNotARegularFileIsRefusedAndLeftAlone)
{
    const auto pipe = [](const QString& path) {
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    };
    const auto folder = [](const QString& path) { return QDir().mkdir(path); };
    const auto kindOf = [](const QString& path) {
        struct stat info {};
        return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & S_IFMT : 0;
    };
    for (const auto& make :
         {std::function<bool(const QString&)>(pipe), std::function<bool(const QString&)>(folder)}) {
        QTemporaryDir where;
        const QString path = where.filePath(u"preferences.ini"_s);
        ASSERT_TRUE(make(path));
        const auto kind = kindOf(path);
        {
            SettingsPreferenceStore store(path);
            EXPECT_FALSE(store.available());
            EXPECT_EQ(store.refusedFile(), path);
            EXPECT_EQ(store.read(LanguagePreferenceKey), std::nullopt);
            store.write(LanguagePreferenceKey, u"de"_s);
            store.remove(CurrencyPreferenceKey);
            EXPECT_EQ(store.read(LanguagePreferenceKey), std::nullopt);
        }
        EXPECT_EQ(kindOf(path), kind);
        EXPECT_EQ(
            QDir(where.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
            QStringList{u"preferences.ini"_s});
    }
}

// A link to a sound file is the file itself.
TEST_F(SettingsPreferenceStoreTest, ALinkToARegularFileIsUsed)
{
    writeFile("[General]\nvantorel-language=ro\n");
    const QString link = m_folder.filePath(u"link.ini"_s);
    ASSERT_TRUE(QFile::link(iniPath(), link));
    SettingsPreferenceStore store(link);
    EXPECT_TRUE(store.available());
    EXPECT_EQ(store.refusedFile(), QString());
    EXPECT_EQ(store.read(LanguagePreferenceKey), u"ro"_s);
}

// The native store reads the organisation's file too; a pipe there blocks just the same.
TEST_F(SettingsPreferenceStoreTest, NativeStoreRefusesAPipeAmongItsFiles)
{
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_folder.path()));
    const QString pipe = m_folder.filePath(u"Vantorel.conf"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    SettingsPreferenceStore store;
    if (config.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", config);
    EXPECT_FALSE(store.available());
    EXPECT_EQ(store.refusedFile(), pipe);
}

TEST(UnavailablePreferenceStore, KeepsNothing)
{
    UnavailablePreferenceStore store;
    EXPECT_FALSE(store.available());
    store.write(LanguagePreferenceKey, u"de"_s);
    EXPECT_EQ(store.read(LanguagePreferenceKey), std::nullopt);
    store.remove(LanguagePreferenceKey);
    EXPECT_EQ(store.read(LanguagePreferenceKey), std::nullopt);
}

} // namespace
} // namespace vantorel::test
