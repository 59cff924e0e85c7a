#include "host/SettingsPreferenceStore.h"

#include <QFileInfo>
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
    // replaces it with a sound one. A file that can only be read still holds the user's
    // choices; only a store that can be neither read nor written is unusable.
    if (m_settings.status() == QSettings::AccessError)
        return false;
    if (m_settings.isWritable())
        return true;
    const QFileInfo file(m_settings.fileName());
    return file.isFile() && file.isReadable();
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
    // A read-only store keeps what it holds; the value would otherwise live on in memory
    // only, read back as if it had been stored.
    if (!m_settings.isWritable())
        return;
    m_settings.setValue(key, value);
    m_settings.sync();
}

void SettingsPreferenceStore::remove(QStringView key)
{
    if (!m_settings.isWritable())
        return;
    m_settings.remove(key);
    m_settings.sync();
}

} // namespace vantorel
