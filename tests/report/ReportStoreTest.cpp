/*
 * Tests ReportStore, which exposes the current simulation result, its facts and a period label
 * derived from the calculator and locale stores, and signals when they change. The fixture members
 * are initialised in declaration order, so the preference store must be declared before the stores
 * that take it, and ReportStore last.
 */
#include "report/ReportStore.h"

#include "localisation/LocaleStore.h"
#include "state/CalculatorStore.h"
#include "support/MemoryPreferenceStore.h"

#include <QSignalSpy>

#include <gmock/gmock.h>

namespace vantorel::test {
namespace {

class ReportStoreTest : public ::testing::Test {
protected:
    MemoryPreferenceStore preferences;
    LocaleStore locale{preferences};
    CalculatorStore calculator{preferences};
    ReportStore report{calculator, locale};
};

TEST_F(ReportStoreTest, FactsAreCurrentWhenTheSignalArrives)
{
    ASSERT_NE(report.result(), nullptr);
    EXPECT_TRUE(report.facts().hasInflation);
    EXPECT_EQ(report.periodLabel(), QStringLiteral("25 years"));

    std::vector<ResultFacts> seen;
    // The facts are read inside the resultChanged handler, so they must already be updated when
    // the signal fires.
    QObject::connect(&report, &ReportStore::resultChanged, [&] { seen.push_back(report.facts()); });
    calculator.updateParam(ParamField::InflationRate, 0.0);
    // A horizon of 0 years leaves no result: default facts, a null result and an empty label.
    calculator.updateParam(ParamField::Years, 0.0);

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (ResultFacts{false, false, 25}));
    EXPECT_EQ(seen[1], ResultFacts{});
    EXPECT_EQ(report.result(), nullptr);
    EXPECT_TRUE(report.periodLabel().isEmpty());
}

TEST_F(ReportStoreTest, PeriodLabelFollowsTheLanguage)
{
    QSignalSpy changed(&report, &ReportStore::periodLabelChanged);
    // One locale change emits periodLabelChanged exactly once.
    locale.setLocale("de");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(report.periodLabel(),
              QString::fromStdString(translate("de", "common.yearsValue", {{"count", 25}})));
    EXPECT_NE(report.periodLabel(), QStringLiteral("25 years"));
}

} // namespace
} // namespace vantorel::test
