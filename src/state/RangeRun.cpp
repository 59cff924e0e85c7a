#include "state/RangeRun.h"

#include <QMetaObject>
#include <QObject>
#include <QThreadPool>

#include <optional>
#include <utility>

namespace vantorel {

void startRangeRun(QThreadPool& pool, QObject* receiver, SimulationParams params,
                   RangeSettings settings, std::stop_token stop,
                   std::function<void(OutcomeRange)> deliver)
{
    pool.start([receiver, params = std::move(params), settings, stop = std::move(stop),
                deliver = std::move(deliver)]() mutable {
        if (stop.stop_requested())
            return;
        std::optional<OutcomeRange> range = simulateRange(params, settings, stop);
        if (!range)
            return;
        QMetaObject::invokeMethod(
            receiver,
            [deliver = std::move(deliver), range = std::move(*range)]() mutable {
                deliver(std::move(range));
            },
            Qt::QueuedConnection);
    });
}

} // namespace vantorel
