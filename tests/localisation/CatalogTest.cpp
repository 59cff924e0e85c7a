#include "localisation/Translate.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QString>

#include <gmock/gmock.h>

#include <map>
#include <set>
#include <string>

namespace vantorel::test {
namespace {

using namespace Qt::StringLiterals;
using Flat = std::map<std::string, QString>;

// The embedded catalog of one language, flattened to "section.entry" keys. Anything but
// two levels of objects with texts at the bottom is a failure.
Flat loadCatalog(const LocaleCode& locale)
{
    QFile file(QStringLiteral(":/catalog/%1.json").arg(QString::fromStdString(locale)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << locale;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError)
        << locale << ": " << error.errorString().toStdString();
    EXPECT_TRUE(document.isObject()) << locale;

    Flat flat;
    const QJsonObject sections = document.object();
    for (auto section = sections.begin(); section != sections.end(); ++section) {
        EXPECT_TRUE(section.value().isObject()) << locale << " " << section.key().toStdString();
        const QJsonObject entries = section.value().toObject();
        for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
            const std::string key = section.key().toStdString() + '.' + entry.key().toStdString();
            EXPECT_TRUE(entry.value().isString()) << locale << " " << key;
            flat[key] = entry.value().toString();
        }
    }
    return flat;
}

std::set<std::string> keysOf(const Flat& flat)
{
    std::set<std::string> keys;
    for (const auto& [key, text] : flat)
        keys.insert(key);
    return keys;
}

std::set<QString> placeholdersOf(const QString& text)
{
    static const QRegularExpression placeholder(QStringLiteral("\\{([A-Za-z0-9_]+)\\}"));
    std::set<QString> names;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text))
        names.insert(match.captured(1));
    return names;
}

TEST(Catalog, AllLanguagesHoldTheSameKeysAndNoEmptyText)
{
    const Flat english = loadCatalog("en");
    // 142 texts of the views, 3 for a failed export, 30 for the goal dialog, 17 for what can
    // go wrong with the plan database and 2 names that assistive technology reads for the
    // plan controls' icon buttons, 10 of the host (the command line's answers and the notice
    // about a settings file it could not use), 39 for reading, exporting and importing plan
    // files, 10 for the PDF report, 3 for a log set aside and plans too large to store, 36 for
    // costs, taxes and one-off amounts, 2 validation messages and 19 texts of the window of the
    // range of outcomes, 5 common reasons a file could not be saved, 24 for comparing plans and
    // 2 for the report's rows of one-off amounts and range settings.
    EXPECT_EQ(english.size(),
              142u + 3u + 30u + 17u + 2u + 10u + 39u + 10u + 3u + 36u + 2u + 19u + 5u + 24u + 2u);
    const std::set<QString> sections{
        u"common"_s,         u"plans"_s,    u"header"_s, u"simulation"_s,   u"advanced"_s,
        u"summary"_s,        u"table"_s,    u"chart"_s,  u"explanations"_s, u"validation"_s,
        u"goal"_s,           u"database"_s, u"host"_s,   u"planFiles"_s,    u"report"_s,
        u"databaseSafety"_s, u"costs"_s,    u"range"_s,  u"saveErrors"_s,   u"compare"_s,
        u"planReport"_s};
    for (const auto& [key, text] : english)
        EXPECT_TRUE(sections.contains(QString::fromStdString(key.substr(0, key.find('.'))))) << key;

    for (const LocaleCode& locale : supportedLocales()) {
        SCOPED_TRACE(locale);
        const Flat catalog = loadCatalog(locale);
        EXPECT_EQ(keysOf(catalog), keysOf(english));
        for (const auto& [key, text] : catalog)
            EXPECT_FALSE(text.trimmed().isEmpty()) << key;
    }
}

// A translation that renames or drops a placeholder would lose the value silently.
TEST(Catalog, EveryLanguageUsesTheEnglishPlaceholders)
{
    const Flat english = loadCatalog("en");
    for (const LocaleCode& locale : {LocaleCode("ro"), LocaleCode("de")}) {
        const Flat catalog = loadCatalog(locale);
        for (const auto& [key, text] : english) {
            SCOPED_TRACE(locale + " " + key);
            const auto found = catalog.find(key);
            ASSERT_NE(found, catalog.end());
            EXPECT_EQ(placeholdersOf(found->second), placeholdersOf(text));
        }
    }
}

// Every entry comes back from translate exactly as stored: each placeholder is filled with
// its own braced name, which is not scanned again.
TEST(Catalog, TranslateGivesEveryStoredTextInItsOwnLanguage)
{
    for (const LocaleCode& locale : supportedLocales()) {
        for (const auto& [key, text] : loadCatalog(locale)) {
            SCOPED_TRACE(locale + " " + key);
            TranslationArgs args;
            for (const QString& name : placeholdersOf(text))
                args.emplace(name.toStdString(), "{" + name.toStdString() + "}");
            EXPECT_EQ(QString::fromStdString(translate(locale, key, args)), text);
        }
    }
}

struct TextCase {
    const char* locale;
    const char* key;
    const char16_t* expected;
};

// Characters that are easy to lose on the way: comma-below letters, Π, the typographic
// apostrophe, straight quotes and leading spaces.
TEST(Catalog, SpecialCharactersAreKept)
{
    const TextCase cases[] = {
        {"ro", "plans.optionsDelete", u"\u0218terge planul"},
        {"ro", "plans.title", u"Plan de investi\u021Bii"},
        {"ro", "common.compoundCalculator", u"Calculator de cre\u0219tere compus\u0103"},
        {"ro", "explanations.title",
         u"\u00CEn\u021Belegerea valorii reale (ajustat\u0103 la "
         u"infla\u021Bie)"},
        {"en", "explanations.step4", u"Real Value = Portfolio Value / \u03A0(1 + inflation rate)"},
        {"ro", "explanations.step4",
         u"Valoare real\u0103 = Valoare portofoliu / \u03A0(1 + rata infla\u021Biei)"},
        {"de", "explanations.step4", u"Realer Wert = Portfoliowert / \u03A0(1 + Inflationsrate)"},
        {"en", "summary.purchasingPowerNote", u"Today\u2019s purchasing power"},
        {"en", "table.groupPurchasingPower", u"Today\u2019s purchasing power"},
        {"en", "explanations.howCalculatedTitle", u"How it's calculated:"},
        {"en", "explanations.realValueColumn",
         u"The \"Real Value\" column shows what your portfolio would be worth in today's "
         u"purchasing power."},
        {"ro", "explanations.realValueColumn",
         u"Coloana \"Valoare real\u0103\" arat\u0103 c\u00E2t ar valora portofoliul t\u0103u "
         u"\u00EEn puterea de cump\u0103rare de azi."},
        {"de", "explanations.realValueColumn",
         u"Die Spalte \"Realer Wert\" zeigt, wie viel Ihr Portfolio in der heutigen Kaufkraft "
         u"wert w\u00E4re."},
        {"en", "advanced.frequencySuffixMonthly", u" (Monthly)"},
        {"ro", "advanced.frequencySuffixYearly", u" (Anual)"},
        {"de", "advanced.frequencySuffixYearly", u" (J\u00E4hrlich)"},
        {"de", "validation.initialInvestmentMin",
         u"Anfangsinvestition muss 0 oder gr\u00F6\u00DFer sein"},
        {"de", "common.appName", u"Vantorel"},
        {"ro", "table.exportFailedTitle", u"Exportul a e\u0219uat"},
        {"ro", "table.exportFailedClose", u"\u00CEnchide"},
        {"de", "table.exportFailedClose", u"Schlie\u00DFen"},
        {"ro", "common.appName", u"Vantorel"},
        {"en", "goal.real", u"Today\u2019s money"},
        {"ro", "goal.targetYear", u"La sf\u00E2r\u0219itul anului"},
        {"ro", "goal.cancel", u"Renun\u021B\u0103"},
        {"de", "goal.apply", u"\u00DCbernehmen"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.key);
        EXPECT_EQ(QString::fromStdString(translate(c.locale, c.key)),
                  QString::fromUtf16(c.expected));
    }
}

TEST(Catalog, RomanianHasNoCedillaLetters)
{
    for (const auto& [key, text] : loadCatalog("ro")) {
        SCOPED_TRACE(key);
        for (const QChar cedilla : {QChar(0x015E), QChar(0x015F), QChar(0x0162), QChar(0x0163)})
            EXPECT_FALSE(text.contains(cedilla));
    }
}

} // namespace
} // namespace vantorel::test
