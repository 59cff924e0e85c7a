#include "state/PlansStore.h"

#include "localisation/LocaleStore.h"
#include "localisation/PreferenceStore.h"
#include "state/CalculatorStore.h"
#include "state/Clock.h"
#include "state/DatabaseError.h"
#include "state/PlanDocument.h"
#include "state/PlanStore.h"

#include <QCollator>
#include <QFutureWatcher>

#include <algorithm>
#include <exception>
#include <utility>

namespace vantorel {

namespace {

std::shared_ptr<QPromise<void>> started()
{
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    return done;
}

// Calls handler(future) on context's thread once future has finished. QFuture::then(context,
// ...) would do the same, but in Qt 6.4 it asserts when the context is gone by the time the
// future finishes; here the handler is simply dropped with its context, so closing the
// window while a write is still on its way is harmless.
template <typename T, typename Handler>
void whenFinished(QObject* context, QFuture<T> future, Handler handler)
{
    auto* watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context,
                     [watcher, handler = std::move(handler)]() mutable {
                         watcher->deleteLater();
                         handler(watcher->future());
                     });
    watcher->setFuture(std::move(future));
}

// The exception a finished future failed with, or none. An operation that was abandoned
// without an exception (the database closed under it) counts as a failure without a message.
template <typename T>
std::exception_ptr failureOf(QFuture<T> future)
{
    try {
        future.waitForFinished();
    } catch (...) {
        return std::current_exception();
    }
    if (future.isCanceled())
        return std::make_exception_ptr(QException());
    return nullptr;
}

// What the user is shown for a failed future: the database's own message, or fallback when
// the failure has none.
template <typename T>
std::optional<QString> failureMessage(QFuture<T> future, QStringView fallback)
{
    const std::exception_ptr failure = failureOf(std::move(future));
    if (!failure)
        return std::nullopt;
    try {
        std::rethrow_exception(failure);
    } catch (const DatabaseError& error) {
        if (!error.message().isEmpty())
            return error.message();
    } catch (...) {
    }
    return fallback.toString();
}

} // namespace

PlansStore::PlansStore(PlanStore& planStore, const Clock& clock, CalculatorStore& calculator,
                       LocaleStore& locale, PreferenceStore& preferences, QObject* parent)
    : QObject(parent)
    , m_planStore(planStore)
    , m_clock(clock)
    , m_calculator(calculator)
    , m_locale(locale)
    , m_preferences(preferences)
{}

PlansStore::~PlansStore() = default;

std::optional<InvestmentPlan> PlansStore::activePlan() const
{
    if (!m_activePlanId)
        return std::nullopt;
    if (const InvestmentPlan* plan = planWithId(*m_activePlanId))
        return *plan;
    return std::nullopt;
}

QList<InvestmentPlan> PlansStore::sortedPlans() const
{
    QList<InvestmentPlan> sorted = m_plans;
    const QCollator collator; // the environment's default locale, not the UI language
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&collator](const InvestmentPlan& a, const InvestmentPlan& b) {
                         if (a.isDefault != b.isDefault)
                             return a.isDefault;
                         return collator.compare(a.name, b.name) < 0;
                     });
    return sorted;
}

std::optional<InvestmentPlan> PlansStore::defaultPlan() const
{
    const auto found = std::find_if(m_plans.cbegin(), m_plans.cend(),
                                    [](const InvestmentPlan& plan) { return plan.isDefault; });
    if (found == m_plans.cend())
        return std::nullopt;
    return *found;
}

PlanSnapshot PlansStore::captureSnapshot() const
{
    return {deepCopy(m_calculator.params()), m_calculator.currency(), m_locale.currentLocale()};
}

PlanSnapshot PlansStore::templateSnapshot() const
{
    if (const std::optional<InvestmentPlan> plan = defaultPlan())
        return {deepCopy(plan->params), plan->currency, plan->locale};
    return captureSnapshot();
}

void PlansStore::applyPlan(const InvestmentPlan& plan)
{
    m_calculator.setParams(deepCopy(plan.params));
    m_calculator.setCurrency(plan.currency);
    m_locale.setLocale(plan.locale);
}

QFuture<void> PlansStore::initialize()
{
    if (m_initialized)
        return QtFuture::makeReadyFuture();
    const Done done = started();
    setLoading(true);
    setError(std::nullopt);
    whenFinished(this, refreshPlans(), [this, done](const QFuture<void>& refreshed) {
        if (const std::optional<QString> failure = failureMessage(refreshed, LoadFailed))
            return finishInitialize(done, failure);
        ensureDefaultPlan(done);
    });
    return done->future();
}

void PlansStore::ensureDefaultPlan(const Done& done)
{
    if (m_plans.isEmpty()) {
        // The very first start: the calculator still holds the default parameters and the
        // stored currency, the UI the stored language, and the first plan keeps them.
        const QString name = m_locale.translate("plans.defaultName");
        whenFinished(this, m_planStore.createPlan(name, captureSnapshot(), true),
                     [this, done](const QFuture<InvestmentPlan>& created) {
                         if (const std::optional<QString> failure =
                                 failureMessage(created, LoadFailed))
                             return finishInitialize(done, failure);
                         setPlans({created.result()});
                         activateAtStart(done);
                     });
        return;
    }
    if (!defaultPlan()) {
        whenFinished(this, m_planStore.setDefaultPlan(m_plans.first().id),
                     [this, done](const QFuture<QList<InvestmentPlan>>& listed) {
                         if (const std::optional<QString> failure =
                                 failureMessage(listed, LoadFailed))
                             return finishInitialize(done, failure);
                         setPlans(listed.result());
                         activateAtStart(done);
                     });
        return;
    }
    activateAtStart(done);
}

void PlansStore::activateAtStart(const Done& done)
{
    std::optional<QString> chosen;
    const std::optional<QString> stored =
        m_preferences.available() ? m_preferences.read(ActivePlanPreferenceKey) : std::nullopt;
    if (stored && planWithId(*stored))
        chosen = stored;
    else if (const std::optional<InvestmentPlan> plan = defaultPlan())
        chosen = plan->id;
    else if (!m_plans.isEmpty())
        chosen = m_plans.first().id;
    if (!chosen)
        return finishInitialize(done, std::nullopt);
    whenFinished(this, setActivePlan(*chosen),
                 [this, done](const QFuture<void>&) { finishInitialize(done, std::nullopt); });
}

void PlansStore::finishInitialize(const Done& done, const std::optional<QString>& failure)
{
    // After a failure a later call starts again; plans keeps what was loaded so far.
    if (failure)
        setError(failure);
    else
        m_initialized = true;
    setLoading(false);
    done->finish();
}

QFuture<void> PlansStore::refreshPlans()
{
    const Done done = started();
    whenFinished(this, m_planStore.listPlans(),
                 [this, done](const QFuture<QList<InvestmentPlan>>& listed) {
                     if (const std::exception_ptr failure = failureOf(listed))
                         done->setException(failure);
                     else
                         setPlans(listed.result());
                     done->finish();
                 });
    return done->future();
}

QFuture<void> PlansStore::setActivePlan(const QString& id)
{
    const InvestmentPlan* found = planWithId(id);
    if (!found)
        return QtFuture::makeReadyFuture();
    // A copy: the views that hear of the switch may change plans.
    const InvestmentPlan plan = *found;
    // Everything the user sees switches before the first wait.
    applyPlan(plan);
    setActivePlanId(id);
    if (m_preferences.available())
        m_preferences.write(ActivePlanPreferenceKey, id);

    const Done done = started();
    const PlanPatch use{.lastUsedAt = timestampText(m_clock.nowUtc())};
    whenFinished(this, m_planStore.updatePlan(id, use, {.touchUpdatedAt = false}),
                 [this, done](const QFuture<InvestmentPlan>& used) {
                     // An earlier error stays; a failed record only adds its own.
                     if (const std::optional<QString> failure = failureMessage(used, UsageFailed))
                         setError(failure);
                     else
                         replacePlan(used.result());
                     done->finish();
                 });
    return done->future();
}

QFuture<void> PlansStore::saveActivePlan()
{
    if (!m_activePlanId)
        return QtFuture::makeReadyFuture();
    const Done done = started();
    setSaving(true);
    setError(std::nullopt);
    const PlanSnapshot snapshot = captureSnapshot();
    const PlanPatch patch{
        .params = snapshot.params, .currency = snapshot.currency, .locale = snapshot.locale};
    whenFinished(this, m_planStore.updatePlan(*m_activePlanId, patch),
                 [this, done](const QFuture<InvestmentPlan>& saved) {
                     if (const std::optional<QString> failure = failureMessage(saved, SaveFailed))
                         setError(failure);
                     else
                         replacePlan(saved.result());
                     finishSaving(done);
                 });
    return done->future();
}

QFuture<void> PlansStore::saveAsNewPlan(const QString& name)
{
    const Done done = started();
    setSaving(true);
    setError(std::nullopt);
    whenFinished(this, m_planStore.createPlan(name, templateSnapshot()),
                 [this, done](const QFuture<InvestmentPlan>& created) {
                     if (const std::optional<QString> failure =
                             failureMessage(created, CreateFailed)) {
                         setError(failure);
                         return finishSaving(done);
                     }
                     const InvestmentPlan plan = created.result();
                     QList<InvestmentPlan> plans = m_plans;
                     plans.append(plan);
                     setPlans(std::move(plans));
                     whenFinished(this, setActivePlan(plan.id),
                                  [this, done](const QFuture<void>&) { finishSaving(done); });
                 });
    return done->future();
}

QFuture<void> PlansStore::renamePlan(const QString& id, const QString& name)
{
    const Done done = started();
    setSaving(true);
    setError(std::nullopt);
    whenFinished(this, m_planStore.updatePlan(id, {.name = name}),
                 [this, done](const QFuture<InvestmentPlan>& renamed) {
                     if (const std::optional<QString> failure =
                             failureMessage(renamed, RenameFailed))
                         setError(failure);
                     else
                         replacePlan(renamed.result());
                     finishSaving(done);
                 });
    return done->future();
}

QFuture<void> PlansStore::markDefaultPlan(const QString& id)
{
    const Done done = started();
    setSaving(true);
    setError(std::nullopt);
    whenFinished(this, m_planStore.setDefaultPlan(id),
                 [this, done](const QFuture<QList<InvestmentPlan>>& listed) {
                     if (const std::optional<QString> failure =
                             failureMessage(listed, SetDefaultFailed))
                         setError(failure);
                     else
                         setPlans(listed.result());
                     finishSaving(done);
                 });
    return done->future();
}

QFuture<void> PlansStore::removePlan(const QString& id)
{
    const Done done = started();
    setSaving(true);
    setError(std::nullopt);
    whenFinished(this, m_planStore.deletePlan(id), [this, done, id](const QFuture<void>& deleted) {
        if (const std::optional<QString> failure = failureMessage(deleted, DeleteFailed)) {
            setError(failure);
            return finishSaving(done);
        }
        QList<InvestmentPlan> plans = m_plans;
        plans.removeIf([&id](const InvestmentPlan& plan) { return plan.id == id; });
        setPlans(std::move(plans));
        if (m_activePlanId != id)
            return finishSaving(done);
        std::optional<QString> next;
        if (const std::optional<InvestmentPlan> plan = defaultPlan())
            next = plan->id;
        else if (!m_plans.isEmpty())
            next = m_plans.first().id;
        if (next) {
            whenFinished(this, setActivePlan(*next),
                         [this, done](const QFuture<void>&) { finishSaving(done); });
            return;
        }
        setActivePlanId(std::nullopt);
        if (m_preferences.available())
            m_preferences.remove(ActivePlanPreferenceKey);
        finishSaving(done);
    });
    return done->future();
}

void PlansStore::finishSaving(const Done& done)
{
    setSaving(false);
    done->finish();
}

const InvestmentPlan* PlansStore::planWithId(const QString& id) const
{
    const auto found = std::find_if(m_plans.cbegin(), m_plans.cend(),
                                    [&id](const InvestmentPlan& plan) { return plan.id == id; });
    return found == m_plans.cend() ? nullptr : &*found;
}

void PlansStore::setPlans(QList<InvestmentPlan> plans)
{
    m_plans = std::move(plans);
    Q_EMIT plansChanged();
}

void PlansStore::replacePlan(const InvestmentPlan& plan)
{
    // A plan deleted while its write was on the way stays deleted.
    const auto found =
        std::find_if(m_plans.begin(), m_plans.end(),
                     [&plan](const InvestmentPlan& held) { return held.id == plan.id; });
    if (found == m_plans.end())
        return;
    *found = plan;
    Q_EMIT plansChanged();
}

void PlansStore::setActivePlanId(const std::optional<QString>& id)
{
    if (m_activePlanId == id)
        return;
    m_activePlanId = id;
    Q_EMIT activePlanChanged();
}

void PlansStore::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}

void PlansStore::setSaving(bool saving)
{
    if (m_saving == saving)
        return;
    m_saving = saving;
    Q_EMIT savingChanged();
}

void PlansStore::setError(const std::optional<QString>& error)
{
    if (m_error == error)
        return;
    m_error = error;
    Q_EMIT errorChanged();
}

} // namespace vantorel
