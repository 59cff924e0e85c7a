/*
 * Supplies the Clock's current time from the system clock, in UTC.
 */
#include "host/SystemClock.h"

namespace vantorel {

QDateTime SystemClock::nowUtc() const
{
    return QDateTime::currentDateTimeUtc();
}

} // namespace vantorel
