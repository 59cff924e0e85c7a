/*
 * Keeps the user's choice of plans to compare with the active one, persisted as a comma-separated
 * list of ids, along with the simulated result of each chosen plan. update runs on every change of
 * the plans, of the active plan or of the loading state, and after setChosen. It prunes ids of
 * vanished plans once loading is done, skips the active plan, and reuses a cached result while a
 * plan's parameters are unchanged. It emits comparisonChanged only when something shown differs or
 * a simulation ran.
 */
#include "state/ComparisonStore.h"

#include "engine/Simulation.h"
#include "engine/Validation.h"
#include "localisation/PreferenceStore.h"
#include "state/PlansStore.h"

#include <algorithm>

namespace vantorel {

namespace {

// A stored preference is outside input: ids longer than this are no plan's.
constexpr qsizetype MaxIdLength = 128;

// A linear search by id. The returned pointer points into the plans list, so it is only usable
// until that list changes.
const InvestmentPlan* findPlan(const QList<InvestmentPlan>& plans, const QString& id)
{
    for (const InvestmentPlan& plan : plans) {
        if (plan.id == id)
            return &plan;
    }
    return nullptr;
}

// Compares only what the views show, and counts results by presence alone. A re-simulated result
// with new numbers is therefore reported through the simulation having run, not through this
// check.
bool sameShown(const ComparedPlan& a, const ComparedPlan& b)
{
    return a.id == b.id && a.name == b.name && a.currency == b.currency && a.errors == b.errors &&
           a.result.has_value() == b.result.has_value();
}

} // namespace

ComparisonStore::ComparisonStore(PlansStore& plans, PreferenceStore& preferences, QObject* parent)
    : QObject(parent)
    , m_plans(plans)
    , m_preferences(preferences)
{
    readChoice();
    connect(&plans, &PlansStore::plansChanged, this, [this] { update(); });
    connect(&plans, &PlansStore::activePlanChanged, this, [this] { update(); });
    // The plans are known to be loaded only once loading ends.
    connect(&plans, &PlansStore::loadingChanged, this, [this] { update(); });
    update();
}

bool ComparisonStore::setChosen(const QString& id, bool chosen)
{
    // Choosing a plan that is already chosen, or unchoosing one that is not, returns true without
    // writing or emitting.
    if (chosen == isChosen(id))
        return true;
    if (chosen) {
        // Choosing is refused when the limit is reached, when the id names no plan, or when it is
        // the active plan. Unchoosing is never refused.
        if (!canChooseMore() || !findPlan(m_plans.plans(), id) || m_plans.activePlanId() == id)
            return false;
        m_chosen.append(id);
    } else {
        m_chosen.removeAll(id);
    }
    writeChoice();
    update(true);
    return true;
}

void ComparisonStore::readChoice()
{
    if (!m_preferences.available())
        return;
    const std::optional<QString> stored = m_preferences.read(ComparedPlansPreferenceKey);
    if (!stored)
        return;
    // Empty parts, overlong ids and repeats are skipped, and reading stops after MaxCompared ids.
    // For example, "a,,a, b" gives a and b.
    for (const QString& part : stored->split(u',', Qt::SkipEmptyParts)) {
        const QString id = part.trimmed();
        if (id.isEmpty() || id.size() > MaxIdLength || m_chosen.contains(id))
            continue;
        m_chosen.append(id);
        if (m_chosen.size() == MaxCompared)
            break;
    }
}

void ComparisonStore::writeChoice()
{
    if (!m_preferences.available())
        return;
    // An empty choice removes the key rather than storing an empty string.
    if (m_chosen.isEmpty())
        m_preferences.remove(ComparedPlansPreferenceKey);
    else
        m_preferences.write(ComparedPlansPreferenceKey, m_chosen.join(u','));
}

void ComparisonStore::update(bool choiceChanged)
{
    const QList<InvestmentPlan>& plans = m_plans.plans();
    bool changed = choiceChanged;
    // Until the plans are loaded, a missing plan may only not be loaded yet.
    if (m_plans.initialized()) {
        const qsizetype before = m_chosen.size();
        m_chosen.removeIf([&plans](const QString& id) { return !findPlan(plans, id); });
        if (m_chosen.size() != before) {
            writeChoice();
            changed = true;
        }
    }

    std::vector<ComparedPlan> compared;
    for (const QString& id : std::as_const(m_chosen)) {
        const InvestmentPlan* plan = findPlan(plans, id);
        // The active plan stays in m_chosen but is left out of the comparison, so it comes back
        // once another plan becomes active.
        if (!plan || m_plans.activePlanId() == id)
            continue;
        auto cached = m_cache.find(id);
        // Parameters that are not equal to themselves (NaN from a damaged document) never
        // validate, so checking them again costs no simulation.
        if (cached == m_cache.end() || !(cached->second.params == plan->params)) {
            // Every plan whose parameters changed is validated again, but only the plans that pass
            // are simulated, and only a simulation counts as a change here.
            Cached fresh{plan->params, validateParams(plan->params), std::nullopt};
            if (fresh.errors.empty()) {
                fresh.result = simulate(plan->params);
                ++m_simulations;
                changed = true;
            }
            cached = m_cache.insert_or_assign(id, std::move(fresh)).first;
        }
        compared.push_back(ComparedPlan{plan->id, plan->name, plan->currency, cached->second.errors,
                                        cached->second.result});
    }
    // Results of plans no longer chosen are not kept.
    std::erase_if(m_cache, [this](const auto& entry) { return !m_chosen.contains(entry.first); });

    // The comparison counts as unchanged when the lists have the same length and every pair
    // matches under sameShown. std::equal is reached only when the sizes match, so it never reads
    // past the end of m_compared.
    changed = changed || compared.size() != m_compared.size() ||
              !std::equal(compared.begin(), compared.end(), m_compared.begin(), sameShown);
    m_compared = std::move(compared);
    if (changed)
        Q_EMIT comparisonChanged();
}

} // namespace vantorel
