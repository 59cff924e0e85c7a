#pragma once

#include "localisation/PreferenceStore.h"

namespace vantorel {

// Passes everything to a real store and counts the writes, so tests can prove that
// nothing was written.
class CountingPreferenceStore : public PreferenceStore {
public:
    explicit CountingPreferenceStore(PreferenceStore& inner)
        : m_inner(inner)
    {
    }

    bool available() const override { return m_inner.available(); }
    std::optional<QString> read(QStringView key) const override { return m_inner.read(key); }
    void write(QStringView key, const QString& value) override
    {
        ++writes;
        m_inner.write(key, value);
    }
    void remove(QStringView key) override
    {
        ++removals;
        m_inner.remove(key);
    }

    int writes = 0;
    int removals = 0;

private:
    PreferenceStore& m_inner;
};

} // namespace vantorel
