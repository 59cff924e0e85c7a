#pragma once

#include "localisation/PreferenceStore.h"

#include <QString>

#include <utility>
#include <vector>

namespace vantorel::test {

// Passes every call on to a real store and records the writes and removals, so that a test
// can prove that nothing was written.
class CountingPreferenceStore final : public PreferenceStore {
public:
    explicit CountingPreferenceStore(PreferenceStore& inner)
        : m_inner(inner)
    {}

    bool available() const override { return m_inner.available(); }
    std::optional<QString> read(QStringView key) const override { return m_inner.read(key); }
    void write(QStringView key, const QString& value) override
    {
        writes.emplace_back(key.toString(), value);
        m_inner.write(key, value);
    }
    void remove(QStringView key) override
    {
        removals.push_back(key.toString());
        m_inner.remove(key);
    }

    std::vector<std::pair<QString, QString>> writes;
    std::vector<QString> removals;

private:
    PreferenceStore& m_inner;
};

} // namespace vantorel::test
