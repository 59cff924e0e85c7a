#pragma once

#include "engine/OutcomeRange.h"
#include "engine/SimulationParams.h"

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <cstdint>
#include <map>
#include <optional>
#include <stop_token>

namespace vantorel {

class CalculatorStore;
class ComparisonStore;

// The range of outcomes of every compared plan while the form's plan shows its own, drawn
// with the form's seed so that the differences come from the plans, not from the draw. A
// plan's paths run off the UI thread, once, and again only when its stored parameters or the
// seed change; no other edit of the form reaches them.
class ComparedRangeStore : public QObject {
    Q_OBJECT

public:
    // threads: how many threads one run shares its paths among (see RangeSettings).
    ComparedRangeStore(const ComparisonStore& comparison, const CalculatorStore& calculator,
                       int threads = 1, QObject* parent = nullptr);
    // Cancels the runs in progress and waits for them to let go.
    ~ComparedRangeStore() override;

    // Whether the form's plan shows its range, so that the compared plans have theirs.
    bool active() const { return m_active; }
    // The range of the compared plan with that id for the form's seed; null while it runs,
    // while no range is shown, or for a plan that does not simulate.
    const OutcomeRange* range(const QString& id) const;

    // For tests: how many runs were started, and blocking until none is in progress (what a
    // run delivers stays queued).
    int runsStarted() const { return m_runsStarted; }
    void waitForRuns();

Q_SIGNALS:
    // active() or a range() changed.
    void rangesChanged();

private:
    struct Entry {
        // The plan's stored parameters with the form's seed: what the range is drawn from.
        SimulationParams params;
        std::uint64_t generation = 0;
        std::stop_source stop;
        std::optional<OutcomeRange> range;
    };

    void follow();
    void start(const QString& id, Entry& entry);
    void deliver(const QString& id, std::uint64_t generation, OutcomeRange range);

    const ComparisonStore& m_comparison;
    const CalculatorStore& m_calculator;
    int m_threads;
    // One run at a time, as the form's own range: runs never compete for the cores.
    QThreadPool m_pool;
    std::map<QString, Entry> m_entries;
    std::uint64_t m_generation = 0;
    bool m_active = false;
    int m_runsStarted = 0;
};

} // namespace vantorel
