#pragma once

#include "state/DatabaseError.h"
#include "state/InvestmentPlan.h"
#include "state/PlanSnapshot.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QPromise>
#include <QString>

#include <memory>
#include <optional>

namespace vantorel {

class CalculatorStore;
class Clock;
class LocaleStore;
class PlanStore;
class PreferenceStore;

// The stored investment plans in memory and the active plan. Activating a plan applies its
// parameters, currency and UI language; nothing reaches a plan except through
// saveActivePlan. Lives on the UI thread and continues there after every wait for the plan
// database, so the UI never waits for the disk.
//
// Every operation answers a future that finishes once the operation has fully ended (state
// updated, flags reset). Apart from refreshPlans, none of them fails: a failure leaves its
// message in error(). When the store is destroyed first, its futures end cancelled and the
// database still completes the writes already asked for.
//
// activePlan(), sortedPlans() and defaultPlan() are derived from plans() and activePlanId():
// views re-read them on plansChanged and activePlanChanged.
//
// Every write that changes a stored plan names the revision of the plan in memory, so that a
// plan changed by another window of the application is never silently overwritten: such a
// write fails with the conflict message. A write waits for the writes of the same kind asked
// for before it (the background record of a switch), so that its own earlier revisions never
// count as a change made elsewhere.
class PlansStore : public QObject {
    Q_OBJECT

public:
    // Texts for failures that carry no message of their own; the same in every language.
    static constexpr QStringView LoadFailed = u"Failed to load plans";
    static constexpr QStringView UsageFailed = u"Failed to update plan usage";
    static constexpr QStringView SaveFailed = u"Failed to save plan";
    static constexpr QStringView CreateFailed = u"Failed to create plan";
    static constexpr QStringView RenameFailed = u"Failed to rename plan";
    static constexpr QStringView SetDefaultFailed = u"Failed to set default plan";
    static constexpr QStringView DeleteFailed = u"Failed to delete plan";
    static constexpr QStringView ImportFailed = u"Failed to import plans";

    // The clock gives the time of last use; every other time is the plan store's.
    PlansStore(PlanStore& planStore, const Clock& clock, CalculatorStore& calculator,
               LocaleStore& locale, PreferenceStore& preferences, QObject* parent = nullptr);
    ~PlansStore() override;

    // In the order of the last full listing (ascending id), plans created since at the end.
    const QList<InvestmentPlan>& plans() const { return m_plans; }
    const std::optional<QString>& activePlanId() const { return m_activePlanId; }
    bool loading() const { return m_loading; }
    bool saving() const { return m_saving; }
    // The message of the last failure, in the current UI language (it follows a change of
    // language); the fixed texts above are the same in every language.
    const std::optional<QString>& error() const { return m_error; }
    bool initialized() const { return m_initialized; }
    // Stored plans that the last full listing could not read at all; they stay untouched.
    int unreadablePlans() const { return m_unreadablePlans; }

    std::optional<InvestmentPlan> activePlan() const;
    // Default plans first, then by name under the collation of the environment's default
    // locale (QLocale()); plans with equal keys keep their order in plans().
    QList<InvestmentPlan> sortedPlans() const;
    std::optional<InvestmentPlan> defaultPlan() const;

    // The calculator's parameters (copied), currency and the UI language.
    PlanSnapshot captureSnapshot() const;
    // What a new plan starts from: the default plan's stored values, or captureSnapshot()
    // when there is no default plan.
    PlanSnapshot templateSnapshot() const;
    // Parameters (copied), then currency, then UI language, as stored and unchecked.
    void applyPlan(const InvestmentPlan& plan);

    // Loads the plans, creates the default plan on the very first start, leaves exactly one
    // default plan (the earliest created when there are several) and activates the
    // remembered plan (or the default, or the first). Does nothing once it has succeeded.
    QFuture<void> initialize();
    // Replaces plans() with a fresh listing; fails with the listing's error.
    QFuture<void> refreshPlans();
    // Applies the plan at once and remembers it as active; its id reaches the preference
    // store at the next turn of the event loop, after the page has been drawn, and the time
    // of use is written in the background (its failure is left in error(), the switch
    // stands). Unknown ids are ignored.
    QFuture<void> setActivePlan(const QString& id);
    // Writes the current parameters, currency and UI language into the active plan.
    QFuture<void> saveActivePlan();
    // Creates a plan from templateSnapshot() and makes it active.
    QFuture<void> saveAsNewPlan(const QString& name);
    QFuture<void> renamePlan(const QString& id, const QString& name);
    // Makes the plan the only default; the active plan stays and nothing is applied.
    QFuture<void> markDefaultPlan(const QString& id);
    // Deletes the plan; when it was active, the default (or the first) plan is activated.
    QFuture<void> removePlan(const QString& id);
    // Creates the plans (read from a file) as new plans in one write: all or, on a failure,
    // none. They are appended to plans(), never become the default, and nothing is applied
    // or activated. An empty list does nothing.
    QFuture<void> importPlans(const QList<NewPlan>& plans);

Q_SIGNALS:
    void plansChanged();
    void activePlanChanged();
    void loadingChanged();
    void savingChanged();
    void errorChanged();
    void unreadablePlansChanged();

private:
    using Done = std::shared_ptr<QPromise<void>>;

    // What went wrong: the database's own error, or a fixed text when there is none.
    struct Failure {
        std::optional<DatabaseError> error;
        QString fallback;
    };

    // The failure a finished future ended with, or none. A database error without any words
    // of its own, like every other failure, is shown as fallback.
    template <typename T>
    static std::optional<Failure> failureOf(const QFuture<T>& future, QStringView fallback);

    void ensureDefaultPlan(const Done& done);
    void activateAtStart(const Done& done);
    void finishInitialize(const Done& done, const std::optional<Failure>& failure);

    // The course of every write: saving while it runs, the last error cleared as it starts,
    // its own failure (or the fallback text) left in error. finished runs after a success and
    // answers what still has to end before saving does.
    template <typename T, typename Finished>
    QFuture<void> write(QFuture<T> operation, QStringView fallback, Finished finished);
    // Starts the operation once every revision-checked write asked for before it has ended.
    template <typename T, typename Start>
    QFuture<T> inTurn(Start start);
    std::optional<QString> revisionOf(const QString& id) const;

    const InvestmentPlan* planWithId(const QString& id) const;
    void setPlans(QList<InvestmentPlan> plans);
    void replacePlan(const InvestmentPlan& plan);
    void setActivePlanId(const std::optional<QString>& id);
    void setLoading(bool loading);
    void setSaving(bool saving);
    void setFailure(const std::optional<Failure>& failure);
    void showFailure();
    void setUnreadablePlans(int count);

    PlanStore& m_planStore;
    const Clock& m_clock;
    CalculatorStore& m_calculator;
    LocaleStore& m_locale;
    PreferenceStore& m_preferences;

    QList<InvestmentPlan> m_plans;
    std::optional<QString> m_activePlanId;
    bool m_loading = false;
    bool m_saving = false;
    std::optional<Failure> m_failure;
    std::optional<QString> m_error;
    bool m_initialized = false;
    int m_unreadablePlans = 0;
    // The last revision-checked write asked for; the next one starts when it has ended.
    QFuture<void> m_turn;
};

} // namespace vantorel
