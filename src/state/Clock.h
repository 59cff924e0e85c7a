#pragma once

#include <QDateTime>
#include <QString>

namespace vantorel {

// The current time, injected so that tests can fix it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime nowUtc() const = 0;
};

// The stored form of a time: ISO-8601 in UTC with milliseconds, "1970-01-01T00:00:00.000Z".
QString timestampText(const QDateTime& time);

} // namespace vantorel
