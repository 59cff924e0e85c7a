/*
 * Picks the start-up UI language from the stored preference, keeps the current code in a QObject
 * and writes each change back to the store. setLocale writes before emitting localeChanged, so
 * slots that read the preference already see the new code. translate passes the current code to
 * the catalog lookup.
 */
#include "localisation/LocaleStore.h"

#include <algorithm>

namespace vantorel {

LocaleCode initialLocale(const PreferenceStore& preferences)
{
    if (!preferences.available())
        return LocaleCode(FallbackLocale);
    // An empty stored string fails the membership check below, so it also yields the fallback.
    const std::optional<QString> stored = preferences.read(LanguagePreferenceKey);
    if (!stored)
        return LocaleCode(FallbackLocale);
    // Exact match only: "DE" or "de-DE" are rejected, and left in the store until the
    // user picks a language.
    const LocaleCode code = stored->toStdString();
    const std::vector<LocaleCode>& locales = supportedLocales();
    if (std::find(locales.begin(), locales.end(), code) == locales.end())
        return LocaleCode(FallbackLocale);
    return code;
}

void persistLocale(PreferenceStore& preferences, const LocaleCode& code)
{
    if (!preferences.available())
        return;
    preferences.write(LanguagePreferenceKey, QString::fromStdString(code));
}

LocaleStore::LocaleStore(PreferenceStore& preferences, QObject* parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_current(initialLocale(preferences))
{}

void LocaleStore::setLocale(const LocaleCode& code)
{
    if (code == m_current)
        return;
    m_current = code;
    persistLocale(m_preferences, m_current);
    Q_EMIT localeChanged();
}

QString LocaleStore::translate(std::string_view key, const TranslationArgs& args) const
{
    return QString::fromStdString(vantorel::translate(m_current, key, args));
}

} // namespace vantorel
