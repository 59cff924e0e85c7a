/*
 * Checks how the starting language is chosen from stored preferences and how LocaleStore keeps,
 * announces and saves a change of language. Every test works on one INI file in a fresh temporary
 * folder, and openStore builds a new SettingsPreferenceStore over that file to stand for a
 * restart. CountingPreferenceStore wraps a store so a test can see each write and removal made
 * through it. To check what reached the file, a test either reads through a second store or reads
 * the raw file text, and never relies on the store that did the writing.
 */
#include "localisation/LocaleStore.h"

#include "host/SettingsPreferenceStore.h"
#include "host/UnavailablePreferenceStore.h"
#include "support/CountingPreferenceStore.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <memory>
#include <optional>

namespace vantorel::test {
namespace {

using namespace Qt::StringLiterals;
using ::testing::IsEmpty;

class LocaleStoreTest : public ::testing::Test {
protected:
    // Every path below lives in this folder, so a folder that failed to be created ends the test
    // here.
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    // Every store in a test opens this same path, so a store opened later reads what an earlier
    // one wrote.
    QString iniPath() const { return m_folder.filePath(u"preferences.ini"_s); }

    // A fresh store over the same file, as after a restart of the application.
    std::unique_ptr<SettingsPreferenceStore> openStore() const
    {
        return std::make_unique<SettingsPreferenceStore>(iniPath());
    }

    // Gives an empty string when the file cannot be opened, for example before anything was
    // written, so a contains() check on it fails cleanly.
    QString fileText() const
    {
        QFile file(iniPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll());
    }

    QTemporaryDir m_folder;
};

TEST_F(LocaleStoreTest, InitialLocaleTakesOnlyAnExactCode)
{
    // The accepted codes are exactly "de", "ro" and "en". Capitals, a language outside those
    // three, a region suffix, padding, an empty value and a missing entry all fall back to "en".
    const struct {
        const char* name;
        std::optional<QString> stored;
        LocaleCode expected;
    } cases[] = {
        {"german", u"de"_s, "de"},        {"romanian", u"ro"_s, "ro"},
        {"english", u"en"_s, "en"},       {"capitals", u"DE"_s, "en"},
        {"otherLanguage", u"fr"_s, "en"}, {"regionCode", u"de-DE"_s, "en"},
        {"padded", u" de"_s, "en"},       {"empty", u""_s, "en"},
        {"absent", std::nullopt, "en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file carries over from the previous case, so each case must set or remove the key
        // itself. That is why the absent case calls remove.
        auto settings = openStore();
        if (c.stored)
            settings->write(LanguagePreferenceKey, *c.stored);
        else
            settings->remove(LanguagePreferenceKey);
        // The counter wraps the store after the setup write, so only what initialLocale does is
        // counted.
        test::CountingPreferenceStore counting(*settings);

        EXPECT_EQ(initialLocale(counting), c.expected);
        // The choice writes nothing, and an unusable value stays until the user picks one.
        EXPECT_THAT(counting.writes, IsEmpty());
        EXPECT_THAT(counting.removals, IsEmpty());
        // A new store reads the file back, so this shows that even unusable values such as "DE"
        // are left on disk unchanged.
        EXPECT_EQ(openStore()->read(LanguagePreferenceKey), c.stored);
    }
}

TEST_F(LocaleStoreTest, InitialLocaleWithoutAStoreIsEnglish)
{
    // Even with no working store behind it, initialLocale still gives a usable code.
    UnavailablePreferenceStore unavailable;
    EXPECT_EQ(initialLocale(unavailable), "en");
}

TEST_F(LocaleStoreTest, StartsWithTheStoredLanguageAndWritesNothing)
{
    openStore()->write(LanguagePreferenceKey, u"ro"_s);
    auto settings = openStore();
    test::CountingPreferenceStore counting(*settings);

    // The constructor reads "ro" from the store, and the test requires that it writes nothing
    // back.
    LocaleStore locale(counting);

    EXPECT_EQ(locale.currentLocale(), "ro");
    EXPECT_EQ(locale.translate("summary.title"), u"Rezumat"_s);
    EXPECT_THAT(counting.writes, IsEmpty());
}

TEST_F(LocaleStoreTest, WritesOncePerRealChange)
{
    auto settings = openStore();
    test::CountingPreferenceStore counting(*settings);
    LocaleStore locale(counting);
    // The spy is attached before the first change, so its count covers only the calls below.
    QSignalSpy changed(&locale, &LocaleStore::localeChanged);
    ASSERT_EQ(locale.currentLocale(), "en");

    locale.setLocale("ro");
    EXPECT_EQ(locale.currentLocale(), "ro");
    EXPECT_EQ(changed.count(), 1);
    ASSERT_EQ(counting.writes.size(), 1u);
    EXPECT_EQ(counting.writes[0].first, LanguagePreferenceKey);
    EXPECT_EQ(counting.writes[0].second, u"ro"_s);
    // On disk at once, not only at exit.
    EXPECT_TRUE(fileText().contains(u"vantorel-language=ro"_s)) << fileText().toStdString();

    // Setting the code that is already current is no change, so there is no signal and no write.
    locale.setLocale("ro");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(counting.writes.size(), 1u);

    locale.setLocale("de");
    EXPECT_EQ(changed.count(), 2);
    ASSERT_EQ(counting.writes.size(), 2u);
    EXPECT_EQ(counting.writes[1].second, u"de"_s);
    // The lookup follows the new locale at once, with no restart.
    EXPECT_EQ(locale.translate("summary.title"), u"Zusammenfassung"_s);
}

TEST_F(LocaleStoreTest, SignalSeesTheNewLanguageAndItsStoredValue)
{
    auto settings = openStore();
    LocaleStore locale(*settings);
    std::optional<QString> storedAtSignal;
    LocaleCode currentAtSignal;
    // The slot runs during setLocale, when the signal fires. Both values are captured at that
    // moment, so they show that the locale is updated and the preference written before the signal
    // goes out.
    QObject::connect(&locale, &LocaleStore::localeChanged, [&] {
        currentAtSignal = locale.currentLocale();
        storedAtSignal = settings->read(LanguagePreferenceKey);
    });

    locale.setLocale("de");

    EXPECT_EQ(currentAtSignal, "de");
    EXPECT_EQ(storedAtSignal, u"de"_s);
}

TEST_F(LocaleStoreTest, ChosenLanguageSurvivesARestart)
{
    {
        auto settings = openStore();
        LocaleStore locale(*settings);
        // Leaving this scope destroys both objects before the file is opened again, as at exit.
        locale.setLocale("de");
    }
    auto settings = openStore();
    LocaleStore restarted(*settings);
    EXPECT_EQ(restarted.currentLocale(), "de");
    EXPECT_EQ(restarted.translate("common.yearNumber", {{"year", 3}}), u"Jahr 3"_s);
}

TEST_F(LocaleStoreTest, ForeignCodeIsKeptButLooksUpEnglishAndIsRejectedOnRestart)
{
    {
        auto settings = openStore();
        LocaleStore locale(*settings);
        locale.setLocale("ro");
        // The spy starts after the switch to "ro", so a count of 1 refers to "fr" alone.
        QSignalSpy changed(&locale, &LocaleStore::localeChanged);

        locale.setLocale("fr");

        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(locale.currentLocale(), "fr");
        EXPECT_EQ(locale.translate("summary.title"), u"Summary"_s);
        EXPECT_EQ(settings->read(LanguagePreferenceKey), u"fr"_s);
    }
    auto settings = openStore();
    LocaleStore restarted(*settings);
    // On restart "fr" is rejected and the app starts in English, yet the stored "fr" is left as it
    // was, because startup writes nothing.
    EXPECT_EQ(restarted.currentLocale(), "en");
    EXPECT_EQ(settings->read(LanguagePreferenceKey), u"fr"_s);
}

TEST_F(LocaleStoreTest, WithoutAStoreChangesAreNotRememberedButStillApply)
{
    UnavailablePreferenceStore unavailable;
    test::CountingPreferenceStore counting(unavailable);
    LocaleStore locale(counting);
    QSignalSpy changed(&locale, &LocaleStore::localeChanged);

    locale.setLocale("ro");
    // persistLocale called on the same wrapper must not write either.
    persistLocale(counting, "de");

    EXPECT_EQ(locale.currentLocale(), "ro");
    EXPECT_EQ(changed.count(), 1);
    // The in-memory language still applies to lookups even though it cannot be saved.
    EXPECT_EQ(locale.translate("common.currency"), u"Moned\u0103"_s);
    EXPECT_THAT(counting.writes, IsEmpty());
}

TEST_F(LocaleStoreTest, PersistLocaleWritesTheBareCode)
{
    auto settings = openStore();
    persistLocale(*settings, "ro");
    // Only the bare code is stored, not a region or a display name.
    EXPECT_EQ(openStore()->read(LanguagePreferenceKey), u"ro"_s);
}

} // namespace
} // namespace vantorel::test
