#pragma once

#include "localisation/PreferenceStore.h"

#include <QSettings>
#include <QString>

#include <memory>

namespace vantorel {

// Preferences in QSettings: the registry on Windows, an INI file under the user's
// configuration folder on Linux. Every write reaches the disk before it returns, so a
// process that is killed afterwards keeps it.
//
// A settings file that is not a regular file (a named pipe would block the start for good,
// a device would never end) is not opened at all: the store is then unavailable, every
// reader takes its default and nothing is written to it.
class SettingsPreferenceStore final : public PreferenceStore {
public:
    // The user's native store of organization and application "Vantorel".
    SettingsPreferenceStore();
    // An INI file at iniPath (tests, portable installs).
    explicit SettingsPreferenceStore(const QString& iniPath);
    ~SettingsPreferenceStore() override;

    bool available() const override;
    std::optional<QString> read(QStringView key) const override;
    void write(QStringView key, const QString& value) override;
    void remove(QStringView key) override;

    // The settings file that was refused for not being a regular file; empty when none was.
    const QString& refusedFile() const { return m_refusedFile; }

private:
    // Refuses the first of the files that exists and is not a regular file.
    bool refuseSpecialFile(const QStringList& files);

    std::unique_ptr<QSettings> m_settings;
    QString m_refusedFile;
};

} // namespace vantorel
