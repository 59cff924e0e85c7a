#include "state/RangeStore.h"

#include "state/CalculatorStore.h"
#include "support/MemoryPreferenceStore.h"
#include "support/RangeWaits.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gmock/gmock.h>

#include <vector>

namespace vantorel::test {
namespace {

class RangeStoreTest : public testing::Test {
protected:
    MemoryPreferenceStore preferences;
    CalculatorStore calculator{preferences};
};

TEST_F(RangeStoreTest, TheRangeOfTheCurrentParametersArrivesOffTheUiThread)
{
    RangeStore store(calculator);
    calculator.updateParam(ParamField::Volatility, 0.2);
    calculator.updateParam(ParamField::ShowRange, true);
    EXPECT_TRUE(store.active());
    // The edit returns before the paths are run: until they are, nothing is current.
    EXPECT_TRUE(store.stale());
    EXPECT_EQ(store.current(), nullptr);

    ASSERT_TRUE(waitForCurrent(store));
    EXPECT_FALSE(store.stale());
    ASSERT_TRUE(store.latest().has_value());
    EXPECT_EQ(store.latest()->params, calculator.params());
    // The same figures as a run on this thread, whatever the number of threads.
    EXPECT_EQ(*store.current(),
              simulateRange(calculator.params(), rangeSettingsFor(calculator.params())));
    EXPECT_EQ(store.current()->years.size(), 25u);
    EXPECT_EQ(store.current()->paths, DefaultRangePaths);
}

TEST_F(RangeStoreTest, ANewerEditNeverShowsTheFiguresOfAnOlderOne)
{
    RangeStore store(calculator);
    std::vector<double> delivered;
    QObject::connect(&store, &RangeStore::rangeChanged, [&] {
        if (store.latest())
            delivered.push_back(store.latest()->params.years);
        // While a newer run is pending, the older figures are never current.
        if (const OutcomeRange* range = store.current()) {
            EXPECT_EQ(range->years.size(), static_cast<std::size_t>(calculator.params().years));
        }
    });

    struct Case {
        const char* name;
        // Whether the older run finishes, its figures queued, before the newer edit.
        bool olderFinishes;
    };
    const Case cases[] = {{"cancelled while running", false}, {"finished but overtaken", true}};
    double years = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delivered.clear();
        calculator.updateParam(ParamField::ShowRange, false);
        calculator.updateParam(ParamField::Years, years);
        calculator.updateParam(ParamField::ShowRange, true);
        if (c.olderFinishes)
            store.waitForRuns();
        calculator.updateParam(ParamField::Years, years + 1);
        calculator.updateParam(ParamField::Years, years + 2);
        ASSERT_TRUE(waitForCurrent(store));
        EXPECT_THAT(delivered, testing::ElementsAre(years + 2));
        EXPECT_EQ(store.current()->years.size(), static_cast<std::size_t>(years + 2));
        years += 10;
    }
}

TEST_F(RangeStoreTest, NothingRunsWhileTheRangeIsNotShown)
{
    RangeStore store(calculator);
    QSignalSpy changes(&store, &RangeStore::rangeChanged);
    calculator.updateParam(ParamField::Years, 40.0);
    calculator.updateParam(ParamField::Volatility, 0.3);
    EXPECT_EQ(store.runsStarted(), 0);
    EXPECT_FALSE(store.active());
    EXPECT_EQ(changes.count(), 0);

    // Switched on and off again before the run ends: the run's figures are dropped.
    calculator.updateParam(ParamField::ShowRange, true);
    EXPECT_EQ(store.runsStarted(), 1);
    calculator.updateParam(ParamField::ShowRange, false);
    store.waitForRuns();
    QCoreApplication::processEvents();
    EXPECT_FALSE(store.active());
    EXPECT_FALSE(store.stale());
    EXPECT_FALSE(store.latest().has_value());
    EXPECT_EQ(store.current(), nullptr);

    // Parameters with validation messages have no range to run either.
    calculator.updateParam(ParamField::Years, 0.0);
    calculator.updateParam(ParamField::ShowRange, true);
    EXPECT_FALSE(store.active());
    EXPECT_EQ(store.runsStarted(), 1);
    calculator.updateParam(ParamField::Years, 5.0);
    EXPECT_TRUE(store.active());
    EXPECT_EQ(store.runsStarted(), 2);
    ASSERT_TRUE(waitForCurrent(store));
}

TEST_F(RangeStoreTest, AStoreWithARunInProgressCanGo)
{
    calculator.updateParam(ParamField::Years, 100.0);
    calculator.updateParam(ParamField::ShowRange, true);
    {
        RangeStore store(calculator);
        EXPECT_TRUE(store.stale());
    }
    // Nothing is delivered to the store that is gone.
    QCoreApplication::processEvents();
}

} // namespace
} // namespace vantorel::test
