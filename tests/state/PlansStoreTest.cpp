/*
 * Exercises PlansStore from start to finish against a real plan database and an ini-backed
 * preference store in a temporary folder, with a fake clock and a counting id source so that
 * stamps and ids can be predicted. Each test builds a Session, the set of objects one application
 * run holds, through start(). Calling start() again destroys the previous session and preferences
 * first, so a restart sees only what reached disk. Store operations return QFutures, and finish()
 * runs the event loop until they end, which lets tests check state both before and after a write.
 * seed() writes through PlanStore directly, skipping PlansStore, to stand for plans left by an
 * earlier run.
 */
#include "state/PlansStore.h"

#include "DatabaseFiles.h"
#include "StateTestSupport.h"
#include "host/SettingsPreferenceStore.h"
#include "host/UnavailablePreferenceStore.h"
#include "localisation/LocaleStore.h"
#include "state/CalculatorStore.h"
#include "state/DocumentDatabase.h"
#include "state/PlanDocument.h"
#include "state/PlanFile.h"
#include "state/PlanStore.h"
#include "support/CountingPreferenceStore.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace vantorel::test {
namespace {

using test::namesOf;
using test::resultOf;
using test::utc;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Exact error text for a write that names a plan the database does not hold; tests compare error()
// against it verbatim.
const QString NotFound = QStringLiteral("This plan no longer exists.");

// Keeps list order, so ElementsAre on the result checks both which plans are present and the order
// plans() or sortedPlans() gives them.
QStringList idsOf(const QList<InvestmentPlan>& plans)
{
    QStringList ids;
    for (const InvestmentPlan& plan : plans)
        ids.append(plan.id);
    return ids;
}

// Waits, running the event loop as the UI thread would, until the operation has ended.
void finish(QFuture<void> future)
{
    // qWaitFor processes events while it polls, so continuations the store queues on this thread
    // can run; the 20-second bound turns a hang into a failure instead of a stalled run.
    ASSERT_TRUE(QTest::qWaitFor([&future] { return future.isFinished(); }, 20000))
        << "the operation never ended";
    // A write that fails and reports through error() still has to finish uncancelled, as the error
    // tests below rely on; only cancellation counts as abandoned here.
    EXPECT_FALSE(future.isCanceled()) << "the operation failed or was abandoned";
}

// Every object of one run of the application that the plans state touches.
struct Session {
    // Members are built in declaration order, not initialiser order; here both agree. The locale
    // and calculator read the preferences first, the database opens the folder, planStore wraps
    // the database, and plans needs all of them. Destruction runs in reverse, so plans goes before
    // the stores it refers to.
    Session(PreferenceStore& preferences, const QString& dataFolder, const Clock& clock,
            const UuidSource& uuids)
        : locale(preferences)
        , calculator(preferences)
        , database(dataFolder)
        , planStore(database, clock, uuids)
        , plans(planStore, clock, calculator, locale, preferences)
    {}

    LocaleStore locale;
    CalculatorStore calculator;
    // Opens the data folder; databaseFile() names the file inside it that tests damage or inspect
    // with raw SQL.
    DocumentDatabase database;
    // The synchronous layer that seed(), storedPlans() and the raw deletes call directly, which
    // bypasses PlansStore's in-memory list and error state.
    PlanStore planStore;
    // The object under test; it holds references to every member above it.
    PlansStore plans;
};

class PlansStoreTest : public ::testing::Test {
protected:
    // Sorting depends on the process-wide default QLocale, so the default is pinned to US English
    // here and restored in TearDown.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // The explicit resets are needed because members are destroyed in reverse declaration order,
    // which would remove m_dir before m_session and m_preferences. Resetting here closes the
    // database and the ini before the temporary folder is deleted, and the session goes first
    // because it refers to the preferences.
    void TearDown() override
    {
        m_session.reset();
        m_preferences.reset();
        // m_previousLocale is default-constructed with the fixture, so it captured the default
        // locale before SetUp replaced it.
        QLocale::setDefault(m_previousLocale);
    }

    // A subfolder that may not exist yet; a test that needs it before a session starts creates it
    // with mkpath.
    QString dataFolder() const { return m_dir.filePath(QStringLiteral("data")); }
    QString databaseFile() const
    {
        return QDir(dataFolder()).filePath(QStringLiteral("vantorel-plans.sqlite3"));
    }

    // A preference as the user left it before the application starts.
    void preset(QStringView key, const QString& value)
    {
        // Writes through a short-lived store on the same ini file. Tests also call it after
        // start() but before initialize(), and the session's own store still sees the value by the
        // time initialize reads it.
        SettingsPreferenceStore(iniPath()).write(key, value);
    }
    // Reads through the session's own store, so it reflects what the code under test wrote. It
    // dereferences m_preferences, so it is only usable after start().
    std::optional<QString> preference(QStringView key) const { return m_preferences->read(key); }

    // A new run over the same files, as after a restart: nothing is carried over.
    Session& start()
    {
        // The session goes before the preferences because Session members keep a reference to
        // them.
        m_session.reset();
        m_preferences.reset();
        m_preferences = std::make_unique<SettingsPreferenceStore>(iniPath());
        // The clock and id source belong to the fixture and outlive sessions, so time and id
        // counters carry on across restarts.
        m_session = std::make_unique<Session>(*m_preferences, dataFolder(), m_clock, m_uuids);
        return *m_session;
    }
    Session& startAndInitialize()
    {
        // initialize() runs to completion before the session is handed back, so callers see the
        // loaded or created plans at once.
        Session& session = start();
        finish(session.plans.initialize());
        return session;
    }

    // Plans written directly to the database, as an earlier run would have left them.
    InvestmentPlan seed(const QString& name, double years, bool isDefault = false)
    {
        // Only years differs from the defaults, which lets tests tell plans apart through
        // calculator.params().years after one is applied.
        SimulationParams params = defaultParams();
        params.years = years;
        // isDefault is passed straight through, so tests can seed several default plans or none.
        // Each seeded plan has currency EUR and language en. m_session must exist.
        return resultOf(m_session->planStore.createPlan(name, {params, QStringLiteral("EUR"), "en"},
                                                        isDefault));
    }
    // Lists the database contents through PlanStore, independent of the store's in-memory copy.
    QList<InvestmentPlan> storedPlans() { return resultOf(m_session->planStore.listPlans()); }

    // Fixed start instant; tests compare createdAt, updatedAt and lastUsedAt with nowText() after
    // moving the clock with advance().
    test::FakeClock m_clock{utc("2025-12-14T09:30:00.000Z")};
    test::CountingUuids m_uuids;
    // Recreated on each start() so that a restart reads the ini file afresh.
    std::unique_ptr<SettingsPreferenceStore> m_preferences;
    std::unique_ptr<Session> m_session;

    QString iniPath() const { return m_dir.filePath(QStringLiteral("preferences.ini")); }

    QTemporaryDir m_dir;

private:
    QLocale m_previousLocale;
};

TEST_F(PlansStoreTest, TheFirstStartCreatesTheDefaultPlanFromTheStartingState)
{
    // Both preferences are on disk before the first start, as a user's choices would be.
    preset(CurrencyPreferenceKey, QStringLiteral("CHF"));
    preset(LanguagePreferenceKey, QStringLiteral("en"));
    Session& session = startAndInitialize();
    const PlansStore& plans = session.plans;

    ASSERT_EQ(plans.plans().size(), 1);
    const InvestmentPlan plan = plans.plans().first();
    EXPECT_EQ(plan.name, QStringLiteral("My Default Plan"));
    EXPECT_TRUE(plan.isDefault);
    EXPECT_EQ(plan.params, defaultParams());
    EXPECT_EQ(plan.currency, QStringLiteral("CHF"));
    EXPECT_EQ(plan.locale, "en");
    // The clock has not moved, so every stamp of the new plan is the same instant.
    EXPECT_EQ(plan.createdAt, m_clock.nowText());
    EXPECT_EQ(plan.updatedAt, plan.createdAt);
    EXPECT_EQ(plan.lastUsedAt, m_clock.nowText());
    EXPECT_EQ(plans.activePlanId(), plan.id);
    EXPECT_EQ(plans.activePlan(), plan);
    EXPECT_EQ(plans.defaultPlan(), plan);
    EXPECT_EQ(preference(ActivePlanPreferenceKey), plan.id);
    EXPECT_THAT(storedPlans(), ElementsAre(plan));
    EXPECT_FALSE(plans.error().has_value());
    EXPECT_FALSE(plans.loading());
    EXPECT_FALSE(plans.saving());
    EXPECT_TRUE(plans.initialized());
    // Activating the new plan applied its currency to the calculator.
    EXPECT_EQ(session.calculator.currency(), QStringLiteral("CHF"));

    // Once initialised, a further call reads and writes nothing.
    finish(session.plans.initialize());
    // Compared against the plan captured before the second call, so any rewrite of stamps would
    // show here.
    EXPECT_THAT(plans.plans(), ElementsAre(plan));
    EXPECT_THAT(storedPlans(), ElementsAre(plan));
}

TEST_F(PlansStoreTest, TheDefaultPlanIsNamedInTheStartingLanguageAndKeepsThatName)
{
    preset(LanguagePreferenceKey, QStringLiteral("ro"));
    Session& session = startAndInitialize();
    ASSERT_EQ(session.plans.plans().size(), 1);
    // The default plan's name is fixed in the language active when it was created.
    EXPECT_EQ(session.plans.plans().first().name, QStringLiteral("Planul Meu Implicit"));
    EXPECT_EQ(session.plans.plans().first().locale, "ro");

    // A later switch of the UI language neither renames the plan in memory nor, as the restart
    // below shows, in storage.
    session.locale.setLocale("en");
    EXPECT_EQ(session.plans.plans().first().name, QStringLiteral("Planul Meu Implicit"));

    Session& restarted = startAndInitialize();
    EXPECT_THAT(namesOf(restarted.plans.plans()),
                ElementsAre(QStringLiteral("Planul Meu Implicit")));
}

TEST_F(PlansStoreTest, AStaleRememberedPlanFallsBackToTheDefaultPlanWhoseIdIsStored)
{
    Session& session = start();
    // The first plan by id is not the default, so that the fallback order shows.
    const InvestmentPlan first = seed(QStringLiteral("First"), 10);
    // Seeded second, so its id is larger than First's; choosing it shows the default wins over id
    // order.
    const InvestmentPlan main = seed(QStringLiteral("Main"), 20, true);
    // A well-formed id that matches no stored plan.
    preset(ActivePlanPreferenceKey, QStringLiteral("plan:00000000-0000-4000-8000-000000000099"));

    finish(session.plans.initialize());
    EXPECT_EQ(session.plans.activePlanId(), main.id);
    EXPECT_EQ(preference(ActivePlanPreferenceKey), main.id);
    // Years 20 in the calculator shows that the default plan was applied, not merely selected.
    EXPECT_EQ(session.calculator.params().years, 20);
    EXPECT_THAT(idsOf(session.plans.plans()), ElementsAre(first.id, main.id));
}

struct NoDefaultCase {
    // Becomes the suffix of the test name through the name generator at the instantiation.
    const char* title;
    // Index of the seeded plan whose id is remembered; -1 for none, -2 for a stale id.
    int remembered;
    // Index into the seeded list of the plan expected to be active after initialize().
    int active;
};

class NoDefaultPlanTest : public PlansStoreTest,
                          public ::testing::WithParamInterface<NoDefaultCase> {};

TEST_P(NoDefaultPlanTest, TheSmallestIdBecomesTheDefaultAndIsActiveUnlessAnotherIsRemembered)
{
    Session& session = start();
    // Seeded in this order, so "One" has the smallest id and comes first in plans(), which keeps
    // id order.
    const QList<InvestmentPlan> seeded = {seed(QStringLiteral("One"), 10),
                                          seed(QStringLiteral("Two"), 20),
                                          seed(QStringLiteral("Three"), 30)};
    if (GetParam().remembered >= 0)
        preset(ActivePlanPreferenceKey, seeded[GetParam().remembered].id);
    else if (GetParam().remembered == -2)
        preset(ActivePlanPreferenceKey, QStringLiteral("plan:gone"));
    // One minute later, so the promotion's new updatedAt differs from the stamps the seeded plans
    // got.
    m_clock.advance(60'000);

    finish(session.plans.initialize());
    const QList<InvestmentPlan>& plans = session.plans.plans();
    ASSERT_EQ(plans.size(), 3);
    EXPECT_TRUE(plans[0].isDefault);
    // The promoted plan is stamped as changed at the current time; the other two keep their
    // stamps.
    EXPECT_EQ(plans[0].updatedAt, m_clock.nowText());
    EXPECT_FALSE(plans[1].isDefault);
    EXPECT_FALSE(plans[2].isDefault);
    EXPECT_EQ(storedPlans()[0].isDefault, true);

    // Cases: "none" and "stale" fall back to index 0, the newly promoted default; "third" keeps
    // the remembered plan 2; "first" remembers the plan that is also promoted.
    const QString active = seeded[GetParam().active].id;
    EXPECT_EQ(session.plans.activePlanId(), active);
    EXPECT_EQ(preference(ActivePlanPreferenceKey), active);
    EXPECT_EQ(session.calculator.params().years, seeded[GetParam().active].params.years);
    EXPECT_FALSE(session.plans.error().has_value());
}

// Each case prints as its title, for instance NoDefaultPlanTest.TheSmallestId…/stale.
INSTANTIATE_TEST_SUITE_P(Remembered, NoDefaultPlanTest,
                         ::testing::Values(NoDefaultCase{"none", -1, 0},
                                           NoDefaultCase{"stale", -2, 0},
                                           NoDefaultCase{"third", 2, 2},
                                           NoDefaultCase{"first", 0, 0}),
                         [](const auto& info) { return std::string(info.param.title); });

TEST_F(PlansStoreTest, UnsavedEditsAreGoneAfterARestartAndThePlansLanguageIsStoredAgain)
{
    Session& session = startAndInitialize();
    session.calculator.updateParam(ParamField::Years, 30.0);
    // Saved at the unmoved clock; savedAt records that instant for the check of updatedAt after
    // the restart.
    finish(session.plans.saveActivePlan());
    const QString savedAt = m_clock.nowText();

    // Three edits that are never saved: years 40, currency JPY and language de.
    session.calculator.updateParam(ParamField::Years, 40.0);
    session.calculator.setCurrency(QStringLiteral("JPY"));
    session.locale.setLocale("de");
    // The language preference is written as soon as the UI language changes, not when a plan is
    // saved.
    EXPECT_EQ(preference(LanguagePreferenceKey), QStringLiteral("de"));
    // A full day later, so the start-up stamp differs from savedAt.
    m_clock.advance(86'400'000);

    Session& restarted = start();
    // Until the plans are loaded the preferences decide.
    EXPECT_EQ(restarted.locale.currentLocale(), "de");
    EXPECT_EQ(restarted.calculator.currency(), QStringLiteral("JPY"));
    finish(restarted.plans.initialize());
    // Initialising applied the saved plan: years 30 from the save, and the plan's stored EUR and
    // en replace the JPY and de that the preferences held.
    EXPECT_EQ(restarted.calculator.params().years, 30);
    EXPECT_EQ(restarted.calculator.currency(), QStringLiteral("EUR"));
    EXPECT_EQ(restarted.locale.currentLocale(), "en");
    // Applying the plan also writes its language and currency back to the preferences.
    EXPECT_EQ(preference(LanguagePreferenceKey), QStringLiteral("en"));
    EXPECT_EQ(preference(CurrencyPreferenceKey), QStringLiteral("EUR"));

    // The activation at start-up is recorded as a use, not as a change.
    const std::optional<InvestmentPlan> active = restarted.plans.activePlan();
    ASSERT_TRUE(active.has_value());
    EXPECT_EQ(active->lastUsedAt, m_clock.nowText());
    EXPECT_EQ(active->updatedAt, savedAt);
}

TEST_F(PlansStoreTest, APlanSavedInGermanBringsGermanBack)
{
    Session& session = startAndInitialize();
    const QString main = *session.plans.activePlanId();
    // saveAsNewPlan makes the new plan active, so the id read next is the copy's.
    finish(session.plans.saveAsNewPlan(QStringLiteral("Second")));
    const QString second = *session.plans.activePlanId();
    ASSERT_NE(second, main);

    session.locale.setLocale("de");
    // A save stores the current UI language into the active plan along with the parameters.
    finish(session.plans.saveActivePlan());
    EXPECT_EQ(session.plans.activePlan()->locale, "de");
    // Checks the raw document field, not only the store's in-memory copy.
    EXPECT_EQ(resultOf(session.database.get(second)).value(QStringLiteral("locale")),
              QStringLiteral("de"));

    QSignalSpy switched(&session.plans, &PlansStore::activePlanChanged);
    // Each switch applies the target plan's language: main still holds en, second now holds de.
    finish(session.plans.setActivePlan(main));
    EXPECT_EQ(session.locale.currentLocale(), "en");
    finish(session.plans.setActivePlan(second));
    EXPECT_EQ(session.locale.currentLocale(), "de");
    EXPECT_EQ(preference(LanguagePreferenceKey), QStringLiteral("de"));
    // One activePlanChanged per switch, two in all.
    EXPECT_EQ(switched.count(), 2);
}

TEST_F(PlansStoreTest, ANewPlanStartsFromTheDefaultPlanNotFromUnsavedEdits)
{
    // CHF becomes the currency of the default plan created at start-up.
    preset(CurrencyPreferenceKey, QStringLiteral("CHF"));
    Session& session = startAndInitialize();
    const InvestmentPlan main = *session.plans.defaultPlan();

    finish(session.plans.saveAsNewPlan(QStringLiteral("Other")));
    session.calculator.updateParam(ParamField::Years, 30.0);
    session.calculator.setCurrency(QStringLiteral("USD"));
    session.locale.setLocale("ro");
    // "Other" is saved with years 30, USD and ro, so a new plan built from it would differ from
    // the default plan.
    finish(session.plans.saveActivePlan());
    // Unsaved edits on the non-default plan.
    session.calculator.updateParam(ParamField::Years, 12.0);
    session.calculator.setCurrency(QStringLiteral("JPY"));

    // The new plan takes the default plan's stored params, CHF and en. It takes neither the
    // unsaved 12 years and JPY nor Other's saved values, and those values are also applied to the
    // calculator and UI.
    finish(session.plans.saveAsNewPlan(QStringLiteral("New")));
    const std::optional<InvestmentPlan> created = session.plans.activePlan();
    ASSERT_TRUE(created.has_value());
    EXPECT_EQ(created->name, QStringLiteral("New"));
    EXPECT_FALSE(created->isDefault);
    EXPECT_EQ(created->params, main.params);
    EXPECT_EQ(created->currency, QStringLiteral("CHF"));
    EXPECT_EQ(created->locale, "en");
    EXPECT_EQ(session.calculator.params(), main.params);
    EXPECT_EQ(session.calculator.currency(), QStringLiteral("CHF"));
    EXPECT_EQ(session.locale.currentLocale(), "en");
    // plans() lists in id order, which follows creation order here.
    EXPECT_THAT(namesOf(session.plans.plans()),
                ElementsAre(main.name, QStringLiteral("Other"), QStringLiteral("New")));
    EXPECT_EQ(preference(ActivePlanPreferenceKey), created->id);
}

TEST_F(PlansStoreTest, DeletingTheActivePlanActivatesAndAppliesTheDefaultPlan)
{
    preset(CurrencyPreferenceKey, QStringLiteral("CHF"));
    Session& session = startAndInitialize();
    const InvestmentPlan main = *session.plans.defaultPlan();
    finish(session.plans.saveAsNewPlan(QStringLiteral("Other")));
    const QString other = *session.plans.activePlanId();
    session.calculator.updateParam(ParamField::Years, 30.0);
    session.calculator.setCurrency(QStringLiteral("USD"));
    session.locale.setLocale("de");
    finish(session.plans.saveActivePlan());

    // Removing the active plan activates the default plan and applies it in full, including the
    // currency and language preferences.
    finish(session.plans.removePlan(other));
    EXPECT_THAT(idsOf(session.plans.plans()), ElementsAre(main.id));
    EXPECT_THAT(idsOf(storedPlans()), ElementsAre(main.id));
    EXPECT_EQ(session.plans.activePlanId(), main.id);
    EXPECT_EQ(session.calculator.params(), main.params);
    EXPECT_EQ(session.calculator.currency(), QStringLiteral("CHF"));
    EXPECT_EQ(session.locale.currentLocale(), "en");
    EXPECT_EQ(preference(ActivePlanPreferenceKey), main.id);
    EXPECT_EQ(preference(CurrencyPreferenceKey), QStringLiteral("CHF"));
    EXPECT_EQ(preference(LanguagePreferenceKey), QStringLiteral("en"));
    EXPECT_FALSE(session.plans.error().has_value());
}

TEST_F(PlansStoreTest, RemovingOtherPlansFailingOrTheLastOne)
{
    Session& session = startAndInitialize();
    const QString main = *session.plans.activePlanId();
    finish(session.plans.saveAsNewPlan(QStringLiteral("Other")));
    const QString other = *session.plans.activePlanId();
    // Switching back leaves "Other" inactive for the first removal.
    finish(session.plans.setActivePlan(main));

    // A plan that is not active goes without touching the active one.
    session.calculator.updateParam(ParamField::Years, 7.0);
    // Years 7 is an unsaved edit on main; removing another plan must not reapply main and lose it.
    finish(session.plans.removePlan(other));
    EXPECT_THAT(idsOf(session.plans.plans()), ElementsAre(main));
    EXPECT_EQ(session.plans.activePlanId(), main);
    EXPECT_EQ(session.calculator.params().years, 7);

    // A failed deletion changes nothing and says why.
    finish(session.plans.removePlan(other));
    EXPECT_EQ(session.plans.error(), NotFound);
    EXPECT_THAT(idsOf(session.plans.plans()), ElementsAre(main));
    EXPECT_EQ(session.plans.activePlanId(), main);

    // Without plans nothing is active or remembered; the next start creates a default plan.
    finish(session.plans.removePlan(main));
    EXPECT_FALSE(session.plans.error().has_value());
    EXPECT_THAT(session.plans.plans(), IsEmpty());
    EXPECT_FALSE(session.plans.activePlanId().has_value());
    EXPECT_FALSE(session.plans.activePlan().has_value());
    EXPECT_FALSE(preference(ActivePlanPreferenceKey).has_value());

    Session& restarted = startAndInitialize();
    ASSERT_EQ(restarted.plans.plans().size(), 1);
    EXPECT_TRUE(restarted.plans.plans().first().isDefault);
    EXPECT_NE(restarted.plans.plans().first().id, main);
}

// Unlike the test above, here the removed plan is both active and default.
TEST_F(PlansStoreTest, DeletingTheDefaultPlanLeavesNoDefaultUntilTheNextStart)
{
    Session& session = startAndInitialize();
    const QString main = *session.plans.activePlanId();
    finish(session.plans.saveAsNewPlan(QStringLiteral("Other")));
    const QString other = *session.plans.activePlanId();
    finish(session.plans.setActivePlan(main));

    finish(session.plans.removePlan(main));
    // The only plan left becomes active, but it is not marked default during this run.
    EXPECT_EQ(session.plans.activePlanId(), other);
    EXPECT_FALSE(session.plans.defaultPlan().has_value());

    Session& restarted = startAndInitialize();
    ASSERT_EQ(restarted.plans.plans().size(), 1);
    // The next initialize promotes the only plan to default, and the remembered id brings "Other"
    // back as active.
    EXPECT_TRUE(restarted.plans.plans().first().isDefault);
    EXPECT_EQ(restarted.plans.activePlanId(), other);
}

TEST_F(PlansStoreTest, MarkingAnotherDefaultStampsBothPlansAndAppliesNothing)
{
    Session& session = startAndInitialize();
    const QString main = *session.plans.activePlanId();
    finish(session.plans.saveAsNewPlan(QStringLiteral("Other")));
    const QString other = *session.plans.activePlanId();
    session.calculator.updateParam(ParamField::Years, 7.0);
    session.locale.setLocale("de");
    // Stamp of the active plan captured before the clock moves an hour.
    const QString untouched = session.plans.activePlan()->updatedAt;
    m_clock.advance(3'600'000);

    QSignalSpy params(&session.calculator, &CalculatorStore::paramsChanged);
    QSignalSpy currency(&session.calculator, &CalculatorStore::currencyChanged);
    QSignalSpy language(&session.locale, &LocaleStore::localeChanged);
    QSignalSpy switched(&session.plans, &PlansStore::activePlanChanged);
    // Flips both flags and stamps both plans, but leaves the unsaved years 7 and language de in
    // place.
    finish(session.plans.markDefaultPlan(other));

    const QList<InvestmentPlan>& plans = session.plans.plans();
    ASSERT_EQ(plans.size(), 2);
    EXPECT_FALSE(plans[0].isDefault);
    EXPECT_TRUE(plans[1].isDefault);
    EXPECT_EQ(plans[0].updatedAt, m_clock.nowText());
    EXPECT_EQ(plans[1].updatedAt, m_clock.nowText());
    EXPECT_NE(untouched, m_clock.nowText());
    EXPECT_THAT(storedPlans(), ElementsAreArray(plans));
    EXPECT_EQ(session.plans.defaultPlan()->id, other);
    EXPECT_EQ(session.plans.activePlanId(), other);
    EXPECT_EQ(session.calculator.params().years, 7);
    EXPECT_EQ(session.locale.currentLocale(), "de");
    // A zero sum means none of the four spied signals fired.
    EXPECT_EQ(params.count() + currency.count() + language.count() + switched.count(), 0);
    // sortedPlans() puts the new default first, while plans() keeps id order.
    EXPECT_THAT(idsOf(session.plans.sortedPlans()), ElementsAre(other, main));
}

TEST_F(PlansStoreTest, AFailedUseRecordLeavesTheSwitchStandingAndShowsTheMessage)
{
    Session& session = startAndInitialize();
    const QString main = *session.plans.activePlanId();
    finish(session.plans.saveAsNewPlan(QStringLiteral("Gone")));
    const InvestmentPlan gone = *session.plans.activePlan();
    finish(session.plans.setActivePlan(main));
    // Deleted behind the store's back, for instance by a second window of an older version.
    resultOf(session.planStore.deletePlan(gone.id));
    session.calculator.updateParam(ParamField::Years, 3.0);

    // Calls setActivePlan without waiting, so the checks below see what happens synchronously.
    QFuture<void> switching = session.plans.setActivePlan(gone.id);
    // Applied before the first wait.
    EXPECT_EQ(session.plans.activePlanId(), gone.id);
    // The plan's values come from the in-memory list, so they apply even though the document is
    // gone.
    EXPECT_EQ(session.calculator.params(), gone.params);
    EXPECT_FALSE(session.plans.saving());
    // The id waits for the page to be drawn: the preference store syncs to disk.
    EXPECT_EQ(preference(ActivePlanPreferenceKey), main);
    finish(switching);
    // The use record fails with NotFound, but the switch is not rolled back.
    EXPECT_EQ(session.plans.error(), NotFound);
    EXPECT_EQ(session.plans.activePlanId(), gone.id);
    // After the operation ends, the remembered id is the plan just chosen, even though its record
    // failed.
    EXPECT_EQ(preference(ActivePlanPreferenceKey), gone.id);

    // A switch keeps the message; the next write clears it as it starts.
    finish(session.plans.setActivePlan(main));
    EXPECT_EQ(session.plans.error(), NotFound);
    QFuture<void> renaming = session.plans.renamePlan(main, QStringLiteral("Renamed"));
    // Checked before the first wait: the message is cleared when the rename is called, not when it
    // completes.
    EXPECT_FALSE(session.plans.error().has_value());
    finish(renaming);
    EXPECT_FALSE(session.plans.error().has_value());
    EXPECT_EQ(session.plans.activePlan()->name, QStringLiteral("Renamed"));
}

TEST_F(PlansStoreTest, EveryWriteClearsTheLastErrorWhenItStarts)
{
    Session& session = startAndInitialize();
    const QString main = *session.plans.activePlanId();
    // One entry per kind of write. "remove" takes the active plan at the moment it runs, which is
    // the plan "create" just added.
    const std::vector<std::pair<const char*, std::function<QFuture<void>()>>> writes = {
        {"save", [&] { return session.plans.saveActivePlan(); }},
        {"create", [&] { return session.plans.saveAsNewPlan(QStringLiteral("New")); }},
        {"rename", [&] { return session.plans.renamePlan(main, QStringLiteral("Main")); }},
        {"default", [&] { return session.plans.markDefaultPlan(main); }},
        {"remove", [&] { return session.plans.removePlan(*session.plans.activePlanId()); }},
    };
    for (const auto& [title, write] : writes) {
        SCOPED_TRACE(title);
        // Each round first fails a rename on an id that never existed, so every write starts with
        // NotFound showing and its clearing is seen on its own.
        finish(session.plans.renamePlan(QStringLiteral("plan:missing"), QStringLiteral("x")));
        ASSERT_EQ(session.plans.error(), NotFound);
        QFuture<void> running = write();
        EXPECT_FALSE(session.plans.error().has_value());
        finish(running);
        EXPECT_FALSE(session.plans.error().has_value());
    }
}

TEST_F(PlansStoreTest, LoadingAndSavingAreSetExactlyWhileTheirOperationsRun)
{
    Session& session = start();
    PlansStore& plans = session.plans;
    std::vector<bool> loading;
    std::vector<bool> saving;
    // Each signal records the value at that moment, so a missing or repeated emission shows in the
    // vectors.
    QObject::connect(&plans, &PlansStore::loadingChanged,
                     [&] { loading.push_back(plans.loading()); });
    QObject::connect(&plans, &PlansStore::savingChanged, [&] { saving.push_back(plans.saving()); });

    QFuture<void> initializing = plans.initialize();
    // loading is set inside the call itself, before any event is processed.
    EXPECT_TRUE(plans.loading());
    EXPECT_FALSE(plans.saving());
    finish(initializing);
    EXPECT_FALSE(plans.loading());
    EXPECT_THAT(loading, ElementsAre(true, false));
    EXPECT_THAT(saving, IsEmpty());

    const QString main = *plans.activePlanId();
    const std::vector<std::pair<const char*, std::function<QFuture<void>()>>> writes = {
        {"save", [&] { return plans.saveActivePlan(); }},
        {"create", [&] { return plans.saveAsNewPlan(QStringLiteral("New")); }},
        {"rename", [&] { return plans.renamePlan(main, QStringLiteral("Main")); }},
        {"failing rename", [&] { return plans.renamePlan(QStringLiteral("plan:x"), {}); }},
        {"default", [&] { return plans.markDefaultPlan(main); }},
        {"remove", [&] { return plans.removePlan(*plans.activePlanId()); }},
    };
    for (const auto& [title, write] : writes) {
        SCOPED_TRACE(title);
        saving.clear();
        QFuture<void> running = write();
        EXPECT_TRUE(plans.saving());
        // Each write completes asynchronously, even one bound to fail, so saving can be seen while
        // it is true.
        EXPECT_FALSE(running.isFinished());
        finish(running);
        EXPECT_FALSE(plans.saving());
        EXPECT_THAT(saving, ElementsAre(true, false));
    }

    saving.clear();
    // Switching plans is neither a load nor a save, so neither flag changes and no new entries are
    // recorded.
    finish(plans.setActivePlan(main));
    EXPECT_THAT(saving, IsEmpty());
    EXPECT_THAT(loading, ElementsAre(true, false));
}

TEST_F(PlansStoreTest, PlansAreSortedDefaultFirstThenByNameAsPeopleRead)
{
    Session& session = start();
    // Seeded as Beta, Zeta (default), alpha, which is also the id order plans() returns.
    seed(QStringLiteral("Beta"), 10);
    seed(QStringLiteral("Zeta"), 10, true);
    seed(QStringLiteral("alpha"), 10);
    finish(session.plans.initialize());

    EXPECT_THAT(
        namesOf(session.plans.plans()),
        ElementsAre(QStringLiteral("Beta"), QStringLiteral("Zeta"), QStringLiteral("alpha")));
    // Default first, then by name with case ignored: alpha before Beta, although code-point order
    // would put every upper-case letter first.
    EXPECT_THAT(
        namesOf(session.plans.sortedPlans()),
        ElementsAre(QStringLiteral("Zeta"), QStringLiteral("alpha"), QStringLiteral("Beta")));
}

TEST_F(PlansStoreTest, SortingFollowsTheEnvironmentsLocaleNotTheUiLanguage)
{
    Session& session = start();
    seed(QStringLiteral("Zebra"), 10);
    seed(QStringLiteral("\u00C4pfel"), 10);
    seed(QStringLiteral("Mitte"), 10, true);
    finish(session.plans.initialize());

    struct Case {
        QLocale environment;
        LocaleCode ui;
        QStringList expected;
    };
    // Code-point order would put Zebra before Äpfel; German does not, Swedish does.
    const std::vector<Case> cases = {
        {QLocale(QLocale::German, QLocale::Germany),
         "en",
         {QStringLiteral("Mitte"), QStringLiteral("\u00C4pfel"), QStringLiteral("Zebra")}},
        {QLocale(QLocale::Swedish, QLocale::Sweden),
         "de",
         {QStringLiteral("Mitte"), QStringLiteral("Zebra"), QStringLiteral("\u00C4pfel")}},
    };
    // The UI language of each case differs from the environment's language, which shows that only
    // the default QLocale decides the order.
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.environment.name().toStdString());
        QLocale::setDefault(entry.environment);
        session.locale.setLocale(entry.ui);
        EXPECT_EQ(namesOf(session.plans.sortedPlans()), entry.expected);
    }
}

TEST_F(PlansStoreTest, PlansWithEqualSortKeysKeepTheirOrder)
{
    Session& session = start();
    // Enough plans that an unstable sort would reorder them; written in one request.
    QList<QJsonObject> documents;
    for (int index = 0; index < 40; ++index) {
        // Ids are zero-padded, plan:000 to plan:039, so id order equals index order. Even indices
        // are named "same" and odd ones "Same", and only index 39 is default. The documents carry
        // no params, currency or language.
        documents.append({
            {QStringLiteral("_id"), QStringLiteral("plan:%1").arg(index, 3, 10, QChar(u'0'))},
            {QStringLiteral("type"), QStringLiteral("investment-plan")},
            {QStringLiteral("name"), index % 2 ? QStringLiteral("Same") : QStringLiteral("same")},
            {QStringLiteral("isDefault"), index == 39},
        });
    }
    // bulkWrite stores all forty documents in one request.
    resultOf(session.database.bulkWrite(documents));
    finish(session.plans.initialize());

    // Trace: plan:039 comes first as default. Then come the twenty "same" plans 000, 002 … 038,
    // then the nineteen "Same" plans 001 … 037, each group keeping its id order.
    QStringList expected = {QStringLiteral("plan:039")};
    for (int index = 0; index < 39; index += 2)
        expected.append(QStringLiteral("plan:%1").arg(index, 3, 10, QChar(u'0')));
    for (int index = 1; index < 39; index += 2)
        expected.append(QStringLiteral("plan:%1").arg(index, 3, 10, QChar(u'0')));
    EXPECT_EQ(idsOf(session.plans.sortedPlans()), expected);
}

TEST_F(PlansStoreTest, ADatabaseThatCannotBeOpenedLeavesTheCalculatorWorkingAndTheFileAlone)
{
    ASSERT_TRUE(QDir().mkpath(dataFolder()));
    // A plain text file takes the place the database file would occupy.
    QFile notes(databaseFile());
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("Shopping list: bread, milk.\n");
    notes.close();
    // Taken before the start, to prove afterwards that the folder was not touched.
    const auto before = test::folderSnapshot(dataFolder());
    preset(CurrencyPreferenceKey, QStringLiteral("CHF"));

    Session& session = startAndInitialize();
    const PlansStore& plans = session.plans;
    ASSERT_TRUE(plans.error().has_value());
    // The path in the message uses native separators.
    EXPECT_EQ(plans.error(), QDir::toNativeSeparators(databaseFile()) +
                                 QStringLiteral(" is not a Vantorel plan database. It was left "
                                                "unchanged."));
    EXPECT_FALSE(plans.loading());
    EXPECT_FALSE(plans.initialized());
    EXPECT_THAT(plans.plans(), IsEmpty());
    EXPECT_FALSE(plans.activePlanId().has_value());
    EXPECT_FALSE(plans.activePlan().has_value());
    EXPECT_EQ(session.calculator.params(), defaultParams());
    EXPECT_EQ(session.calculator.currency(), QStringLiteral("CHF"));
    ASSERT_TRUE(session.calculator.results().has_value());
    session.calculator.updateParam(ParamField::Years, 10.0);
    ASSERT_TRUE(session.calculator.results().has_value());
    // The calculator keeps working without plans: ten years yield ten yearly results.
    EXPECT_EQ(session.calculator.results()->yearlyResults.size(), 10u);

    // Nothing to save into; creating fails with the same reason; a new attempt fails again.
    const QString reason = *plans.error();
    finish(session.plans.saveActivePlan());
    EXPECT_EQ(plans.error(), reason);
    finish(session.plans.saveAsNewPlan(QStringLiteral("New")));
    EXPECT_EQ(plans.error(), reason);
    EXPECT_THAT(plans.plans(), IsEmpty());
    EXPECT_FALSE(plans.activePlanId().has_value());
    // A second initialize attempt meets the same file and fails the same way, so initialized stays
    // false.
    finish(session.plans.initialize());
    EXPECT_EQ(plans.error(), reason);
    EXPECT_FALSE(plans.initialized());
    EXPECT_FALSE(preference(ActivePlanPreferenceKey).has_value());

    // The session is destroyed before the comparison, so no handle of the store is open when the
    // folder is read.
    m_session.reset();
    EXPECT_EQ(test::folderSnapshot(dataFolder()), before);
}

TEST_F(PlansStoreTest, DamagedPlansAreListedAndCanBeMadeActive)
{
    Session& session = start();
    // Inserts raw JSON through the database, bypassing the checks PlanStore applies when it
    // creates plans.
    const auto insert = [&session](const char* json) {
        resultOf(session.database.insert(QJsonDocument::fromJson(json).object()));
    };
    // Wrong types throughout: an array for the name, a null deposit, text for years, a huge
    // margin, an unknown frequency, a number for the withdrawal and bad overrides. The default
    // flag is true, so this plan is activated.
    insert(R"({"_id": "plan:1-damaged", "type": "investment-plan", "name": ["not", "text"],
               "params": {"initialDeposit": null, "years": "ten", "profitMargin": 1e308,
                          "contributionFrequency": "fortnightly", "withdrawal": 3,
                          "contributionOverrides": [5, {"year": "x"}]},
               "currency": "ZZZ", "locale": "xx", "isDefault": true})");
    // No name, currency or language, and params that are a string rather than an object.
    insert(R"({"_id": "plan:2-bare", "type": "investment-plan", "params": "garbage"})");
    const InvestmentPlan good = seed(QStringLiteral("Good"), 10);

    // The damaged default plan is activated at start-up.
    finish(session.plans.initialize());
    EXPECT_FALSE(session.plans.error().has_value());
    EXPECT_EQ(session.plans.plans().size(), 3);
    EXPECT_EQ(session.plans.activePlanId(), QStringLiteral("plan:1-damaged"));
    // The damaged values reach the calculator, which reports errors and computes no results.
    EXPECT_THAT(session.calculator.errors(), Not(IsEmpty()));
    EXPECT_FALSE(session.calculator.results().has_value());
    // Currency and language are applied as stored, even though they are not ones the code knows.
    EXPECT_EQ(session.calculator.currency(), QStringLiteral("ZZZ"));
    EXPECT_EQ(session.locale.currentLocale(), "xx");
    EXPECT_THAT(session.plans.sortedPlans(), testing::SizeIs(3));

    finish(session.plans.setActivePlan(QStringLiteral("plan:2-bare")));
    EXPECT_FALSE(session.plans.error().has_value());
    EXPECT_THAT(session.calculator.errors(), Not(IsEmpty()));
    EXPECT_FALSE(session.calculator.results().has_value());
    // Unreadable years arrive as NaN rather than a made-up number.
    EXPECT_TRUE(std::isnan(session.calculator.params().years));

    // A new plan from the damaged default plan's values, and back to a sound plan.
    finish(session.plans.saveAsNewPlan(QStringLiteral("Copy")));
    EXPECT_FALSE(session.plans.error().has_value());
    // The copy starts from the damaged default plan, so it takes its ZZZ currency.
    EXPECT_EQ(session.plans.activePlan()->currency, QStringLiteral("ZZZ"));
    finish(session.plans.setActivePlan(good.id));
    EXPECT_THAT(session.calculator.errors(), IsEmpty());
    EXPECT_TRUE(session.calculator.results().has_value());
    EXPECT_EQ(session.locale.currentLocale(), "en");
}

TEST_F(PlansStoreTest, PlansWhoseTextCannotBeReadAreCountedAndLeftAlone)
{
    start();
    const InvestmentPlan good = seed(QStringLiteral("Good"), 10, true);
    // The session is closed before raw SQL reaches the same file.
    m_session.reset();
    // Kept so the expected result below can be built from the same text that was inserted.
    const char* broken = "{\"name\": \"cut off";
    // Adds two plan rows whose content is not valid JSON, and one broken row with a different id
    // prefix.
    test::executeSql(
        databaseFile(),
        "INSERT INTO documents VALUES ('plan:0-broken', '1-x', '{\"name\": \"cut off');"
        "INSERT INTO documents VALUES ('plan:zz-broken', '1-y', 'not json');"
        "INSERT INTO documents VALUES ('other:broken', '1-z', 'not json');");

    Session& restarted = start();
    QSignalSpy counted(&restarted.plans, &PlansStore::unreadablePlansChanged);
    finish(restarted.plans.initialize());
    // Only the two rows with the plan prefix are counted; the other row is not a plan.
    EXPECT_EQ(restarted.plans.unreadablePlans(), 2);
    // The count changes once for both rows, not once per row.
    EXPECT_EQ(counted.count(), 1);
    EXPECT_THAT(idsOf(restarted.plans.plans()), ElementsAre(good.id));
    EXPECT_FALSE(restarted.plans.error().has_value());

    // Writes around them never touch them.
    finish(restarted.plans.saveAsNewPlan(QStringLiteral("Other")));
    finish(restarted.plans.markDefaultPlan(*restarted.plans.activePlanId()));
    finish(restarted.plans.saveActivePlan());
    EXPECT_FALSE(restarted.plans.error().has_value());
    m_session.reset();
    // Ordered by id: other:broken, then plan:0-broken, then plan:zz-broken. Each row must still
    // hold its original revision and content.
    EXPECT_EQ(test::queryText(databaseFile(),
                              "SELECT group_concat(row, ' | ') FROM (SELECT rev || ' ' || content"
                              " AS row FROM documents WHERE id LIKE '%broken' ORDER BY id)"),
              QStringLiteral("1-z not json | 1-x ") + QString::fromUtf8(broken) +
                  QStringLiteral(" | 1-y not json"));
}

// The log of another plan database, left by a killed process, lies beside this one: its
// plans never show, and the user reads in the UI language where the copies are.
TEST_F(PlansStoreTest, AForeignLogIsSetAsideAndTheUserIsToldWhereTheCopiesAre)
{
    // The UI starts in Romanian, but Mine is seeded with language en, and applying it at start-up
    // switches the UI to English; that is why the first message is checked for English text.
    preset(LanguagePreferenceKey, QStringLiteral("ro"));
    start();
    const InvestmentPlan mine = seed(QStringLiteral("Mine"), 20, true);
    m_session.reset();

    // A separate plan database in its own folder, whose change log is copied beside ours.
    const QString other = m_dir.filePath(QStringLiteral("other"));
    QByteArray log;
    {
        DocumentDatabase database(other);
        PlanStore store(database, m_clock, m_uuids);
        resultOf(store.createPlan(QStringLiteral("Theirs"),
                                  {defaultParams(), QStringLiteral("EUR"), "en"}, true));
        // Read while the other database is still open, since closing it can fold the log back into
        // the main file and leave nothing to copy.
        QFile file(QDir(other).filePath(QStringLiteral("vantorel-plans.sqlite3-wal")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        log = file.readAll();
    }
    ASSERT_FALSE(log.isEmpty());
    {
        // Placed under the name SQLite uses for our database's log, where the next open would find
        // it.
        QFile file(databaseFile() + QStringLiteral("-wal"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(log);
    }

    Session& session = startAndInitialize();
    // The foreign plan never appears, yet initialising still succeeds.
    EXPECT_THAT(namesOf(session.plans.plans()), ElementsAre(QStringLiteral("Mine")));
    EXPECT_EQ(session.plans.activePlanId(), mine.id);
    EXPECT_TRUE(session.plans.initialized());
    // The set-aside copies are a single folder inside the data folder.
    const QStringList copies =
        QDir(dataFolder()).entryList({QStringLiteral("* set aside *")}, QDir::Dirs);
    ASSERT_EQ(copies.size(), 1);
    ASSERT_TRUE(session.plans.error().has_value());
    const std::string folder =
        QDir::toNativeSeparators(QDir(dataFolder()).filePath(copies[0])).toStdString();
    EXPECT_THAT(session.plans.error()->toStdString(), HasSubstr("change log"));
    EXPECT_THAT(session.plans.error()->toStdString(), HasSubstr(folder));
    // In the UI language, also after a switch.
    session.locale.setLocale("de");
    EXPECT_THAT(session.plans.error()->toStdString(), HasSubstr("Änderungsprotokoll"));
    EXPECT_THAT(session.plans.error()->toStdString(), HasSubstr(folder));

    // Only once: the next start finds nothing to tell.
    Session& again = startAndInitialize();
    EXPECT_FALSE(again.plans.error().has_value());
    EXPECT_THAT(namesOf(again.plans.plans()), ElementsAre(QStringLiteral("Mine")));
}

// Two first starts at the same moment each created a default plan.
TEST_F(PlansStoreTest, OfSeveralDefaultPlansTheEarliestCreatedStaysTheOnlyOne)
{
    Session& session = start();
    // Trace: Later is created at +60 s, Earliest at +30 s, and Third and Plain at +90 s. Earliest
    // has the oldest createdAt even though Later has the smaller id.
    m_clock.advance(60'000);
    const InvestmentPlan later = seed(QStringLiteral("Later"), 10, true);
    m_clock.advance(-30'000);
    const InvestmentPlan earliest = seed(QStringLiteral("Earliest"), 20, true);
    m_clock.advance(60'000);
    const InvestmentPlan third = seed(QStringLiteral("Third"), 30, true);
    const InvestmentPlan plain = seed(QStringLiteral("Plain"), 40);
    // Remembers a plan that is about to lose its default flag.
    preset(ActivePlanPreferenceKey, later.id);

    finish(session.plans.initialize());
    EXPECT_FALSE(session.plans.error().has_value());
    // The earliest createdAt wins, not the smallest id.
    EXPECT_EQ(session.plans.defaultPlan()->id, earliest.id);
    QStringList defaults;
    for (const InvestmentPlan& plan : storedPlans()) {
        if (plan.isDefault)
            defaults.append(plan.id);
    }
    // The extra default flags were cleared in storage too, and no plan was deleted.
    EXPECT_THAT(defaults, ElementsAre(earliest.id));
    EXPECT_EQ(storedPlans().size(), 4);
    // The remembered plan is still the one that comes back.
    EXPECT_EQ(session.plans.activePlanId(), later.id);
    EXPECT_EQ(session.calculator.params().years, 10);
    Q_UNUSED(third);
    Q_UNUSED(plain);
}

// A second window of the application on the same plans, as a second process would have it.
TEST_F(PlansStoreTest, ASaveOverAPlanChangedElsewhereFailsInsteadOfReplacingIt)
{
    Session& session = startAndInitialize();
    const QString main = *session.plans.activePlanId();
    // A separate ini file, so the second session's remembered plan is independent of the first's.
    SettingsPreferenceStore otherPreferences(m_dir.filePath(QStringLiteral("other.ini")));
    // A second session on the same data folder, both holding the same plan at the same revision.
    Session other(otherPreferences, dataFolder(), m_clock, m_uuids);
    finish(other.plans.initialize());
    ASSERT_EQ(other.plans.activePlanId(), main);

    other.calculator.updateParam(ParamField::Years, 33.0);
    // This save moves main to a newer revision, which the first session has not loaded.
    finish(other.plans.saveActivePlan());
    ASSERT_FALSE(other.plans.error().has_value());

    const QString conflict = QStringLiteral(
        "This plan was changed elsewhere after it was loaded. Nothing was overwritten; restart "
        "Vantorel to see the current version.");
    session.calculator.updateParam(ParamField::Years, 44.0);
    // Rejected because the revision the first session holds is out of date.
    finish(session.plans.saveActivePlan());
    EXPECT_EQ(session.plans.error(), conflict);
    finish(session.plans.renamePlan(main, QStringLiteral("Mine")));
    EXPECT_EQ(session.plans.error(), conflict);
    // Creating a plan touches no existing document, so it succeeds and spare becomes active.
    finish(session.plans.saveAsNewPlan(QStringLiteral("Spare")));
    const QString spare = *session.plans.activePlanId();
    // Removing main also meets the stale revision and is refused.
    finish(session.plans.removePlan(main));
    EXPECT_EQ(session.plans.error(), conflict);

    const QList<InvestmentPlan> stored = resultOf(other.planStore.listPlans());
    ASSERT_EQ(stored.first().id, main);
    // The other session's save stands, the rename did not land, and main was not deleted.
    EXPECT_EQ(stored.first().params.years, 33);
    EXPECT_EQ(stored.first().name, QStringLiteral("My Default Plan"));
    EXPECT_THAT(idsOf(stored), ElementsAre(main, spare));

    // The message follows the UI language, as every other text does.
    session.locale.setLocale("de");
    EXPECT_EQ(session.plans.error(),
              QStringLiteral("Dieser Plan wurde nach dem Laden an anderer Stelle geändert. Es "
                             "wurde nichts überschrieben; starten Sie Vantorel neu, um den "
                             "aktuellen Stand zu sehen."));
}

// The background record of a switch changes the plan's revision: writes asked for while it
// is still on its way must not take it for a change made elsewhere.
TEST_F(PlansStoreTest, WritesRightAfterASwitchAreNotConflictsWithItsOwnRecord)
{
    Session& session = startAndInitialize();
    const QString main = *session.plans.activePlanId();
    finish(session.plans.saveAsNewPlan(QStringLiteral("Other")));
    const QString other = *session.plans.activePlanId();

    // Chosen again and again without waiting, then saved, renamed and deleted at once.
    QList<QFuture<void>> pending;
    // Six switches queued back to back, each starting its own background use record.
    for (int round = 0; round < 3; ++round) {
        pending.append(session.plans.setActivePlan(main));
        pending.append(session.plans.setActivePlan(other));
    }
    session.calculator.updateParam(ParamField::Years, 21.0);
    // The save and the rename are asked for while those records may still be running.
    pending.append(session.plans.saveActivePlan());
    pending.append(session.plans.renamePlan(other, QStringLiteral("Renamed")));
    // Waited on in the order they were issued.
    for (const QFuture<void>& future : pending)
        finish(future);
    EXPECT_FALSE(session.plans.error().has_value()) << session.plans.error()->toStdString();
    EXPECT_EQ(session.plans.activePlan()->params.years, 21);
    EXPECT_EQ(session.plans.activePlan()->name, QStringLiteral("Renamed"));
    // The in-memory revision matches the stored one, so later writes start from the current
    // revision.
    EXPECT_EQ(session.plans.activePlan()->rev,
              resultOf(session.database.get(other)).value(QStringLiteral("_rev")).toString());

    // A removal issued while the switch's use record for the same plan is still pending; neither
    // may report a conflict, and the plan must stay deleted.
    QFuture<void> switching = session.plans.setActivePlan(other);
    finish(session.plans.removePlan(other));
    finish(switching);
    EXPECT_FALSE(session.plans.error().has_value()) << session.plans.error()->toStdString();
    EXPECT_THAT(idsOf(storedPlans()), ElementsAre(main));
}

TEST_F(PlansStoreTest, NamesComeBackExactlyAsTypedAfterARestart)
{
    Session& session = startAndInitialize();
    const QString main = session.plans.plans().first().name;
    // Names with SQL-like text, quotes, a character outside the basic plane, surrounding spaces, a
    // duplicate and 10,000 characters, each of which must round-trip unchanged.
    const QStringList names = {
        QStringLiteral("'); DROP TABLE documents;--"),
        QStringLiteral("\"quoted\" and 'single' and `back`"),
        QStringLiteral("Rente \U0001F600 \u00FCber \u0219i \u4E2D\u6587"),
        QStringLiteral("  spaces kept  "),
        QStringLiteral("Same"),
        QStringLiteral("Same"),
        QString(10000, QChar(u'\u00E9')),
    };
    for (const QString& name : names) {
        // Each save makes the new plan active, so the check reads the plan just created.
        finish(session.plans.saveAsNewPlan(name));
        EXPECT_EQ(session.plans.activePlan()->name, name);
    }
    EXPECT_FALSE(session.plans.error().has_value());

    Session& restarted = startAndInitialize();
    // Id order equals creation order, so the default plan comes first, followed by the names in
    // order.
    EXPECT_EQ(namesOf(restarted.plans.plans()), QStringList{main} + names);
    EXPECT_EQ(restarted.plans.activePlan()->name, names.last());
}

TEST_F(PlansStoreTest, WithoutAPreferenceStoreTheDefaultPlanIsActiveAtEveryStart)
{
    UnavailablePreferenceStore unavailable;
    test::CountingPreferenceStore preferences(unavailable);
    // Built without start(), so m_preferences stays null and preference() cannot be used in this
    // test.
    auto session = std::make_unique<Session>(preferences, dataFolder(), m_clock, m_uuids);
    finish(session->plans.initialize());
    const QString main = *session->plans.activePlanId();
    finish(session->plans.saveAsNewPlan(QStringLiteral("Other")));
    ASSERT_NE(session->plans.activePlanId(), main);

    session.reset();
    // The same counting store is kept across the restart, so its lists cover both runs.
    session = std::make_unique<Session>(preferences, dataFolder(), m_clock, m_uuids);
    finish(session->plans.initialize());
    // With nothing remembered, the default plan becomes active again, not "Other".
    EXPECT_EQ(session->plans.activePlanId(), main);
    finish(session->plans.removePlan(main));
    // The second removal takes whichever plan became active after the first.
    finish(session->plans.removePlan(*session->plans.activePlanId()));
    EXPECT_THAT(session->plans.plans(), IsEmpty());
    EXPECT_FALSE(session->plans.error().has_value());
    // Nothing was ever written to or removed from the unavailable store.
    EXPECT_THAT(preferences.writes, IsEmpty());
    EXPECT_THAT(preferences.removals, IsEmpty());
}

TEST_F(PlansStoreTest, SnapshotsAndAppliedPlansAreCopiedAsJsonWouldCopyThem)
{
    preset(CurrencyPreferenceKey, QStringLiteral("CHF"));
    // Started without initialize, so there is no default plan yet.
    Session& session = start();
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    // Infinite values, which JSON cannot represent.
    session.calculator.updateParam(ParamField::InitialDeposit, Infinity);
    session.calculator.updateParam(ParamField::InflationOverrides,
                                   std::vector<InflationOverride>{{2, Infinity}});

    // No default plan yet: a new plan would start from the calculator.
    for (const PlanSnapshot& snapshot :
         {session.plans.captureSnapshot(), session.plans.templateSnapshot()}) {
        EXPECT_TRUE(std::isnan(snapshot.params.initialDeposit));
        // The infinite override value becomes an empty optional, and the infinite deposit above
        // becomes NaN.
        EXPECT_THAT(snapshot.params.inflationOverrides, ElementsAre(InflationOverride{2, {}}));
        EXPECT_EQ(snapshot.currency, QStringLiteral("CHF"));
        EXPECT_EQ(snapshot.locale, "en");
    }

    InvestmentPlan plan;
    plan.params = defaultParams();
    plan.params.years = Infinity;
    plan.currency = QStringLiteral("SEK");
    plan.locale = "ro";
    // applyPlan takes a plan that is not in storage and still sets the calculator, currency and
    // language, and writes both preferences.
    session.plans.applyPlan(plan);
    EXPECT_TRUE(std::isnan(session.calculator.params().years));
    EXPECT_EQ(session.calculator.currency(), QStringLiteral("SEK"));
    EXPECT_EQ(session.locale.currentLocale(), "ro");
    EXPECT_EQ(preference(CurrencyPreferenceKey), QStringLiteral("SEK"));
    EXPECT_EQ(preference(LanguagePreferenceKey), QStringLiteral("ro"));

    // With a default plan, its stored values and not the calculator's.
    session.calculator.resetParams();
    // Initialising now creates the default plan from the reset parameters.
    finish(session.plans.initialize());
    session.calculator.updateParam(ParamField::Years, 12.0);
    session.locale.setLocale("de");
    const InvestmentPlan main = *session.plans.defaultPlan();
    // The template is a deep copy of the default plan's stored values; it ignores the later years
    // 12 and language de.
    EXPECT_EQ(session.plans.templateSnapshot(),
              (PlanSnapshot{deepCopy(main.params), main.currency, main.locale}));
}

TEST_F(PlansStoreTest, ClosingWhileAWriteIsOnItsWayKeepsTheWriteAndEndsTheOperation)
{
    Session& session = startAndInitialize();
    QFuture<void> pending = session.plans.saveAsNewPlan(QStringLiteral("Late"));
    // The session is destroyed while the write is pending; the future must end rather than stay
    // open forever.
    m_session.reset();
    EXPECT_TRUE(pending.isFinished());

    Session& restarted = startAndInitialize();
    // The write reached disk before the database closed.
    EXPECT_THAT(namesOf(restarted.plans.plans()),
                ElementsAre(QStringLiteral("My Default Plan"), QStringLiteral("Late")));
}

TEST_F(PlansStoreTest, ImportedPlansAreAddedAsNewPlansWithoutChangingTheActiveOrDefaultPlan)
{
    Session& session = startAndInitialize();
    const InvestmentPlan defaultPlan = session.plans.plans().first();
    session.calculator.updateParam(ParamField::Years, 12.0);
    // An unsaved edit that the import must leave in the calculator.
    const SimulationParams edited = session.calculator.params();

    // A file exported by another installation: overrides and a withdrawal phase included.
    SimulationParams overrides = defaultParams();
    overrides.contributionFrequency = Frequency::Monthly;
    overrides.contributionOverrides = {{2, 300.5}, {4, std::nullopt}};
    overrides.inflationOverrides = {{3, 0.021}};
    SimulationParams withdrawing = defaultParams();
    withdrawing.withdrawal = WithdrawalConfig{20, 60, Frequency::Monthly, 1500};
    InvestmentPlan first;
    first.name = QStringLiteral("Overrides");
    first.params = overrides;
    first.currency = QStringLiteral("GBP");
    first.locale = "de";
    // The file marks the plan as default, but imported plans never become default, as checked
    // below.
    first.isDefault = true;
    InvestmentPlan second = first;
    second.name = QStringLiteral("Withdrawing");
    second.params = withdrawing;
    second.locale = "ro";
    const PlanFileContents contents =
        readPlanFile(writePlanFile({first, second}, m_clock.nowUtc()));
    ASSERT_FALSE(contents.error.has_value());
    QList<NewPlan> chosen;
    for (const PlanFileEntry& entry : contents.plans)
        chosen.append({entry.name, *entry.snapshot});

    QSignalSpy changes(&session.plans, &PlansStore::plansChanged);
    const QFuture<void> imported = session.plans.importPlans(chosen);
    EXPECT_TRUE(session.plans.saving());
    finish(imported);
    EXPECT_FALSE(session.plans.saving());
    EXPECT_FALSE(session.plans.error().has_value());
    // One plansChanged for the whole batch of two plans.
    EXPECT_EQ(changes.count(), 1);
    // Imported twice: two more new plans, nothing overwritten.
    finish(session.plans.importPlans(chosen.mid(0, 1)));

    const QList<InvestmentPlan> plans = session.plans.plans();
    ASSERT_EQ(plans.size(), 4);
    EXPECT_EQ(plans[0], defaultPlan);
    EXPECT_THAT(namesOf(plans.mid(1)),
                ElementsAre(QStringLiteral("Overrides"), QStringLiteral("Withdrawing"),
                            QStringLiteral("Overrides")));
    EXPECT_EQ(plans[1].params, overrides);
    EXPECT_EQ(plans[1].currency, QStringLiteral("GBP"));
    EXPECT_EQ(plans[1].locale, "de");
    EXPECT_EQ(plans[2].params, withdrawing);
    // The second import of "Overrides" gets a new id instead of replacing the first.
    EXPECT_NE(plans[3].id, plans[1].id);
    for (const InvestmentPlan& plan : plans.mid(1))
        EXPECT_FALSE(plan.isDefault);
    EXPECT_EQ(session.plans.activePlanId(), defaultPlan.id);
    EXPECT_EQ(session.plans.defaultPlan(), defaultPlan);
    EXPECT_EQ(session.calculator.params(), edited);
    EXPECT_EQ(session.locale.currentLocale(), "en");
    EXPECT_THAT(storedPlans(), ElementsAreArray(plans));

    // Nothing to import changes nothing.
    finish(session.plans.importPlans({}));
    EXPECT_EQ(session.plans.plans().size(), 4);
}

TEST_F(PlansStoreTest, AFailedImportCreatesNothingAndShowsTheMessage)
{
    Session& session = startAndInitialize();
    const QList<InvestmentPlan> before = session.plans.plans();
    // The next id is one that exists: the one write fails as a whole.
    m_uuids.repeatLast();
    const QList<NewPlan> chosen{{QStringLiteral("A"), session.plans.captureSnapshot()},
                                {QStringLiteral("B"), session.plans.captureSnapshot()}};
    // Both plans go in one write, so the clash rejects them together.
    finish(session.plans.importPlans(chosen));
    // The id clash is reported with the same text as a change made elsewhere.
    EXPECT_EQ(
        session.plans.error(),
        QStringLiteral(
            "This plan was changed elsewhere after it was loaded. Nothing was overwritten; restart "
            "Vantorel to see the current version."));
    EXPECT_FALSE(session.plans.saving());
    EXPECT_EQ(session.plans.plans(), before);
    // Neither the store's list nor the database gained a plan.
    EXPECT_THAT(storedPlans(), ElementsAreArray(before));
}

} // namespace
} // namespace vantorel::test
