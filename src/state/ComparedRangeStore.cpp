/*
 * Keeps one outcome range per compared plan while the form shows its own range, and reruns only
 * the plans whose parameters or the form's seed changed. follow reconciles the wanted set against
 * m_entries whenever the comparison or the form's parameters change. start launches a run on the
 * single-thread pool and tags it with a generation number. deliver accepts a finished range only
 * if that generation is still the entry's current one. An entry's run is cancelled through its
 * stop source when the entry is dropped or the store is destroyed.
 */
#include "state/ComparedRangeStore.h"

#include "state/CalculatorStore.h"
#include "state/ComparisonStore.h"
#include "state/RangeRun.h"

#include <utility>
#include <vector>

namespace vantorel {

ComparedRangeStore::ComparedRangeStore(const ComparisonStore& comparison,
                                       const CalculatorStore& calculator, int threads,
                                       QObject* parent)
    : QObject(parent)
    , m_comparison(comparison)
    , m_calculator(calculator)
    , m_threads(threads)
{
    m_pool.setMaxThreadCount(1);
    m_pool.setObjectName(QStringLiteral("comparedRangePool"));
    // Every form parameter change calls follow, but an entry restarts only when its own derived
    // parameters differ. Edits that touch neither showRange nor the seed therefore start nothing.
    connect(&comparison, &ComparisonStore::comparisonChanged, this, &ComparedRangeStore::follow);
    connect(&calculator, &CalculatorStore::paramsChanged, this, &ComparedRangeStore::follow);
    follow();
}

ComparedRangeStore::~ComparedRangeStore()
{
    // Stopping first lets running paths end early. clear then drops runs that have not started,
    // and waitForDone blocks until the run in progress returns.
    for (auto& [id, entry] : m_entries)
        entry.stop.request_stop();
    // The runs' deliveries are queued to this object; waiting here means none outlives it.
    m_pool.clear();
    m_pool.waitForDone();
}

const OutcomeRange* ComparedRangeStore::range(const QString& id) const
{
    const auto found = m_entries.find(id);
    return found == m_entries.end() || !found->second.range ? nullptr : &*found->second.range;
}

void ComparedRangeStore::waitForRuns()
{
    m_pool.waitForDone();
}

void ComparedRangeStore::follow()
{
    const SimulationParams& form = m_calculator.params();
    const bool wasActive = m_active;
    // Switching the range on or off is a change to announce by itself, even before any run
    // finishes.
    m_active = form.showRange;
    bool changed = wasActive != m_active;

    // What each compared plan's range is drawn from now; none while no range is shown.
    std::map<QString, SimulationParams> wanted;
    if (m_active) {
        for (const ComparedPlan& plan : m_comparison.compared()) {
            // A plan without a result gets no entry, so range() returns null for it.
            if (!plan.result)
                continue;
            SimulationParams params = plan.result->params;
            // Only the seed is taken from the form, so the plans share one draw and other form
            // edits leave these parameters alone.
            params.seed = form.seed;
            wanted.emplace(plan.id, std::move(params));
        }
    }
    for (auto entry = m_entries.begin(); entry != m_entries.end();) {
        const auto keep = wanted.find(entry->first);
        // An entry whose parameters still match keeps its range, or its run in progress, and is
        // removed from wanted so that it is not restarted.
        if (keep != wanted.end() && entry->second.params == keep->second) {
            wanted.erase(keep);
            ++entry;
            continue;
        }
        entry->second.stop.request_stop();
        // Dropping an entry that had no range yet changes nothing visible, so that alone does not
        // cause a signal.
        changed = changed || entry->second.range.has_value();
        entry = m_entries.erase(entry);
    }
    for (auto& [id, params] : wanted) {
        // This creates the entry: the id cannot be in the map here, because any entry for it was
        // either kept (and so removed from wanted) or erased above.
        Entry& entry = m_entries[id];
        entry.params = std::move(params);
        start(id, entry);
        changed = true;
    }
    if (changed)
        Q_EMIT rangesChanged();
}

void ComparedRangeStore::start(const QString& id, Entry& entry)
{
    ++m_runsStarted;
    // Each run gets a new generation. For example, if a plan's parameters change during the run
    // tagged 3, the new entry's run is tagged 4 and the delivery from run 3 is ignored.
    entry.generation = ++m_generation;
    const RangeSettings settings = rangeSettingsFor(entry.params, m_threads);
    startRangeRun(m_pool, this, entry.params, settings, entry.stop.get_token(),
                  [this, id, generation = entry.generation](OutcomeRange range) {
                      deliver(id, generation, std::move(range));
                  });
}

void ComparedRangeStore::deliver(const QString& id, std::uint64_t generation, OutcomeRange range)
{
    // A run overtaken by newer parameters or a newer seed delivers nothing.
    const auto found = m_entries.find(id);
    if (found == m_entries.end() || found->second.generation != generation)
        return;
    found->second.range = std::move(range);
    Q_EMIT rangesChanged();
}

} // namespace vantorel
