/*
 * Tests of how the optional costs, an annual fee, one-off amounts and a tax mode with its rate,
 * appear in the reports: which cost columns are chosen, the CSV export, the results table model,
 * the summary items, the fee-cost line and the explanation paragraphs. Each test sets costs on a
 * plan, simulates it and passes the result to the report function under test in "en", "de" or
 * "ro". The account helper keeps 1000 flat for two years, so a 1 % fee can be traced by hand: 1000
 * becomes 990 after year one and 980.10 after year two, 19.90 in fees.
 */
#include "engine/Simulation.h"
#include "localisation/Formatting.h"
#include "report/Explanation.h"
#include "report/ResultFacts.h"
#include "report/ResultsColumns.h"
#include "report/ResultsCsv.h"
#include "report/ResultsTableModel.h"
#include "report/SummaryFigures.h"
#include "support/QtPrinters.h"

#include <QAbstractItemModelTester>

#include <gmock/gmock.h>

namespace vantorel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using enum ResultsColumn;
using namespace Qt::StringLiterals;

// 1000 without growth or inflation for two years.
SimulationParams account()
{
    // No contributions, growth or inflation, so any change in value comes from the costs alone.
    SimulationParams params = defaultParams();
    params.initialDeposit = 1000;
    params.recurringContribution = 0;
    params.profitMargin = 0;
    params.inflationRate = 0;
    params.years = 2;
    return params;
}

// Splits on newlines; since a trailing newline would leave an empty last entry, the exact line
// counts below also check that the export ends without one.
std::vector<std::string> linesOf(const QByteArray& bytes)
{
    std::vector<std::string> lines;
    for (const QByteArray& line : bytes.split('\n'))
        lines.push_back(line.toStdString());
    return lines;
}

// Runs the simulation and exports it with the contribution header and inflation flag taken from
// the same result, as the application passes them.
QByteArray csvOf(const SimulationParams& params, const LocaleCode& locale = "en")
{
    const SimulationResult result = simulate(params);
    return exportResultsCsv(result, contributionHeader(result, locale), hasInflation(result),
                            locale);
}

TEST(CostColumns, EachColumnWhileItsFeatureIsUsed)
{
    SimulationParams params = defaultParams();
    EXPECT_EQ(costColumns(params), CostColumns{});
    params.taxRate = 0.2;
    // A tax rate alone turns on no column; the tax column needs a tax mode.
    EXPECT_EQ(costColumns(params), CostColumns{}) << "a rate without a mode taxes nothing";
    params.taxMode = TaxMode::Yearly;
    EXPECT_EQ(costColumns(params), (CostColumns{.tax = true}));
    params.annualFee = 0.005;
    // A one-off amount turns on its column whatever its sign, here a payment out of 1.
    params.oneOffs = {{3, -1}};
    EXPECT_EQ(costColumns(params), (CostColumns{.oneOff = true, .fees = true, .tax = true}));
}

TEST(CostColumns, TableKeepsThePurchasingPowerGroupLast)
{
    // The three cost columns sit between the monthly profit and the inflation group, so the
    // purchasing-power columns stay last.
    EXPECT_THAT(tableColumns(true, true, true, {.oneOff = true, .fees = true, .tax = true}),
                ElementsAre(Year, ContributionApplied, WithdrawalApplied, TotalInvested,
                            AnnualProfit, TotalProfit, PortfolioValue, MonthlyProfit, OneOff, Fees,
                            Tax, InflationRate, RealValue, MonthlyRealProfit));
    EXPECT_THAT(tableColumns(false, false, false, {.fees = true}),
                ElementsAre(Year, ContributionApplied, TotalInvested, AnnualProfit, TotalProfit,
                            PortfolioValue, MonthlyProfit, Fees));
    // Without costs, the columns of before.
    EXPECT_EQ(tableColumns(true, true, false, {}), tableColumns(true, true, false));
}

TEST(CostsCsv, ColumnsInUseComeAtTheEnd)
{
    // Year 1: 1000 pays 1 %, leaving 990 with 10.00 in fees and a profit of -10.00, -0.83 a month.
    // Year 2 adds the one-off of 500. Inflation is zero, so there are no inflation columns and the
    // cost columns end each line.
    SimulationParams params = account();
    params.annualFee = 0.01;
    params.oneOffs = {{2, 500}};
    params.taxMode = TaxMode::Yearly;
    params.taxRate = 0.2;
    // Year 2: 990 + 500 = 1490 pays 1 % over the year: 1475.10, fees 14.90; no gain, no tax.
    EXPECT_THAT(linesOf(csvOf(params)),
                ElementsAre("Year,Contribution Applied,Withdrawal Applied,Total Invested,"
                            "Annual Profit,Total Profit,Portfolio Value,Monthly Profit,"
                            "One-off,Fees,Tax",
                            "1,0.00,0.00,1000.00,-10.00,-10.00,990.00,-0.83,0.00,10.00,0.00",
                            "2,0.00,0.00,1500.00,-14.90,-24.90,1475.10,-1.24,500.00,14.90,0.00"));
}

TEST(CostsCsv, OnlyTheColumnsInUseAndAfterTheInflationColumns)
{
    SimulationParams params = defaultParams();
    // The default plan has inflation, so Fees comes after the inflation columns; 11 commas means
    // twelve fields on every line, header included.
    params.annualFee = 0.01;
    const std::vector<std::string> lines = linesOf(csvOf(params));
    EXPECT_THAT(lines[0], testing::EndsWith(",Inflation Rate,Real Value,Monthly Real Profit,Fees"));
    for (const std::string& line : lines)
        EXPECT_EQ(std::count(line.begin(), line.end(), ','), 11) << line;

    params.annualFee = 0;
    params.oneOffs = {{1, -100}};
    EXPECT_THAT(linesOf(csvOf(params))[0], testing::EndsWith(",Monthly Real Profit,One-off"));
}

TEST(CostsCsv, APlanWithoutCostsExportsTheSameBytesAsBefore)
{
    // A tax rate left without a mode plays no part, in the figures or the file.
    SimulationParams params = defaultParams();
    const QByteArray plain = csvOf(params);
    // A rate without a mode must not change a single byte; the pinned size catches any change to
    // the export of a plan without costs.
    params.taxRate = 0.3;
    EXPECT_EQ(csvOf(params), plain);
    EXPECT_EQ(plain.size(), 2289);
}

TEST(CostsCsv, HeadersInEveryLanguage)
{
    SimulationParams params = account();
    params.annualFee = 0.01;
    params.oneOffs = {{2, 500}};
    // The tax column is present because a tax mode is set, so all three cost headers can be
    // checked in each language.
    params.taxMode = TaxMode::OnWithdrawal;
    EXPECT_THAT(linesOf(csvOf(params, "ro"))[0],
                testing::EndsWith(",Sumă unică,Comisioane,Impozit"));
    EXPECT_THAT(linesOf(csvOf(params, "de"))[0],
                testing::EndsWith(",Einmalbetrag,Gebühren,Steuer"));
}

TEST(CostsTable, CellsHeadersAndLooks)
{
    SimulationParams params = account();
    params.annualFee = 0.01;
    params.oneOffs = {{2, -100}};
    params.taxMode = TaxMode::OnWithdrawal;
    params.taxRate = 0.5;
    const SimulationResult result = simulate(params);
    const ResultFacts facts = resultFacts(result);
    ResultsTableModel model;
    // Fatal reporting stops the test at the first inconsistency the tester finds while the model's
    // content is set.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    model.setContent(result.yearlyResults,
                     tableColumns(facts.hasWithdrawals, facts.hasInflation, true, facts.costs));
    model.setHeaderTexts("de", contributionHeader(result, "de"));
    ASSERT_EQ(model.columnCount(), 11);
    QStringList headers;
    for (int column = 0; column < model.columnCount(); ++column)
        headers << model.headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(headers.mid(8), (QStringList{u"Einmalbetrag"_s, u"Gebühren"_s, u"Steuer"_s}));
    // Year 2: 100 out of 990, no gain in it: no tax.
    EXPECT_EQ(model.index(1, 8).data().toString(), u"-100,00"_s);
    EXPECT_EQ(model.index(0, 9).data().toString(), u"10,00"_s);
    EXPECT_EQ(model.index(1, 10).data().toString(), u"0,00"_s);
    // Fees are shown in red.
    EXPECT_EQ(model.index(0, 9).data(Qt::ForegroundRole).value<QColor>(), QColor(0xdc, 0x26, 0x26));
    EXPECT_EQ(model.index(0, 8).data(Qt::TextAlignmentRole).toInt(),
              static_cast<int>(Qt::AlignRight | Qt::AlignVCenter));
    // Cost columns have no group header above them.
    EXPECT_FALSE(model.headerData(8, Qt::Horizontal, ResultsTableModel::GroupHeaderRole).isValid());
    // The widest text of the one-off column is its negative amount, longer than the 0,00 of year
    // 1.
    EXPECT_EQ(model.widestText(8), u"-100,00"_s);
}

TEST(CostsSummary, FeesAndTaxPaidWhileAboveZero)
{
    EXPECT_THAT(costMetrics(simulate(defaultParams()), u"EUR", "en"), IsEmpty());

    SimulationParams params = account();
    params.annualFee = 0.01;
    const SimulationResult charged = simulate(params);
    EXPECT_THAT(costMetrics(charged, u"EUR", "en"),
                ElementsAre(CostMetric{CostMetricKind::FeesPaid, u"Fees paid"_s,
                                       formatCurrency(19.9, u"EUR")}));

    // A tax mode on losses: nothing paid, no item; on withdrawal the after-tax value shows.
    params.annualFee = 0;
    // A 10 % yearly loss: yearly tax finds no gain and pays nothing, so no item shows. With tax on
    // withdrawal, the after-tax value is shown even though no tax was paid.
    params.profitMargin = -0.1;
    params.taxMode = TaxMode::Yearly;
    params.taxRate = 0.3;
    EXPECT_THAT(costMetrics(simulate(params), u"EUR", "en"), IsEmpty());
    params.taxMode = TaxMode::OnWithdrawal;
    const SimulationResult lost = simulate(params);
    EXPECT_THAT(costMetrics(lost, u"EUR", "de"),
                ElementsAre(CostMetric{CostMetricKind::AfterTax, u"Nach Steuern"_s,
                                       formatCurrency(lost.summary.finalTotal, u"EUR")}));
}

TEST(CostsSummary, AllThreeItemsInOrder)
{
    SimulationParams params = account();
    params.profitMargin = 1;
    params.annualFee = 0.02;
    params.withdrawal = WithdrawalConfig{2, 2, Frequency::Yearly, 500};
    params.taxMode = TaxMode::OnWithdrawal;
    params.taxRate = 0.25;
    const SimulationResult result = simulate(params);
    // The items come in the order fees paid, tax paid, value after tax.
    const std::vector<CostMetric> items = costMetrics(result, u"RON", "ro");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].label, u"Comisioane plătite"_s);
    EXPECT_EQ(items[1].kind, CostMetricKind::TaxPaid);
    EXPECT_EQ(items[1].value, formatCurrency(result.summary.totalTax, u"RON"));
    EXPECT_EQ(items[2].value, formatCurrency(result.summary.afterTaxValue, u"RON"));
    // Tax on withdrawal with gains makes the after-tax value lower than the final value.
    EXPECT_LT(result.summary.afterTaxValue, result.summary.finalTotal);
}

TEST(CostsSummary, FeesCostLineComparesWithTheSamePlanWithoutAFee)
{
    SimulationParams params = account();
    params.annualFee = 0.01;
    const ResultFacts facts = resultFacts(simulate(params));
    // 1000 without a fee, 980.10 with it.
    EXPECT_NEAR(facts.feesCost, 19.9, 1e-9);
    // The share is taken of the value without the fee: 19.9 / 1000 = 0.0199, where dividing by
    // 980.10 would give about 0.0203.
    EXPECT_NEAR(facts.feesCostShare, 0.0199, 1e-12);
    EXPECT_EQ(feesCostLine(facts, u"EUR", "en"),
              u"Fees cost you "_s + formatCurrency(19.9, u"EUR") + u" of final value ("_s +
                  formatPercent(0.0199) + u")"_s);
    EXPECT_EQ(feesCostLine(facts, u"EUR", "de"),
              u"Die Gebühren kosten Sie "_s + formatCurrency(19.9, u"EUR") + u" vom Endwert ("_s +
                  formatPercent(0.0199) + u")"_s);
    // Without a fee there is no cost to report, so the line is empty.
    EXPECT_TRUE(feesCostLine(resultFacts(simulate(account())), u"EUR", "en").isEmpty());
}

TEST(CostsSummary, FeesCostOfAnAccountThatEndsEmptyIsZero)
{
    SimulationParams params = account();
    params.initialDeposit = 0;
    // Nothing deposited and withdrawals from the first year: the account ends empty, and both the
    // cost and its share come out as 0 rather than an undefined ratio.
    params.withdrawal = WithdrawalConfig{1, std::nullopt, Frequency::Yearly, 5};
    params.annualFee = 0.01;
    const ResultFacts facts = resultFacts(simulate(params));
    EXPECT_EQ(facts.feesCost, 0);
    EXPECT_EQ(facts.feesCostShare, 0);
}

TEST(CostsExplanation, OneParagraphPerFeatureInUse)
{
    EXPECT_THAT(costExplanations(simulate(defaultParams()), u"EUR", "en"), IsEmpty());

    SimulationParams params = account();
    params.annualFee = 0.01;
    // One paragraph per cost feature in use: fees alone give one.
    const std::vector<QString> fees = costExplanations(simulate(params), u"EUR", "en");
    ASSERT_EQ(fees.size(), 1u);
    const QString fee = formatPercent(0.01);
    EXPECT_EQ(fees[0], u"Fees: every month, after growth, the balance pays its share of the "_s +
                           fee + u" annual fee, so that a year of fees takes "_s + fee +
                           u" of it. Fees paid in all: "_s + formatCurrency(19.9, u"EUR") + u"."_s);

    params.oneOffs = {{2, 10}};
    params.withdrawal = WithdrawalConfig{1, 2, Frequency::Yearly, 100};
    params.taxMode = TaxMode::OnWithdrawal;
    params.taxRate = 0.3;
    const SimulationResult result = simulate(params);
    const std::vector<QString> all = costExplanations(result, u"EUR", "ro");
    // Fees, one-offs and tax each give a paragraph, in that order; the tax-on-withdrawal paragraph
    // names the net amount withdrawn and the rate.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_TRUE(all[0].startsWith(u"Comisioane:"_s));
    EXPECT_TRUE(all[1].startsWith(u"Sumele unice"_s));
    EXPECT_TRUE(all[2].contains(formatCurrency(result.summary.netWithdrawn, u"EUR")));
    EXPECT_TRUE(all[2].contains(formatPercent(0.3)));

    params.taxMode = TaxMode::Yearly;
    const std::vector<QString> yearly = costExplanations(simulate(params), u"EUR", "de");
    // Switching to yearly tax changes the tax paragraph, here in German, which opens with the
    // rate.
    EXPECT_TRUE(yearly.back().startsWith(u"Jährliche Steuer: Am Ende jedes Jahres werden "_s +
                                         formatPercent(0.3)));
}

} // namespace
} // namespace vantorel::test
