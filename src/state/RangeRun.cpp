#include "state/RangeRun.h"

#include <QMetaObject>
#include <QObject>
#include <QThreadPool>

#include <optional>
#include <utility>

#if defined(Q_OS_LINUX)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace vantorel {

namespace {

// The paths give way to the window: where both want the same core, typing keeps most of it,
// and on a free core the paths still run at full speed.
void giveWayToTheWindow()
{
#if defined(Q_OS_LINUX)
    // A thread's nice value is its own on Linux, and threads it starts inherit it.
    constexpr int PathsNice = 10;
    const auto thread = static_cast<id_t>(gettid());
    if (getpriority(PRIO_PROCESS, thread) < PathsNice)
        setpriority(PRIO_PROCESS, thread, PathsNice);
#endif
}

} // namespace

void startRangeRun(QThreadPool& pool, QObject* receiver, SimulationParams params,
                   RangeSettings settings, std::stop_token stop,
                   std::function<void(OutcomeRange)> deliver)
{
    pool.start([receiver, params = std::move(params), settings, stop = std::move(stop),
                deliver = std::move(deliver)]() mutable {
        if (stop.stop_requested())
            return;
        giveWayToTheWindow();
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
