#include "ui/services/AppContext.h"

#include "state/CalculatorStore.h"
#include "state/PlansStore.h"
#include "support/ViewFixture.h"
#include "ui/shell/App.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>

namespace vantorel::test {
namespace {

using AppContextTest = ViewFixture;

// The plan controls load the plans as soon as the window is on screen, and the active plan
// replaces what the preferences chose for the first moments.
TEST_F(AppContextTest, TheWindowLoadsThePlansOnceItIsShown)
{
    App app(*context);
    QCoreApplication::processEvents();
    EXPECT_FALSE(context->plans().loading());
    EXPECT_FALSE(context->plans().initialized());
    app.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&app));
    ASSERT_TRUE(QTest::qWaitFor([&] { return context->plans().initialized(); }, 20000));
    EXPECT_TRUE(
        QFileInfo::exists(QDir(dataFolder()).filePath(QStringLiteral("vantorel-plans.sqlite3"))));
    EXPECT_TRUE(context->plans().activePlan().has_value());
}

TEST_F(AppContextTest, ThePlansStateIsCreatedOnceOverTheSharedCalculatorAndDataFolder)
{
    preferences->write(CurrencyPreferenceKey, QStringLiteral("CHF"));
    CalculatorStore& calculator = context->calculator();
    PlansStore& plans = context->plans();
    EXPECT_EQ(&context->plans(), &plans);

    QFuture<void> initializing = plans.initialize();
    ASSERT_TRUE(QTest::qWaitFor([&] { return initializing.isFinished(); }, 20000));
    EXPECT_FALSE(plans.error().has_value());
    ASSERT_TRUE(plans.activePlan().has_value());
    EXPECT_EQ(plans.activePlan()->currency, QStringLiteral("CHF"));
    EXPECT_TRUE(
        QFileInfo::exists(QDir(dataFolder()).filePath(QStringLiteral("vantorel-plans.sqlite3"))));

    // Plans are applied to the calculator the views show.
    calculator.updateParam(ParamField::Years, 12.0);
    QFuture<void> switching = plans.setActivePlan(*plans.activePlanId());
    EXPECT_EQ(calculator.params().years, 25);
    ASSERT_TRUE(QTest::qWaitFor([&] { return switching.isFinished(); }, 20000));
}

} // namespace
} // namespace vantorel::test
