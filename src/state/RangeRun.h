#pragma once

#include "engine/OutcomeRange.h"
#include "engine/SimulationParams.h"

#include <functional>
#include <stop_token>

class QObject;
class QThreadPool;

namespace vantorel {

// Runs the range of outcomes of params on pool and hands it to deliver on receiver's thread,
// queued; nothing when stop is requested before or during the run. The receiver waits for
// the pool before it goes, so that no delivery outlives it. The pool's threads give way to
// the window's where both want the same core.
void startRangeRun(QThreadPool& pool, QObject* receiver, SimulationParams params,
                   RangeSettings settings, std::stop_token stop,
                   std::function<void(OutcomeRange)> deliver);

} // namespace vantorel
