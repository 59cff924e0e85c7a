#pragma once

#include "localisation/PreferenceStore.h"

#include <QSettings>
#include <QString>

namespace vantorel {

// Preferences in QSettings: the registry on Windows, an INI file under the user's
// configuration folder on Linux. Every write reaches the disk before it returns, so a
// process that is killed afterwards keeps it.
class SettingsPreferenceStore final : public PreferenceStore {
public:
    // The user's native store of organization and application "Vantorel".
    SettingsPreferenceStore();
    // An INI file at iniPath (tests, portable installs).
    explicit SettingsPreferenceStore(const QString& iniPath);

    bool available() const override;
    std::optional<QString> read(QStringView key) const override;
    void write(QStringView key, const QString& value) override;
    void remove(QStringView key) override;

private:
    QSettings m_settings;
};

} // namespace vantorel
