#include "state/RangeStore.h"

#include "state/CalculatorStore.h"
#include "state/RangeRun.h"
#include "support/MemoryPreferenceStore.h"
#include "support/RangeWaits.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <gmock/gmock.h>

#include <optional>
#include <vector>

#if defined(Q_OS_LINUX)
#include <sys/resource.h>
#endif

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

#if defined(Q_OS_LINUX)
// Where the paths and the window want the same core, the window's thread wins: the paths run
// at a lower priority (a higher nice value) than the thread that started them.
TEST_F(RangeStoreTest, ThePathsGiveWayToTheWindow)
{
    QThreadPool pool;
    pool.setObjectName(QStringLiteral("pathsUnderTest"));
    std::optional<OutcomeRange> delivered;
    startRangeRun(pool, &pool, calculator.params(), rangeSettingsFor(calculator.params()),
                  std::stop_source().get_token(),
                  [&delivered](OutcomeRange range) { delivered = std::move(range); });
    ASSERT_TRUE(QTest::qWaitFor([&delivered] { return delivered.has_value(); }, 60000));

    // The pool keeps its thread for a while after the run: its nice value is in /proc.
    std::optional<int> nice;
    for (const QFileInfo& task :
         QDir(QStringLiteral("/proc/self/task")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(task.filePath() + QStringLiteral("/comm"));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != "pathsUnderTest")
            continue;
        QFile stat(task.filePath() + QStringLiteral("/stat"));
        ASSERT_TRUE(stat.open(QIODevice::ReadOnly));
        // The fields after the name in parentheses; the nice value is the 19th of the line.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        ASSERT_GT(fields.size(), 16);
        nice = fields[16].toInt();
    }
    ASSERT_TRUE(nice.has_value()) << "no thread of the pool was found";
    EXPECT_GT(*nice, getpriority(PRIO_PROCESS, 0));
}
#endif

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
