#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace vantorel {

inline constexpr QStringView CurrencyPreferenceKey = u"vantorel-currency";
inline constexpr QStringView LanguagePreferenceKey = u"vantorel-language";
inline constexpr QStringView ActivePlanPreferenceKey = u"vantorel-active-plan-id";

// The user's persistent text preferences. When the store is not available every reader
// takes its default and every write is skipped; no one reports anything.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual bool available() const = 0;
    virtual std::optional<QString> read(QStringView key) const = 0;
    // Readable at once and after a restart.
    virtual void write(QStringView key, const QString& value) = 0;
    virtual void remove(QStringView key) = 0;
};

} // namespace vantorel
