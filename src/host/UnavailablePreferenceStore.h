#pragma once

#include "localisation/PreferenceStore.h"

namespace vantorel {

// The store when the platform offers none: nothing is read and nothing is kept, so every
// reader takes its default.
class UnavailablePreferenceStore final : public PreferenceStore {
public:
    bool available() const override { return false; }
    std::optional<QString> read(QStringView) const override { return std::nullopt; }
    void write(QStringView, const QString&) override {}
    void remove(QStringView) override {}
};

} // namespace vantorel
