#pragma once

#include "localisation/PreferenceStore.h"

#include <QString>

#include <map>

namespace vantorel::test {

// Preferences held in memory, for tests that need a store but not a file.
class MemoryPreferenceStore final : public PreferenceStore {
public:
    bool available() const override { return true; }
    std::optional<QString> read(QStringView key) const override
    {
        const auto found = m_values.find(key.toString());
        return found == m_values.end() ? std::nullopt : std::optional<QString>(found->second);
    }
    void write(QStringView key, const QString& value) override { m_values[key.toString()] = value; }
    void remove(QStringView key) override { m_values.erase(key.toString()); }

private:
    std::map<QString, QString> m_values;
};

} // namespace vantorel::test
