/*
 * Declares a Clock whose current time comes from the system clock.
 */
#pragma once

#include "state/Clock.h"

namespace vantorel {

class SystemClock final : public Clock {
public:
    QDateTime nowUtc() const override;
};

} // namespace vantorel
