/*
 * Tests a ComparisonStore that lets the user choose up to two saved plans other than the active
 * one and simulates each from the parameters stored with it. A Session builds the whole chain for
 * one run. Locale, calculator and plans stores share the preferences, a DocumentDatabase lives in
 * the temporary folder, PlanStore and PlansStore sit on top, and the comparison watches the plans.
 * The fixture ends a session and starts another over the same files to stand for a restart.
 * PlansStore operations return QFuture<void>, which finish waits on while events keep running.
 * simulationCount lets tests prove that edits which must not reach a compared plan trigger no
 * simulation.
 */
#include "state/ComparisonStore.h"

#include "StateTestSupport.h"
#include "engine/OutcomeRange.h"
#include "engine/Simulation.h"
#include "engine/Validation.h"
#include "host/SettingsPreferenceStore.h"
#include "localisation/LocaleStore.h"
#include "state/CalculatorStore.h"
#include "state/ComparedRangeStore.h"
#include "state/DocumentDatabase.h"
#include "state/PlanStore.h"
#include "state/PlansStore.h"

#include <QDir>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>

#include <memory>

namespace vantorel::test {
namespace {

using namespace Qt::StringLiterals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// QTest::qWaitFor keeps the event loop turning while it polls, so queued completions can run. It
// gives up after 20 seconds.
void finish(QFuture<void> future)
{
    // A failed ASSERT here returns only from this helper; the calling test goes on to its next
    // check.
    ASSERT_TRUE(QTest::qWaitFor([&future] { return future.isFinished(); }, 20000))
        << "the operation never ended";
    // A canceled future is how a failed or abandoned operation shows up, so it counts as a
    // failure.
    EXPECT_FALSE(future.isCanceled()) << "the operation failed or was abandoned";
}

// One run of the application: the plans state and the comparison over it.
struct Session {
    Session(PreferenceStore& preferences, const QString& dataFolder, const Clock& clock,
            const UuidSource& uuids)
        : locale(preferences)
        , calculator(preferences)
        , database(dataFolder)
        , planStore(database, clock, uuids)
        , plans(planStore, clock, calculator, locale, preferences)
        , comparison(plans, preferences)
    {}

    // Members are built in declaration order, and each store takes references to those declared
    // before it. A store moved above one it depends on would receive an unconstructed object.
    LocaleStore locale;
    CalculatorStore calculator;
    DocumentDatabase database;
    PlanStore planStore;
    PlansStore plans;
    ComparisonStore comparison;
};

// Only years and the recurring contribution differ from the defaults, so each plan's result is
// easy to tell apart.
SimulationParams paramsWith(double years, double contribution)
{
    SimulationParams params = defaultParams();
    params.years = years;
    params.recurringContribution = contribution;
    return params;
}

class ComparisonStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // A fixed default locale keeps locale-dependent output the same on every machine. TearDown
        // restores the one saved in m_previousLocale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // m_dir is declared after the session and the preferences, so it would be destroyed before
    // them and remove the folder under an open database. Resetting them here first avoids that;
    // the session goes first because it holds a reference to the preferences.
    void TearDown() override
    {
        m_session.reset();
        m_preferences.reset();
        QLocale::setDefault(m_previousLocale);
    }

    // A new run over the same files and preferences, as after a restart.
    Session& start()
    {
        // The old session must be gone before a new one opens the same database and preferences
        // file.
        m_session.reset();
        m_preferences.reset();
        m_preferences =
            std::make_unique<SettingsPreferenceStore>(m_dir.filePath(u"preferences.ini"_s));
        m_session =
            std::make_unique<Session>(*m_preferences, m_dir.filePath(u"data"_s), m_clock, m_uuids);
        return *m_session;
    }
    Session& startAndInitialize()
    {
        Session& session = start();
        // initialize loads the stored plans; until it finishes the comparison has no plans to
        // judge against.
        finish(session.plans.initialize());
        return session;
    }

    // Adds the plans as an import does and answers their ids.
    QStringList add(Session& session, const QList<NewPlan>& plans)
    {
        // Imported plans are expected at the end of plans(), so every id from the old size onward
        // is new.
        const qsizetype before = session.plans.plans().size();
        finish(session.plans.importPlans(plans));
        QStringList ids;
        for (qsizetype i = before; i < session.plans.plans().size(); ++i)
            ids.append(session.plans.plans().at(i).id);
        return ids;
    }
    QStringList addTwo(Session& session)
    {
        // Two plans that differ in span and contribution: "Sixty" over 20 years with 6000,
        // "Sixty-five" over 30 years with 8400.
        return add(session, {{u"Sixty"_s, {paramsWith(20, 6000), u"EUR"_s, "en"}},
                             {u"Sixty-five"_s, {paramsWith(30, 8400), u"EUR"_s, "en"}}});
    }

    // A missing id throws rather than returning a dangling reference, so the test fails loudly.
    const InvestmentPlan& stored(Session& session, const QString& id)
    {
        for (const InvestmentPlan& plan : session.plans.plans()) {
            if (plan.id == id)
                return plan;
        }
        throw std::runtime_error("no such plan");
    }

    // A fixed clock and counting uuids make the stored plans the same on every run.
    test::FakeClock m_clock{utc("2025-12-14T09:30:00.000Z")};
    test::CountingUuids m_uuids;
    std::unique_ptr<SettingsPreferenceStore> m_preferences;
    std::unique_ptr<Session> m_session;
    QTemporaryDir m_dir;

private:
    // A default-constructed QLocale copies the default locale when the fixture is built, which is
    // before SetUp replaces it.
    QLocale m_previousLocale;
};

TEST_F(ComparisonStoreTest, AChosenPlanIsSimulatedFromItsStoredParameters)
{
    Session& session = startAndInitialize();
    const QStringList ids = addTwo(session);
    ASSERT_EQ(ids.size(), 2);
    QSignalSpy changed(&session.comparison, &ComparisonStore::comparisonChanged);

    // The second plan is chosen first; the compared list below keeps this order, not the order of
    // the plans.
    EXPECT_TRUE(session.comparison.setChosen(ids[1], true));
    EXPECT_TRUE(session.comparison.setChosen(ids[0], true));
    EXPECT_EQ(changed.count(), 2);

    const std::vector<ComparedPlan>& compared = session.comparison.compared();
    ASSERT_EQ(compared.size(), 2u);
    // In the order chosen, each from its own stored parameters, not the form's.
    EXPECT_EQ(compared[0].name, u"Sixty-five"_s);
    EXPECT_EQ(compared[1].name, u"Sixty"_s);
    ASSERT_TRUE(compared[0].result && compared[1].result);
    // Each result equals a fresh simulation of the plan's stored parameters, not of what the form
    // holds.
    EXPECT_EQ(*compared[0].result, simulate(stored(session, ids[1]).params));
    EXPECT_EQ(*compared[1].result, simulate(stored(session, ids[0]).params));
    // 30 yearly results: the first compared plan is "Sixty-five".
    EXPECT_EQ(compared[0].result->yearlyResults.size(), 30u);
    EXPECT_THAT(compared[0].errors, IsEmpty());
    EXPECT_EQ(session.comparison.simulationCount(), 2);
}

TEST_F(ComparisonStoreTest, AnEditOfTheFormSimulatesNoComparedPlan)
{
    Session& session = startAndInitialize();
    const QStringList ids = addTwo(session);
    session.comparison.setChosen(ids[0], true);
    session.comparison.setChosen(ids[1], true);
    // One simulation for each chosen plan so far.
    ASSERT_EQ(session.comparison.simulationCount(), 2);
    const SimulationResult before = *session.comparison.compared()[0].result;
    QSignalSpy changed(&session.comparison, &ComparisonStore::comparisonChanged);

    // Edits of the form while the home plan is active, then a save of that plan; neither plan in
    // the comparison is touched.
    for (double years : {10.0, 11.0, 12.0})
        session.calculator.updateParam(ParamField::Years, years);
    session.calculator.updateParam(ParamField::ProfitMargin, 0.02);
    // A save of the current plan rewrites only the current plan.
    finish(session.plans.saveActivePlan());

    // No new simulation, the same result and no signal: the comparison ignored all of it.
    EXPECT_EQ(session.comparison.simulationCount(), 2);
    EXPECT_EQ(*session.comparison.compared()[0].result, before);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(ComparisonStoreTest, ASaveThatChangesAComparedPlanSimulatesItAgainARenameDoesNot)
{
    Session& session = startAndInitialize();
    // The plan made by initialize is active and so cannot be compared; it serves as the place to
    // switch back to.
    const QString home = *session.plans.activePlanId();
    const QStringList ids = addTwo(session);
    session.comparison.setChosen(ids[0], true);
    session.comparison.setChosen(ids[1], true);
    ASSERT_EQ(session.comparison.simulationCount(), 2);

    // Switching to a compared plan shows it in the form only; switching back reuses its
    // result.
    finish(session.plans.setActivePlan(ids[0]));
    // While ids[0] is active it drops out of the comparison and only ids[1] remains.
    ASSERT_EQ(session.comparison.compared().size(), 1u);
    EXPECT_EQ(session.comparison.compared()[0].id, ids[1]);
    finish(session.plans.setActivePlan(home));
    EXPECT_EQ(session.comparison.compared().size(), 2u);
    // Still two simulations: the result of ids[0] was kept while it was active and is used again.
    EXPECT_EQ(session.comparison.simulationCount(), 2);

    // Saved with other parameters while active, it is simulated again from what was stored.
    finish(session.plans.setActivePlan(ids[0]));
    // The form now holds ids[0], so this edit and the save below change that plan's stored
    // parameters to 40 years.
    session.calculator.updateParam(ParamField::Years, 40.0);
    finish(session.plans.saveActivePlan());
    finish(session.plans.setActivePlan(home));
    // Exactly one more simulation, for the one plan whose stored parameters changed.
    EXPECT_EQ(session.comparison.simulationCount(), 3);
    ASSERT_EQ(session.comparison.compared().size(), 2u);
    EXPECT_EQ(stored(session, ids[0]).params.years, 40.0);
    EXPECT_EQ(*session.comparison.compared()[0].result, simulate(stored(session, ids[0]).params));

    QSignalSpy changed(&session.comparison, &ComparisonStore::comparisonChanged);
    // A rename changes only the shown name, so no simulation runs even though the comparison
    // reports a change.
    finish(session.plans.renamePlan(ids[1], u"Retire at 65"_s));
    EXPECT_EQ(session.comparison.compared()[1].name, u"Retire at 65"_s);
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(session.comparison.simulationCount(), 3);
}

TEST_F(ComparisonStoreTest, ADeletedPlanDropsOutOfTheChoiceSilently)
{
    Session& session = startAndInitialize();
    const QStringList ids = addTwo(session);
    session.comparison.setChosen(ids[0], true);
    session.comparison.setChosen(ids[1], true);

    // Removing a chosen plan drops it from the choice, the compared list and the stored
    // preference, and sets no error on the plans store.
    finish(session.plans.removePlan(ids[0]));
    EXPECT_THAT(session.comparison.chosenIds(), ElementsAre(ids[1]));
    ASSERT_EQ(session.comparison.compared().size(), 1u);
    EXPECT_EQ(session.comparison.compared()[0].id, ids[1]);
    // The preference holds the remaining chosen id alone.
    EXPECT_EQ(m_preferences->read(ComparedPlansPreferenceKey), ids[1]);
    EXPECT_FALSE(session.plans.error().has_value());

    finish(session.plans.removePlan(ids[1]));
    EXPECT_THAT(session.comparison.chosenIds(), IsEmpty());
    // With nothing chosen the key is removed rather than written empty.
    EXPECT_FALSE(m_preferences->read(ComparedPlansPreferenceKey).has_value());
}

TEST_F(ComparisonStoreTest, TheChoiceSurvivesARestart)
{
    QStringList ids;
    {
        Session& session = startAndInitialize();
        ids = addTwo(session);
        session.comparison.setChosen(ids[1], true);
        // Stored in this order: ids[1], then ids[0].
        session.comparison.setChosen(ids[0], true);
    }

    // start without initialize: the plans are not loaded yet.
    Session& restarted = start();
    // Before the plans are loaded the remembered choice is kept, not judged.
    EXPECT_THAT(restarted.comparison.chosenIds(), ElementsAre(ids[1], ids[0]));
    EXPECT_THAT(restarted.comparison.compared(), IsEmpty());
    finish(restarted.plans.initialize());
    EXPECT_THAT(restarted.comparison.chosenIds(), ElementsAre(ids[1], ids[0]));
    const std::vector<ComparedPlan>& compared = restarted.comparison.compared();
    ASSERT_EQ(compared.size(), 2u);
    ASSERT_TRUE(compared[0].result.has_value());
    EXPECT_EQ(*compared[0].result, simulate(stored(restarted, ids[1]).params));
    // After the restart each remembered plan is simulated once.
    EXPECT_EQ(restarted.comparison.simulationCount(), 2);
}

TEST_F(ComparisonStoreTest, AtMostTwoOtherExistingPlansCanBeChosen)
{
    Session& session = startAndInitialize();
    const QString home = *session.plans.activePlanId();
    const QStringList ids = add(session, {{u"A"_s, {paramsWith(5, 100), u"EUR"_s, "en"}},
                                          {u"B"_s, {paramsWith(6, 100), u"EUR"_s, "en"}},
                                          {u"C"_s, {paramsWith(7, 100), u"EUR"_s, "en"}}});
    ASSERT_EQ(ids.size(), 3);

    // The active plan and an id with no plan are both refused.
    EXPECT_FALSE(session.comparison.setChosen(home, true));
    EXPECT_FALSE(session.comparison.setChosen(u"no-such-plan"_s, true));
    EXPECT_TRUE(session.comparison.setChosen(ids[0], true));
    EXPECT_TRUE(session.comparison.setChosen(ids[1], true));
    // Two plans fill the choice, so a third is refused below.
    EXPECT_FALSE(session.comparison.canChooseMore());
    EXPECT_FALSE(session.comparison.setChosen(ids[2], true));
    EXPECT_THAT(session.comparison.chosenIds(), ElementsAre(ids[0], ids[1]));

    // Releasing ids[0] frees a place; ids[2] is then added at the end, after ids[1].
    EXPECT_TRUE(session.comparison.setChosen(ids[0], false));
    EXPECT_TRUE(session.comparison.setChosen(ids[2], true));
    EXPECT_THAT(session.comparison.chosenIds(), ElementsAre(ids[1], ids[2]));
    // The preference is the chosen ids in order, joined by commas.
    EXPECT_EQ(m_preferences->read(ComparedPlansPreferenceKey), ids[1] + u',' + ids[2]);
}

TEST_F(ComparisonStoreTest, ARememberedChoiceIsReadAsOutsideInput)
{
    {
        Session& session = startAndInitialize();
        addTwo(session);
    }
    // Written through a separate settings object while no session runs, as if edited outside the
    // program.
    SettingsPreferenceStore(m_dir.filePath(u"preferences.ini"_s))
        .write(ComparedPlansPreferenceKey, u",gone, gone,"_s + QString(200, u'x') + u",a,b,c"_s);
    Session& session = start();
    // Empty parts, repeats and overlong ids are skipped; no more than two are taken.
    EXPECT_THAT(session.comparison.chosenIds(), ElementsAre(u"gone"_s, u"a"_s));
    finish(session.plans.initialize());
    // Neither id names a loaded plan, so both go, and the preference is removed.
    EXPECT_THAT(session.comparison.chosenIds(), IsEmpty());
    EXPECT_FALSE(m_preferences->read(ComparedPlansPreferenceKey).has_value());
}

TEST_F(ComparisonStoreTest, APlanThatDoesNotValidateCarriesItsErrorsAndIsNeverSimulated)
{
    Session& session = startAndInitialize();
    SimulationParams broken = defaultParams();
    // Zero years fails validation.
    broken.years = 0;
    const QStringList ids = add(session, {{u"Broken"_s, {broken, u"EUR"_s, "en"}}});
    ASSERT_EQ(ids.size(), 1);

    ASSERT_TRUE(session.comparison.setChosen(ids[0], true));
    ASSERT_EQ(session.comparison.compared().size(), 1u);
    const ComparedPlan& plan = session.comparison.compared()[0];
    EXPECT_FALSE(plan.result.has_value());
    // The compared plan carries exactly the errors validateParams gives for its stored parameters.
    EXPECT_EQ(plan.errors, validateParams(broken));
    EXPECT_FALSE(plan.errors.empty());
    // A plan that fails validation is never simulated.
    EXPECT_EQ(session.comparison.simulationCount(), 0);
}

TEST_F(ComparisonStoreTest, WhileTheRangeIsShownEachComparedPlanHasItsOwnDrawnWithTheFormsSeed)
{
    Session& session = startAndInitialize();
    const QStringList ids = addTwo(session);
    ASSERT_TRUE(session.comparison.setChosen(ids[0], true));
    // Ranges for the compared plans are drawn only while the form shows its range.
    ComparedRangeStore ranges(session.comparison, session.calculator);
    EXPECT_FALSE(ranges.active());
    EXPECT_EQ(ranges.range(ids[0]), nullptr);

    // A new seed while the range is hidden starts no run.
    session.calculator.updateParam(ParamField::Seed, 42.0);
    EXPECT_EQ(ranges.runsStarted(), 0) << "paths ran while no range is shown";
    session.calculator.updateParam(ParamField::ShowRange, true);
    EXPECT_TRUE(ranges.active());
    // Ranges are drawn away from the caller; qWaitFor keeps events running for up to 60 seconds
    // until one appears.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ranges.range(ids[0]) != nullptr; }, 60000));
    // The plan's own parameters and volatility, the form's seed.
    SimulationParams drawn = stored(session, ids[0]).params;
    drawn.seed = 42;
    // The expected range uses the plan's own parameters with the form's seed, and range settings
    // derived from those parameters.
    EXPECT_EQ(*ranges.range(ids[0]), simulateRange(drawn, rangeSettingsFor(drawn)));
    const int runs = ranges.runsStarted();

    // An edit of the form other than its seed reaches no compared plan.
    session.calculator.updateParam(ParamField::Years, 12.0);
    session.calculator.updateParam(ParamField::Volatility, 0.3);
    // Neither the years nor the volatility of the form reaches a compared plan's range.
    EXPECT_EQ(ranges.runsStarted(), runs);
    EXPECT_NE(ranges.range(ids[0]), nullptr);

    // A new seed draws it again, and until then it has no range to show.
    session.calculator.updateParam(ParamField::Seed, 43.0);
    // One new run, since one plan is compared.
    EXPECT_EQ(ranges.runsStarted(), runs + 1);
    // The range for the old seed is dropped at once rather than shown until the new one arrives.
    EXPECT_EQ(ranges.range(ids[0]), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ranges.range(ids[0]) != nullptr; }, 60000));
    drawn.seed = 43;
    EXPECT_EQ(*ranges.range(ids[0]), simulateRange(drawn, rangeSettingsFor(drawn)));

    // Hiding the range lets go of them.
    session.calculator.updateParam(ParamField::ShowRange, false);
    // With the range hidden the store is inactive and holds no ranges.
    EXPECT_FALSE(ranges.active());
    EXPECT_EQ(ranges.range(ids[0]), nullptr);
}

} // namespace
} // namespace vantorel::test
