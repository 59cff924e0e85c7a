#include "state/RangeStore.h"

#include "state/CalculatorStore.h"
#include "state/RangeRun.h"

#include <utility>

namespace vantorel {

RangeStore::RangeStore(const CalculatorStore& calculator, int threads, QObject* parent)
    : QObject(parent)
    , m_calculator(calculator)
    , m_threads(threads)
{
    m_pool.setMaxThreadCount(1);
    m_pool.setObjectName(QStringLiteral("rangePool"));
    connect(&calculator, &CalculatorStore::resultsChanged, this, &RangeStore::follow);
    follow();
}

RangeStore::~RangeStore()
{
    m_stop.request_stop();
    // The run's delivery is queued to this object; waiting here means no run outlives it.
    m_pool.clear();
    m_pool.waitForDone();
}

const OutcomeRange* RangeStore::current() const
{
    if (!m_active || m_pending || !m_latest || m_latest->params != m_calculator.params())
        return nullptr;
    return &m_latest->range;
}

const OutcomeRange* RangeStore::currentFor(const SimulationParams& params) const
{
    return m_latest && m_latest->params == params ? current() : nullptr;
}

void RangeStore::waitForRuns()
{
    m_pool.waitForDone();
}

void RangeStore::follow()
{
    const bool wanted = m_calculator.params().showRange && m_calculator.results().has_value();
    if (!wanted) {
        // Nothing runs while the range is not shown; its figures go with it.
        m_stop.request_stop();
        ++m_generation;
        const bool changed = m_active || m_pending || m_latest;
        m_active = false;
        m_pending = false;
        if (m_latest)
            ++m_latestVersion;
        m_latest.reset();
        if (changed)
            Q_EMIT rangeChanged();
        return;
    }
    if (m_active && !m_pending && m_latest && m_latest->params == m_calculator.params())
        return;
    m_active = true;
    start();
    Q_EMIT rangeChanged();
}

void RangeStore::start()
{
    m_stop.request_stop();
    // A run still waiting for the thread will never be wanted.
    m_pool.clear();
    m_stop = std::stop_source();
    m_pending = true;
    ++m_runsStarted;
    const std::uint64_t generation = ++m_generation;
    SimulationParams params = m_calculator.params();
    const RangeSettings settings = rangeSettingsFor(params, m_threads);
    startRangeRun(m_pool, this, params, settings, m_stop.get_token(),
                  [this, generation, params](OutcomeRange range) {
                      deliver(generation, params, std::move(range));
                  });
}

void RangeStore::deliver(std::uint64_t generation, SimulationParams params, OutcomeRange range)
{
    // A run that a newer edit overtook delivers nothing, even when it finished first.
    if (generation != m_generation)
        return;
    m_pending = false;
    m_latest = Computed{std::move(params), std::move(range)};
    ++m_latestVersion;
    Q_EMIT rangeChanged();
}

} // namespace vantorel
