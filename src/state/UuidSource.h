#pragma once

#include <QString>

namespace vantorel {

// Random version-4 UUIDs, injected so that tests can choose the ids of new plans.
class UuidSource {
public:
    virtual ~UuidSource() = default;
    // The 36-character lowercase form: 8-4-4-4-12 hexadecimal digits with hyphens.
    virtual QString createUuid() const = 0;
};

} // namespace vantorel
