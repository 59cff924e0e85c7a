#pragma once

#include "state/RangeStore.h"

#include <QSignalSpy>

namespace vantorel::test {

// Waits until the store holds the range of the calculator's current parameters.
inline bool waitForCurrent(const RangeStore& store)
{
    QSignalSpy changes(&store, &RangeStore::rangeChanged);
    while (!store.current()) {
        if (!changes.wait(20000))
            return false;
    }
    return true;
}

} // namespace vantorel::test
