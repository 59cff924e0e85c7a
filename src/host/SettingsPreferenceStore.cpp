#include "host/SettingsPreferenceStore.h"

#include <QStringList>
#include <QVariant>

namespace vantorel {

SettingsPreferenceStore::SettingsPreferenceStore()
    : m_settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vantorel"),
                 QStringLiteral("Vantorel"))
{}

SettingsPreferenceStore::SettingsPreferenceStore(const QString& iniPath)
    : m_settings(iniPath, QSettings::IniFormat)
{}

bool SettingsPreferenceStore::available() const
{
    // A damaged file (FormatError) still yields what could be read, and the next write
    // replaces it with a sound one; only a file that cannot be written makes the store
    // unusable.
    return m_settings.status() != QSettings::AccessError && m_settings.isWritable();
}

std::optional<QString> SettingsPreferenceStore::read(QStringView key) const
{
    const QVariant value = m_settings.value(key);
    if (!value.isValid())
        return std::nullopt;
    // An INI value edited by hand to contain commas comes back as a list; hand it on as
    // the text it was, and let the reader reject it.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

void SettingsPreferenceStore::write(QStringView key, const QString& value)
{
    m_settings.setValue(key, value);
    m_settings.sync();
}

void SettingsPreferenceStore::remove(QStringView key)
{
    m_settings.remove(key);
    m_settings.sync();
}

} // namespace vantorel
