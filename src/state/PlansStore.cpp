/*
 * Holds the plans, the active plan, the loading and saving flags and the error text that the UI
 * shows, and drives PlanStore from this object's thread. Each operation answers a future of its
 * own, made from a started promise, which finishes once the database job and any follow-up step
 * here are done. Updates and deletes that depend on a plan's revision run one after another
 * through inTurn, which chains them on m_turn. write wraps an operation with the saving flag,
 * turns a failure into a Failure and runs its follow-up. initialize loads the plans, makes one
 * plan the default when there are none or several, and then activates a plan.
 */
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
    // Shared, so the lambdas that outlive the call can finish it. It is already started, so its
    // future runs until finish is called.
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
    // Parented to the context, so the watcher is deleted with it, and the connection's receiver is
    // the context, so the handler is never run after the context is gone.
    auto* watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context,
                     [watcher, handler = std::move(handler)]() mutable {
                         watcher->deleteLater();
                         handler(watcher->future());
                     });
    // The future is set after connecting, so a future that has already finished still delivers its
    // finished signal to the handler.
    watcher->setFuture(std::move(future));
}

// The exception a finished future failed with, or none. An operation that was abandoned
// without an exception (the database closed under it) counts as a failure without a message.
template <typename T>
std::exception_ptr exceptionOf(QFuture<T> future)
{
    try {
        // Futures passed here have already finished, so the wait does not block. It rethrows the
        // exception the future failed with.
        future.waitForFinished();
    } catch (...) {
        return std::current_exception();
    }
    // Gives a QException with no message, which failureOf turns into a Failure carrying only the
    // fallback text.
    if (future.isCanceled())
        return std::make_exception_ptr(QException());
    return nullptr;
}

// Earlier creation first; a time that cannot be read counts as the latest.
bool createdBefore(const InvestmentPlan& plan, const InvestmentPlan& other)
{
    const QDateTime time = QDateTime::fromString(plan.createdAt, Qt::ISODateWithMs);
    const QDateTime otherTime = QDateTime::fromString(other.createdAt, Qt::ISODateWithMs);
    // Example: when one time is valid and the other is not, the valid one comes first. When
    // neither is valid, the result is false, so the plan found first is kept.
    if (time.isValid() != otherTime.isValid())
        return time.isValid();
    return time.isValid() && time < otherTime;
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
    , m_turn(QtFuture::makeReadyFuture())
{
    // Messages are shown in the UI language, also one that arrived before a switch.
    connect(&m_locale, &LocaleStore::localeChanged, this, &PlansStore::showFailure);
}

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
    // The sort is stable: the default plan comes first, then names in collator order, and plans
    // with equal names keep their loaded order.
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
    // A new plan starts from the default plan's content, and from the calculator's current state
    // only when no plan is default.
    if (const std::optional<InvestmentPlan> plan = defaultPlan())
        return {deepCopy(plan->params), plan->currency, plan->locale};
    return captureSnapshot();
}

void PlansStore::applyPlan(const InvestmentPlan& plan)
{
    // Params, then currency, then the UI language.
    m_calculator.setParams(deepCopy(plan.params));
    m_calculator.setCurrency(plan.currency);
    m_locale.setLocale(plan.locale);
}

template <typename T>
std::optional<PlansStore::Failure> PlansStore::failureOf(const QFuture<T>& future,
                                                         QStringView fallback)
{
    // A DatabaseError with a message is kept for display. One with an empty message, or any other
    // exception, yields a Failure with only the fallback text.
    const std::exception_ptr failure = exceptionOf(future);
    if (!failure)
        return std::nullopt;
    try {
        std::rethrow_exception(failure);
    } catch (const DatabaseError& error) {
        if (!error.message().isEmpty())
            return Failure{error, fallback.toString()};
    } catch (...) {
    }
    return Failure{std::nullopt, fallback.toString()};
}

template <typename T, typename Start>
QFuture<T> PlansStore::inTurn(Start start)
{
    // The promise stands for the whole turn. start is called only once the previous turn has
    // finished, so the revision read inside it is taken then, not when the call was made.
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    QFuture<T> future = promise->future();
    auto run = [this, promise, start = std::move(start)]() mutable {
        // Passes the operation's exception or result on to the turn's promise, then finishes it.
        whenFinished(this, start(), [promise](const QFuture<T>& finished) {
            if (const std::exception_ptr failure = exceptionOf(finished))
                promise->setException(failure);
            else if constexpr (!std::is_void_v<T>)
                promise->addResult(finished.result());
            promise->finish();
        });
    };
    if (m_turn.isFinished())
        run();
    else
        whenFinished(this, m_turn, [run = std::move(run)](const QFuture<void>&) mutable { run(); });
    // The next call waits for this turn. Its handler runs whether this turn failed or not, so a
    // failed write does not stop the ones queued after it.
    m_turn = QFuture<void>(future);
    return future;
}

template <typename T, typename Finished>
QFuture<void> PlansStore::write(QFuture<T> operation, QStringView fallback, Finished finished)
{
    const Done done = started();
    // Any earlier error is cleared when a write starts.
    setSaving(true);
    setFailure(std::nullopt);
    const auto finish = [this, done] {
        setSaving(false);
        done->finish();
    };
    whenFinished(this, std::move(operation),
                 [this, fallback, finished = std::move(finished), finish](const QFuture<T>& ended) {
                     // On failure the error is shown, the follow-up is skipped, and the returned
                     // future still finishes without an exception: callers learn of failures only
                     // through the error text.
                     if (const std::optional<Failure> failure = failureOf(ended, fallback)) {
                         setFailure(failure);
                         return finish();
                     }
                     // The follow-up may itself wait (setActivePlan, for instance), and saving
                     // stays true until it has finished.
                     whenFinished(this, finished(ended),
                                  [finish](const QFuture<void>&) { finish(); });
                 });
    return done->future();
}

std::optional<QString> PlansStore::revisionOf(const QString& id) const
{
    // The revision of the copy held here. For an unknown id it is none, and the update then runs
    // without a conflict check.
    if (const InvestmentPlan* plan = planWithId(id))
        return plan->rev;
    return std::nullopt;
}

QFuture<void> PlansStore::initialize()
{
    // A second call after success answers at once.
    if (m_initialized)
        return QtFuture::makeReadyFuture();
    const Done done = started();
    setLoading(true);
    setFailure(std::nullopt);
    // If loading fails, nothing is created and the failure ends initialization.
    whenFinished(this, refreshPlans(), [this, done](const QFuture<void>& refreshed) {
        if (const std::optional<Failure> failure = failureOf(refreshed, LoadFailed))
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
        // The first plan is created as the default, with its name in the UI language.
        whenFinished(this, m_planStore.createPlan(name, captureSnapshot(), true),
                     [this, done](const QFuture<InvestmentPlan>& created) {
                         if (const std::optional<Failure> failure = failureOf(created, LoadFailed))
                             return finishInitialize(done, failure);
                         setPlans({created.result()});
                         activateAtStart(done);
                     });
        return;
    }
    // No default plan, or several (two first starts at the same moment each made one): the
    // smallest id, or the earliest created default, becomes the only one.
    std::optional<QString> keep;
    const InvestmentPlan* earliest = nullptr;
    int defaults = 0;
    for (const InvestmentPlan& plan : m_plans) {
        if (!plan.isDefault)
            continue;
        ++defaults;
        if (!earliest || createdBefore(plan, *earliest))
            earliest = &plan;
    }
    // Example: plans a, b and c with no default, so a, the first as loaded, is kept. Two defaults
    // created at 10:00:01 and 10:00:00, so the 10:00:00 one is kept. Exactly one default means no
    // write.
    if (defaults == 0)
        keep = m_plans.first().id;
    else if (defaults > 1)
        keep = earliest->id;
    if (!keep)
        return activateAtStart(done);
    whenFinished(this, m_planStore.setDefaultPlan(*keep),
                 [this, done](const QFuture<QList<InvestmentPlan>>& listed) {
                     if (const std::optional<Failure> failure = failureOf(listed, LoadFailed))
                         return finishInitialize(done, failure);
                     setPlans(listed.result());
                     activateAtStart(done);
                 });
}

void PlansStore::activateAtStart(const Done& done)
{
    std::optional<QString> chosen;
    // The preference store may be unavailable, and then no stored id is read.
    const std::optional<QString> stored =
        m_preferences.available() ? m_preferences.read(ActivePlanPreferenceKey) : std::nullopt;
    // A stored id counts only while that plan still exists. Otherwise the default plan is chosen,
    // then the first plan.
    if (stored && planWithId(*stored))
        chosen = stored;
    else if (const std::optional<InvestmentPlan> plan = defaultPlan())
        chosen = plan->id;
    else if (!m_plans.isEmpty())
        chosen = m_plans.first().id;
    if (!chosen)
        return finishInitialize(done, std::nullopt);
    // A failure to record the use does not fail initialization; setActivePlan reports its own
    // error.
    whenFinished(this, setActivePlan(*chosen),
                 [this, done](const QFuture<void>&) { finishInitialize(done, std::nullopt); });
}

void PlansStore::finishInitialize(const Done& done, const std::optional<Failure>& failure)
{
    // After a failure a later call starts again; plans keeps what was loaded so far.
    if (failure)
        setFailure(failure);
    else
        m_initialized = true;
    // loading is cleared after both success and failure.
    setLoading(false);
    done->finish();
}

QFuture<void> PlansStore::refreshPlans()
{
    const Done done = started();
    whenFinished(this, m_planStore.listPlansAndUnreadable(),
                 [this, done](const QFuture<PlanListing>& listed) {
                     if (const std::exception_ptr failure = exceptionOf(listed)) {
                         // The original exception is passed on, so initialize's failureOf still
                         // sees the DatabaseError and its message.
                         done->setException(failure);
                     } else {
                         setPlans(listed.result().plans);
                         setUnreadablePlans(listed.result().unreadable);
                         // Shown where failures are, until the next plan operation starts.
                         if (listed.result().notice)
                             setFailure(Failure{listed.result().notice, LoadFailed.toString()});
                     }
                     done->finish();
                 });
    return done->future();
}

QFuture<void> PlansStore::setActivePlan(const QString& id)
{
    const InvestmentPlan* found = planWithId(id);
    // An unknown id changes nothing.
    if (!found)
        return QtFuture::makeReadyFuture();
    // A copy: the views that hear of the switch may change plans.
    const InvestmentPlan plan = *found;
    // Everything the user sees switches before the first wait.
    applyPlan(plan);
    setActivePlanId(id);
    // The preference store waits for the disk: the id is written once the page has been
    // drawn with the plan (the paint is already queued), unless another plan came first.
    QMetaObject::invokeMethod(
        this,
        [this, id] {
            if (m_activePlanId == id && m_preferences.available())
                m_preferences.write(ActivePlanPreferenceKey, id);
        },
        Qt::QueuedConnection);

    const Done done = started();
    // The time of the switch is taken now, not when the turn runs.
    const PlanPatch use{.lastUsedAt = timestampText(m_clock.nowUtc())};
    QFuture<InvestmentPlan> used = inTurn<InvestmentPlan>([this, id, use] {
        // touchUpdatedAt is false, so switching plans does not count as an edit.
        return m_planStore.updatePlan(id, use,
                                      {.touchUpdatedAt = false, .baseRev = revisionOf(id)});
    });
    // done finishes after the use is recorded, also when recording failed.
    whenFinished(this, used, [this, done](const QFuture<InvestmentPlan>& recorded) {
        // An earlier error stays; a failed record only adds its own.
        if (const std::optional<Failure> failure = failureOf(recorded, UsageFailed))
            setFailure(failure);
        else
            replacePlan(recorded.result());
        done->finish();
    });
    return done->future();
}

QFuture<void> PlansStore::saveActivePlan()
{
    if (!m_activePlanId)
        return QtFuture::makeReadyFuture();
    const QString id = *m_activePlanId;
    // The content is captured when the save is called, not when its turn starts.
    const PlanSnapshot snapshot = captureSnapshot();
    const PlanPatch patch{
        .params = snapshot.params, .currency = snapshot.currency, .locale = snapshot.locale};
    return write(inTurn<InvestmentPlan>([this, id, patch] {
                     return m_planStore.updatePlan(id, patch, {.baseRev = revisionOf(id)});
                 }),
                 SaveFailed, [this](const QFuture<InvestmentPlan>& saved) {
                     replacePlan(saved.result());
                     return QtFuture::makeReadyFuture();
                 });
}

QFuture<void> PlansStore::saveAsNewPlan(const QString& name)
{
    // Not queued through inTurn: a new plan has no revision to wait for. The created plan is
    // appended, then made active, which also applies its content to the calculator.
    return write(m_planStore.createPlan(name, templateSnapshot()), CreateFailed,
                 [this](const QFuture<InvestmentPlan>& created) {
                     const InvestmentPlan plan = created.result();
                     QList<InvestmentPlan> plans = m_plans;
                     plans.append(plan);
                     setPlans(std::move(plans));
                     return setActivePlan(plan.id);
                 });
}

QFuture<void> PlansStore::renamePlan(const QString& id, const QString& name)
{
    return write(inTurn<InvestmentPlan>([this, id, name] {
                     return m_planStore.updatePlan(id, {.name = name}, {.baseRev = revisionOf(id)});
                 }),
                 RenameFailed, [this](const QFuture<InvestmentPlan>& renamed) {
                     replacePlan(renamed.result());
                     return QtFuture::makeReadyFuture();
                 });
}

QFuture<void> PlansStore::markDefaultPlan(const QString& id)
{
    return write(m_planStore.setDefaultPlan(id), SetDefaultFailed,
                 [this](const QFuture<QList<InvestmentPlan>>& listed) {
                     // The answered list replaces the held one whole, including plans whose own
                     // write failed, as they were read.
                     setPlans(listed.result());
                     return QtFuture::makeReadyFuture();
                 });
}

QFuture<void> PlansStore::removePlan(const QString& id)
{
    // After the delete the plan leaves the list. If it was active, the default plan or else the
    // first plan becomes active. When no plan is left, the active id and the stored preference are
    // cleared.
    return write(inTurn<void>([this, id] { return m_planStore.deletePlan(id, revisionOf(id)); }),
                 DeleteFailed, [this, id](const QFuture<void>&) {
                     QList<InvestmentPlan> plans = m_plans;
                     plans.removeIf([&id](const InvestmentPlan& plan) { return plan.id == id; });
                     setPlans(std::move(plans));
                     if (m_activePlanId != id)
                         return QtFuture::makeReadyFuture();
                     std::optional<QString> next;
                     if (const std::optional<InvestmentPlan> plan = defaultPlan())
                         next = plan->id;
                     else if (!m_plans.isEmpty())
                         next = m_plans.first().id;
                     if (next)
                         return setActivePlan(*next);
                     setActivePlanId(std::nullopt);
                     if (m_preferences.available())
                         m_preferences.remove(ActivePlanPreferenceKey);
                     return QtFuture::makeReadyFuture();
                 });
}

QFuture<void> PlansStore::importPlans(const QList<NewPlan>& plans)
{
    // An empty list writes nothing and leaves the saving flag and the error alone.
    if (plans.isEmpty())
        return QtFuture::makeReadyFuture();
    return write(m_planStore.createPlans(plans), ImportFailed,
                 [this](const QFuture<QList<InvestmentPlan>>& created) {
                     QList<InvestmentPlan> all = m_plans;
                     // The created plans are appended in the order they were given.
                     all.append(created.result());
                     setPlans(std::move(all));
                     return QtFuture::makeReadyFuture();
                 });
}

const InvestmentPlan* PlansStore::planWithId(const QString& id) const
{
    const auto found = std::find_if(m_plans.cbegin(), m_plans.cend(),
                                    [&id](const InvestmentPlan& plan) { return plan.id == id; });
    // The pointer points into m_plans and is valid only until the list next changes; setActivePlan
    // copies the plan for that reason.
    return found == m_plans.cend() ? nullptr : &*found;
}

void PlansStore::setPlans(QList<InvestmentPlan> plans)
{
    m_plans = std::move(plans);
    // Emits even when the list is unchanged.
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
    // This setter and the ones below emit only on a real change.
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

void PlansStore::setFailure(const std::optional<Failure>& failure)
{
    // The Failure is kept and not only its text, so showFailure can render it again when the UI
    // language changes.
    m_failure = failure;
    showFailure();
}

void PlansStore::showFailure()
{
    std::optional<QString> text;
    if (m_failure)
        text = m_failure->error ? m_failure->error->message(m_locale.currentLocale())
                                : m_failure->fallback;
    // Compared as text, so re-rendering with the same result emits nothing.
    if (m_error == text)
        return;
    m_error = text;
    Q_EMIT errorChanged();
}

void PlansStore::setUnreadablePlans(int count)
{
    if (m_unreadablePlans == count)
        return;
    m_unreadablePlans = count;
    Q_EMIT unreadablePlansChanged();
}

} // namespace vantorel
