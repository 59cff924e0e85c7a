#pragma once

#include "localisation/PreferenceStore.h"
#include "localisation/Translate.h"

#include <QObject>
#include <QString>

namespace vantorel {

// The start-up choice of UI language: the stored preference when it is exactly one of
// supportedLocales(), otherwise "en".
LocaleCode initialLocale(const PreferenceStore& preferences);

// Writes the code under the language preference; nothing when the store is unavailable.
void persistLocale(PreferenceStore& preferences, const LocaleCode& code);

// The application's current UI language. Created once at start-up and handed to whoever
// shows text; the preference store must outlive it.
class LocaleStore : public QObject {
    Q_OBJECT

public:
    explicit LocaleStore(PreferenceStore& preferences, QObject* parent = nullptr);

    const LocaleCode& currentLocale() const { return m_current; }

    // Makes code current, persists it and emits localeChanged; the current code again
    // changes and writes nothing. A foreign code is accepted (lookups fall back to "en").
    void setLocale(const LocaleCode& code);

    QString translate(std::string_view key, const TranslationArgs& args = {}) const;

Q_SIGNALS:
    void localeChanged();

private:
    PreferenceStore& m_preferences;
    LocaleCode m_current;
};

} // namespace vantorel
