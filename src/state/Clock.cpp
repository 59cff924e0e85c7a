/*
 * Converts a time to UTC and formats it as ISO-8601 text with milliseconds.
 */
#include "state/Clock.h"

namespace vantorel {

QString timestampText(const QDateTime& time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

} // namespace vantorel
