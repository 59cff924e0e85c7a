#include "host/SettingsPreferenceStore.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

namespace vantorel {

namespace {

const QString Name = QStringLiteral("Vantorel");

// The files QSettings reads for the native store on a Unix desktop: the application's and
// the organisation's file in every configuration folder, the user's first.
QStringList nativeFiles()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    QStringList files;
    for (const QString& folder :
         QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation)) {
        files.append(folder + u'/' + Name + u'/' + Name + QStringLiteral(".conf"));
        files.append(folder + u'/' + Name + QStringLiteral(".conf"));
    }
    return files;
#else
    return {};
#endif
}

} // namespace

SettingsPreferenceStore::SettingsPreferenceStore()
{
    if (!refuseSpecialFile(nativeFiles()))
        m_settings =
            std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, Name, Name);
}

SettingsPreferenceStore::SettingsPreferenceStore(const QString& iniPath)
{
    if (!refuseSpecialFile({iniPath}))
        m_settings = std::make_unique<QSettings>(iniPath, QSettings::IniFormat);
}

SettingsPreferenceStore::~SettingsPreferenceStore() = default;

bool SettingsPreferenceStore::refuseSpecialFile(const QStringList& files)
{
    for (const QString& file : files) {
        const QFileInfo info(file);
        if (info.exists() && !info.isFile()) {
            m_refusedFile = file;
            return true;
        }
    }
    return false;
}

bool SettingsPreferenceStore::available() const
{
    if (!m_settings)
        return false;
    // A damaged file (FormatError) still yields what could be read, and the next write
    // replaces it with a sound one. A file that can only be read still holds the user's
    // choices; only a store that can be neither read nor written is unusable.
    if (m_settings->status() == QSettings::AccessError)
        return false;
    if (m_settings->isWritable())
        return true;
    const QFileInfo file(m_settings->fileName());
    return file.isFile() && file.isReadable();
}

std::optional<QString> SettingsPreferenceStore::read(QStringView key) const
{
    if (!m_settings)
        return std::nullopt;
    const QVariant value = m_settings->value(key);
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
    if (!m_settings || !m_settings->isWritable())
        return;
    m_settings->setValue(key, value);
    m_settings->sync();
}

void SettingsPreferenceStore::remove(QStringView key)
{
    if (!m_settings || !m_settings->isWritable())
        return;
    m_settings->remove(key);
    m_settings->sync();
}

} // namespace vantorel
