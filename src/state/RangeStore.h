#pragma once

#include "engine/OutcomeRange.h"
#include "engine/SimulationParams.h"

#include <QObject>
#include <QThreadPool>

#include <cstdint>
#include <optional>
#include <stop_token>

namespace vantorel {

class CalculatorStore;

// The range of outcomes of the calculator's parameters, computed off the UI thread while the
// plan shows its range. Every change of the parameters starts a new run and cancels the one
// before; a run's figures are kept only with the parameters they were computed for, so that
// no view can take them for those of a newer edit.
class RangeStore : public QObject {
    Q_OBJECT

public:
    // A finished run and what it was computed from.
    struct Computed {
        SimulationParams params;
        OutcomeRange range;
    };

    // threads: how many threads one run shares its paths among (see RangeSettings).
    explicit RangeStore(const CalculatorStore& calculator, int threads = 2,
                        QObject* parent = nullptr);
    // Cancels the run in progress and waits for it to let go.
    ~RangeStore() override;

    // Whether the calculator's plan asks for its range (and has a result to draw it from).
    bool active() const { return m_active; }
    // The latest finished run, or none; it may belong to older parameters while a run is
    // pending.
    const std::optional<Computed>& latest() const { return m_latest; }
    // A run for the current parameters is under way, so latest() (if any) is stale.
    bool stale() const { return m_active && m_pending; }
    // The range of exactly the current parameters, or null: while inactive or stale.
    const OutcomeRange* current() const;
    // The current range if it is also of exactly params (a result's), or null.
    const OutcomeRange* currentFor(const SimulationParams& params) const;
    // The latest finished run's range, current or not, or null.
    const OutcomeRange* latestRange() const { return m_latest ? &m_latest->range : nullptr; }

    // Counts every change of latest(), so that a view can tell whether the figures it drew
    // are still the latest ones.
    std::uint64_t latestVersion() const { return m_latestVersion; }

    // How many runs were started, for tests.
    int runsStarted() const { return m_runsStarted; }
    // For tests: blocks until no run is in progress; what a run delivers stays queued.
    void waitForRuns();

Q_SIGNALS:
    // active(), stale() or latest() changed.
    void rangeChanged();

private:
    void follow();
    void start();
    void deliver(std::uint64_t generation, SimulationParams params, OutcomeRange range);

    const CalculatorStore& m_calculator;
    int m_threads;
    // One run at a time: a cancelled run stops between two years, so the next one waits
    // a moment at most, and runs never compete for the two cores.
    QThreadPool m_pool;
    std::stop_source m_stop;
    std::uint64_t m_generation = 0;
    bool m_active = false;
    bool m_pending = false;
    int m_runsStarted = 0;
    std::uint64_t m_latestVersion = 0;
    std::optional<Computed> m_latest;
};

} // namespace vantorel
