#pragma once

#include "state/Clock.h"

#include <QDateTime>
#include <QString>

#include <utility>

namespace vantorel::test {

// A clock that says what the test tells it, and counts how often it was asked.
class FakeClock final : public Clock {
public:
    explicit FakeClock(QDateTime now = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC))
        : m_now(std::move(now))
    {}
    QDateTime nowUtc() const override
    {
        ++m_calls;
        return m_now;
    }
    void advance(qint64 milliseconds) { m_now = m_now.addMSecs(milliseconds); }
    QString nowText() const { return timestampText(m_now); }
    int calls() const { return m_calls; }

private:
    QDateTime m_now;
    mutable int m_calls = 0;
};

} // namespace vantorel::test
