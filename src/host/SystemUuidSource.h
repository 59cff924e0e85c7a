/*
 * Declares a UuidSource that draws each identifier from QUuid.
 */
#pragma once

#include "state/UuidSource.h"

namespace vantorel {

class SystemUuidSource final : public UuidSource {
public:
    QString createUuid() const override;
};

} // namespace vantorel
