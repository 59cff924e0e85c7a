/*
 * Tests drive a CalculatorStore over a preference store and check its parameters, validation
 * errors, simulation results, the remembered currency and the signals it sends. Each test builds
 * the store over a SettingsPreferenceStore on an ini file in a temporary folder that the fixture
 * holds. Opening that file again reads what an earlier store wrote, which stands for a restart.
 * CountingPreferenceStore wraps the real store so that writes can be counted. updateParam answers
 * whether the value's type fits the field; a value of the right type that fails validation fills
 * errors() and empties results() until a valid value replaces it.
 */
#include "state/CalculatorStore.h"

#include "host/SettingsPreferenceStore.h"
#include "host/UnavailablePreferenceStore.h"
#include "support/CountingPreferenceStore.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <limits>
#include <memory>

namespace vantorel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Each test gets its own QTemporaryDir, so settings.ini starts absent and only the stores opened
// in that test share it.
class CalculatorStoreTest : public testing::Test {
protected:
    // The file is only a path until something is written to it, so a first start finds nothing
    // stored.
    QString settingsPath() const { return m_folder.filePath(QStringLiteral("settings.ini")); }

    // A fresh store over the same settings file, as after a restart.
    std::unique_ptr<SettingsPreferenceStore> openPreferences() const
    {
        // Every call makes a separate SettingsPreferenceStore, so a value written through one
        // object is read back by the next one over the same file.
        return std::make_unique<SettingsPreferenceStore>(settingsPath());
    }

private:
    // The folder is removed with its contents when the fixture is destroyed, so no test sees
    // another test's settings.
    QTemporaryDir m_folder;
};

TEST_F(CalculatorStoreTest, FirstStartHasDefaultsAResultAndWritesNothing)
{
    auto settings = openPreferences();
    // Reads still reach the settings file through the wrapper, but each write is recorded in
    // writes.
    test::CountingPreferenceStore preferences(*settings);
    CalculatorStore store(preferences);
    EXPECT_EQ(store.currency(), QStringLiteral("EUR"));
    EXPECT_EQ(store.params(), defaultParams());
    EXPECT_THAT(store.errors(), IsEmpty());
    ASSERT_TRUE(store.results().has_value());
    // The default parameters give 25 yearly results; the reset test expects the same count after
    // resetParams.
    EXPECT_EQ(store.results()->yearlyResults.size(), 25u);
    // The result keeps the parameters it was simulated from, so a result can be matched against
    // the params that made it.
    EXPECT_EQ(store.results()->params, store.params());
    // An empty writes list proves that the constructor only read the preferences and stored none
    // of its defaults.
    EXPECT_TRUE(preferences.writes.empty());
}

TEST_F(CalculatorStoreTest, StartsWithTheStoredCurrency)
{
    // A stored value of nullopt means the key is removed before the store starts. An empty QString
    // is written as a value, and like no value at all it falls back to EUR.
    struct Case {
        std::optional<QString> stored;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("CHF"), QStringLiteral("CHF")},
        {QString(), QStringLiteral("EUR")},
        {std::nullopt, QStringLiteral("EUR")},
        // Taken as stored, without comparing it with the offered codes.
        {QStringLiteral("XYZ"), QStringLiteral("XYZ")},
    };
    // Each case reopens the same file and writes or removes the key before constructing, because
    // the store reads the currency only in its constructor.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or(QStringLiteral("<none>")).toStdString());
        auto preferences = openPreferences();
        // This goes through a plain SettingsPreferenceStore, so the value is on file before
        // CalculatorStore is built over it.
        if (c.stored)
            preferences->write(CurrencyPreferenceKey, *c.stored);
        else
            preferences->remove(CurrencyPreferenceKey);
        CalculatorStore store(*preferences);
        EXPECT_EQ(store.currency(), c.expected);
    }
}

TEST_F(CalculatorStoreTest, ChosenCurrencyIsStoredOnceAndSurvivesARestart)
{
    {
        auto settings = openPreferences();
        test::CountingPreferenceStore preferences(*settings);
        CalculatorStore store(preferences);
        // The result is copied now so it can later show that a change of currency left it
        // untouched.
        const SimulationResult before = *store.results();
        QSignalSpy currencyChanges(&store, &CalculatorStore::currencyChanged);
        QSignalSpy resultChanges(&store, &CalculatorStore::resultsChanged);

        // The second call with the same code must do nothing. The checks below expect exactly one
        // signal and one write.
        store.setCurrency(QStringLiteral("USD"));
        store.setCurrency(QStringLiteral("USD"));

        EXPECT_EQ(store.currency(), QStringLiteral("USD"));
        EXPECT_EQ(currencyChanges.count(), 1);
        // One write for two calls: an unchanged currency is not stored again.
        EXPECT_EQ(preferences.writes.size(), 1u);
        // This reads through the underlying settings rather than the counting wrapper, to show the
        // value really reached the file.
        EXPECT_EQ(settings->read(CurrencyPreferenceKey), QStringLiteral("USD"));
        // A currency converts nothing.
        EXPECT_EQ(resultChanges.count(), 0);
        EXPECT_EQ(*store.results(), before);
        EXPECT_EQ(store.params(), defaultParams());
    }
    // The inner scope has destroyed the first store and its settings object. A new object over the
    // same file stands for the next start.
    auto preferences = openPreferences();
    CalculatorStore restarted(*preferences);
    EXPECT_EQ(restarted.currency(), QStringLiteral("USD"));
}

TEST_F(CalculatorStoreTest, UnavailablePreferencesKeepTheCurrencyInMemory)
{
    // Nothing written to this store can be read back, as the final check confirms.
    UnavailablePreferenceStore preferences;
    CalculatorStore store(preferences);
    EXPECT_EQ(store.currency(), QStringLiteral("EUR"));
    // The in-memory currency still changes when the preference cannot be kept.
    store.setCurrency(QStringLiteral("JPY"));
    EXPECT_EQ(store.currency(), QStringLiteral("JPY"));
    EXPECT_FALSE(preferences.read(CurrencyPreferenceKey).has_value());
}

TEST_F(CalculatorStoreTest, InvalidYearsHideTheResultUntilValidAgain)
{
    auto preferences = openPreferences();
    CalculatorStore store(*preferences);
    // true means the double had the right type for Years and was taken, even though 0 fails
    // validation.
    ASSERT_TRUE(store.updateParam(ParamField::Years, 0.0));
    EXPECT_THAT(store.errors(), ElementsAre("Years must be between 1 and 100"));
    // While any validation error stands there is no result, so no stale simulation is shown.
    EXPECT_FALSE(store.results().has_value());

    ASSERT_TRUE(store.updateParam(ParamField::Years, 10.0));
    EXPECT_THAT(store.errors(), IsEmpty());
    ASSERT_TRUE(store.results().has_value());
    // Ten years give ten yearly results, one for each year.
    EXPECT_EQ(store.results()->yearlyResults.size(), 10u);
}

TEST_F(CalculatorStoreTest, UpdateParamReplacesOnlyTheNamedField)
{
    auto preferences = openPreferences();
    CalculatorStore store(*preferences);
    store.updateParam(ParamField::ProfitMargin, 0.05);
    SimulationParams expected = defaultParams();
    expected.profitMargin = 0.05;
    EXPECT_EQ(store.params(), expected);

    // The two overrides, the second without an amount, must come back exactly as given.
    const std::vector<ContributionOverride> overrides = {{2, 500}, {3, std::nullopt}};
    store.updateParam(ParamField::ContributionOverrides, overrides);
    store.updateParam(ParamField::ContributionFrequency, Frequency::Monthly);
    // The withdrawal is derived from the current parameters by startingWithdrawal and wrapped in
    // an optional, the type the Withdrawal field takes.
    store.updateParam(ParamField::Withdrawal,
                      std::optional<WithdrawalConfig>(startingWithdrawal(store.params())));
    expected.contributionOverrides = overrides;
    expected.contributionFrequency = Frequency::Monthly;
    expected.withdrawal = WithdrawalConfig{25, std::nullopt, Frequency::Yearly, 0};
    EXPECT_EQ(store.params(), expected);
    EXPECT_EQ(store.results()->params, expected);
    // With a withdrawal the simulation runs past the default span: 125 yearly results instead of
    // 25.
    EXPECT_EQ(store.results()->yearlyResults.size(), 125u);

    // An empty optional clears the withdrawal rather than being refused.
    store.updateParam(ParamField::Withdrawal, std::optional<WithdrawalConfig>());
    EXPECT_FALSE(store.params().withdrawal.has_value());
}

TEST_F(CalculatorStoreTest, CostFieldsAreUpdatedAndSimulated)
{
    auto settings = openPreferences();
    CalculatorStore store(*settings);
    // Each cost field accepts its own type: a double for the fee and the rate, a vector for
    // one-offs and the enum for the tax mode.
    ASSERT_TRUE(store.updateParam(ParamField::AnnualFee, 0.01));
    ASSERT_TRUE(store.updateParam(ParamField::OneOffs, std::vector<OneOff>{{2, 5000}}));
    ASSERT_TRUE(store.updateParam(ParamField::TaxMode, TaxMode::Yearly));
    ASSERT_TRUE(store.updateParam(ParamField::TaxRate, 0.2));
    // A double given for TaxMode and a Frequency given for OneOffs are both refused, and the
    // expected params below show that nothing changed.
    EXPECT_FALSE(store.updateParam(ParamField::TaxMode, 0.5));
    EXPECT_FALSE(store.updateParam(ParamField::OneOffs, Frequency::Yearly));

    SimulationParams expected = defaultParams();
    expected.annualFee = 0.01;
    expected.oneOffs = {{2, 5000}};
    expected.taxMode = TaxMode::Yearly;
    expected.taxRate = 0.2;
    EXPECT_EQ(store.params(), expected);
    ASSERT_TRUE(store.results().has_value());
    EXPECT_GT(store.results()->summary.totalFees, 0);
    EXPECT_GT(store.results()->summary.totalTax, 0);
    // The one-off for year 2 lands at index 1, so yearly results are indexed from year 1.
    EXPECT_EQ(store.results()->yearlyResults[1].oneOffApplied, 5000);

    // 0.5 has the right type and is taken, but it is outside the fee's range, so the error
    // replaces the result.
    ASSERT_TRUE(store.updateParam(ParamField::AnnualFee, 0.5));
    EXPECT_THAT(store.errors(), testing::ElementsAre("Annual fee must be between 0% and 10%"));
    EXPECT_FALSE(store.results().has_value());
}

TEST_F(CalculatorStoreTest, RangeFieldsAreUpdatedAndValidated)
{
    auto settings = openPreferences();
    CalculatorStore store(*settings);
    // The result before any range setting changes, kept for the comparison below.
    const std::optional<SimulationResult> plain = store.results();
    ASSERT_TRUE(store.updateParam(ParamField::Volatility, 0.3));
    ASSERT_TRUE(store.updateParam(ParamField::Seed, 42.0));
    ASSERT_TRUE(store.updateParam(ParamField::ShowRange, true));
    // ShowRange takes only a bool. A double for it, or a bool for Volatility or Seed, is refused.
    EXPECT_FALSE(store.updateParam(ParamField::ShowRange, 1.0));
    EXPECT_FALSE(store.updateParam(ParamField::Volatility, true));
    EXPECT_FALSE(store.updateParam(ParamField::Seed, false));

    SimulationParams expected = defaultParams();
    expected.volatility = 0.3;
    expected.seed = 42;
    expected.showRange = true;
    EXPECT_EQ(store.params(), expected);
    // The plain simulation does not depend on the range's settings.
    ASSERT_TRUE(store.results().has_value());
    // Only the yearly results are compared, because the result's params now hold the new range
    // settings.
    EXPECT_EQ(store.results()->yearlyResults, plain->yearlyResults);

    // 1.5 means 150%, above the 0–100% range, so validation fails and the result is dropped.
    ASSERT_TRUE(store.updateParam(ParamField::Volatility, 1.5));
    EXPECT_THAT(store.errors(), ElementsAre("Volatility must be between 0% and 100%"));
    EXPECT_FALSE(store.results().has_value());
}

TEST_F(CalculatorStoreTest, AValueOfTheWrongTypeChangesNothing)
{
    auto preferences = openPreferences();
    CalculatorStore store(*preferences);
    // The spy proves that a refused update also sends no paramsChanged.
    QSignalSpy changes(&store, &CalculatorStore::paramsChanged);
    EXPECT_FALSE(store.updateParam(ParamField::Years, Frequency::Monthly));
    EXPECT_FALSE(store.updateParam(ParamField::ContributionFrequency, 1.0));
    EXPECT_EQ(store.params(), defaultParams());
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(CalculatorStoreTest, ObserversSeeDerivedMembersOfTheNewParameters)
{
    auto preferences = openPreferences();
    CalculatorStore store(*preferences);
    int checked = 0;
    // The lambda runs from each signal, so it sees the store as observers do while the update is
    // still going on.
    const auto check = [&] {
        ++checked;
        EXPECT_EQ(store.params().years, 7);
        ASSERT_TRUE(store.results().has_value());
        EXPECT_EQ(store.results()->yearlyResults.size(), 7u);
    };
    // A functor connected without a context object runs directly in the emitting thread, so both
    // checks happen inside updateParam.
    QObject::connect(&store, &CalculatorStore::paramsChanged, check);
    QObject::connect(&store, &CalculatorStore::resultsChanged, check);
    store.updateParam(ParamField::Years, 7.0);
    // Two checks mean each signal fired once, and each time params and results already agreed on 7
    // years.
    EXPECT_EQ(checked, 2);
}

TEST_F(CalculatorStoreTest, ResetRestoresDefaultsAndKeepsTheCurrency)
{
    auto preferences = openPreferences();
    CalculatorStore store(*preferences);
    // The currency is changed before the parameters, to show that the reset leaves it alone.
    store.setCurrency(QStringLiteral("GBP"));
    store.updateParam(ParamField::InitialDeposit, 5000.0);
    store.updateParam(ParamField::InflationOverrides, std::vector<InflationOverride>{{1, 0.2}});
    store.resetParams();
    EXPECT_EQ(store.params(), defaultParams());
    EXPECT_EQ(store.currency(), QStringLiteral("GBP"));
    // The default 25 years are simulated again after the reset.
    EXPECT_EQ(store.results()->yearlyResults.size(), 25u);
}

TEST_F(CalculatorStoreTest, DamagedParametersNeverReachTheSimulation)
{
    auto preferences = openPreferences();
    CalculatorStore store(*preferences);
    SimulationParams damaged = defaultParams();
    // setParams takes a whole struct, so values that updateParam would never produce, such as NaN
    // years, can reach validation.
    damaged.years = std::numeric_limits<double>::quiet_NaN();
    // Frequency::Unknown is not a frequency a withdrawal may use.
    damaged.withdrawal = WithdrawalConfig{1, std::nullopt, Frequency::Unknown, 0};
    store.setParams(damaged);
    // Both problems are reported together and in this order, not only the first.
    EXPECT_THAT(store.errors(), ElementsAre("Years must be between 1 and 100",
                                            "Withdrawal frequency must be monthly or yearly"));
    EXPECT_FALSE(store.results().has_value());
}

} // namespace
} // namespace vantorel::test
