#pragma once

#include "state/UuidSource.h"

#include <QChar>
#include <QString>

namespace vantorel::test {

// Numbered version-4 UUIDs, so that ids (and their order) are known in advance.
class CountingUuids final : public UuidSource {
public:
    QString createUuid() const override
    {
        return QStringLiteral("00000000-0000-4000-8000-%1").arg(++m_next, 12, 10, QChar(u'0'));
    }
    void repeatLast() { --m_next; }

private:
    mutable int m_next = 0;
};

} // namespace vantorel::test
