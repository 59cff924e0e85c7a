/*
 * Tests how simulated results become summary cards and metric lines, comparing every card field:
 * kind, compact value, colour, label, note, return line and whether it is subdued when narrow.
 * cardsOf runs simulate, reads inflation and withdrawal presence from resultFacts, and passes the
 * summary with a currency and locale to summaryCards. The metric tests call summaryMetrics
 * directly with literal figures. The PrintTo overloads make failed comparisons print each field
 * instead of raw bytes.
 */
#include "report/SummaryFigures.h"

#include "engine/Simulation.h"
#include "localisation/Formatting.h"
#include "report/ResultFacts.h"
#include "support/QtPrinters.h"

#include <gmock/gmock.h>

namespace vantorel::test {

// Failures show the cards and items readably.
void PrintTo(const SummaryCard& card, std::ostream* out)
{
    *out << '{' << static_cast<int>(card.kind) << ", " << card.value.toStdString() << ", "
         << card.valueColour.name().toStdString() << ", " << card.label.toStdString() << ", "
         << card.note.toStdString() << ", " << card.returnLine.toStdString() << ", "
         << card.subduedWhenNarrow << '}';
}

// Prints the kind as its number, then label and value in field order, in the same style as the
// card printer.
void PrintTo(const SummaryMetric& item, std::ostream* out)
{
    *out << '{' << static_cast<int>(item.kind) << ", " << item.label.toStdString() << ", "
         << item.value.toStdString() << '}';
}

namespace test {
namespace {

using namespace Qt::StringLiterals;

using Kind = SummaryCardKind;

// The cards of a simulated result as the summary shows them.
std::vector<SummaryCard> cardsOf(const SimulationParams& params, const LocaleCode& locale = "en",
                                 QStringView currency = u"EUR")
{
    const SimulationResult result = simulate(params);
    const ResultFacts facts = resultFacts(result);
    // The flags go inflation first, then withdrawals, which is the reverse of tableColumns' order.
    return summaryCards(result.summary, currency, facts.hasInflation, facts.hasWithdrawals, locale);
}

// Reduces cards to their kinds, so the condition tests compare only which cards appear and in what
// order.
std::vector<Kind> kinds(const std::vector<SummaryCard>& cards)
{
    std::vector<Kind> out;
    for (const SummaryCard& card : cards)
        out.push_back(card.kind);
    return out;
}

// Keeps the 25-year default horizon and adds a withdrawal phase from year 25 with no end year,
// taking amount each year.
SimulationParams withWithdrawal(double amount)
{
    SimulationParams params = defaultParams();
    params.withdrawal = WithdrawalConfig{25, std::nullopt, Frequency::Yearly, amount};
    return params;
}

TEST(SummaryCards, WorkedExampleOfTheDefaults)
{
    const std::vector<SummaryCard> cards = cardsOf(defaultParams());
    // Only MonthlyProfit and RealValue are subdued when narrow, only RealValue has a note, and
    // TotalProfit and RealValue carry return lines. Compact values use a dot decimal with K or M,
    // while percentages keep comma decimals.
    const std::vector<SummaryCard> expected = {
        {Kind::PortfolioValue, u"€1.1M"_s, QColor(0x2563eb), u"Portfolio Value"_s, {}, {}, false},
        {Kind::TotalProfit,
         u"€761.2K"_s,
         QColor(0x16a34a),
         u"Total Profit"_s,
         {},
         u"253,72\u00A0% return"_s,
         false},
        {Kind::MonthlyProfit, u"€7.3K"_s, QColor(0x2563eb), u"Monthly Profit"_s, {}, {}, true},
        {Kind::RealValue, u"€398.1K"_s, QColor(0xd97706), u"Real Value"_s,
         u"Today’s purchasing power"_s, u"32,69\u00A0% real return"_s, true},
    };
    EXPECT_EQ(cards, expected);
}

TEST(SummaryCards, OptionalCardsFollowTheirConditions)
{
    SimulationParams noInflation = defaultParams();
    noInflation.inflationRate = 0;
    SimulationParams overrideOnly = noInflation;
    overrideOnly.inflationOverrides = {{30, 0.03}};
    SimulationParams zeroOverride = noInflation;
    zeroOverride.inflationOverrides = {{3, 0.0}, {4, std::nullopt}};
    SimulationParams withdrawalNoInflation = withWithdrawal(100000);
    withdrawalNoInflation.inflationRate = 0;

    struct Case {
        const char* name;
        SimulationParams params;
        std::vector<Kind> kinds;
    };
    // Wherever it appears, TotalWithdrawn sits third, between TotalProfit and MonthlyProfit, and
    // RealValue, when present, comes last.
    const Case cases[] = {
        {"defaults",
         defaultParams(),
         {Kind::PortfolioValue, Kind::TotalProfit, Kind::MonthlyProfit, Kind::RealValue}},
        {"withdrawals",
         withWithdrawal(100000),
         {Kind::PortfolioValue, Kind::TotalProfit, Kind::TotalWithdrawn, Kind::MonthlyProfit,
          Kind::RealValue}},
        // A phase that takes nothing shows no withdrawn card.
        {"withdrawal of 0",
         withWithdrawal(0),
         {Kind::PortfolioValue, Kind::TotalProfit, Kind::MonthlyProfit, Kind::RealValue}},
        {"no inflation",
         noInflation,
         {Kind::PortfolioValue, Kind::TotalProfit, Kind::MonthlyProfit}},
        // An override beyond the horizon still counts.
        {"inflation only in an override",
         overrideOnly,
         {Kind::PortfolioValue, Kind::TotalProfit, Kind::MonthlyProfit, Kind::RealValue}},
        {"overrides of 0 or without rate",
         zeroOverride,
         {Kind::PortfolioValue, Kind::TotalProfit, Kind::MonthlyProfit}},
        {"withdrawals without inflation",
         withdrawalNoInflation,
         {Kind::PortfolioValue, Kind::TotalProfit, Kind::TotalWithdrawn, Kind::MonthlyProfit}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kinds(cardsOf(c.params)), c.kinds);
    }
}

TEST(SummaryCards, WithdrawnCardShowsWhatWasTaken)
{
    // Yearly 100000 from year 25 empties the portfolio in year 43.
    const std::vector<SummaryCard> cards = cardsOf(withWithdrawal(100000));
    // The withdrawn card joins the default four, making five.
    ASSERT_EQ(cards.size(), 5u);
    const SimulationResult result = simulate(withWithdrawal(100000));
    // The card must match formatCompactCurrency applied to the summary total, so both use one
    // formatting rule.
    EXPECT_EQ(cards[2].value, formatCompactCurrency(result.summary.totalWithdrawn, u"EUR"));
    EXPECT_EQ(cards[2].label, u"Total Withdrawn");
    EXPECT_EQ(cards[2].valueColour, QColor(0xe11d48));
    EXPECT_FALSE(cards[2].subduedWhenNarrow);
    // The emptied portfolio's final value formats as €0.0.
    EXPECT_EQ(cards[0].value, u"€0.0");
}

TEST(SummaryCards, ReturnRatioAndSigns)
{
    SimulationSummary nothing;
    // A default-constructed summary gives a ratio of 0, and the profit card then reads €0.0 with a
    // 0,00 % return line.
    EXPECT_EQ(returnRatio(nothing), 0);
    const std::vector<SummaryCard> empty = summaryCards(nothing, u"EUR", false, false, "en");
    EXPECT_EQ(empty[1].value, u"€0.0");
    EXPECT_EQ(empty[1].returnLine, u"0,00\u00A0% return");

    // A loss keeps its minus sign on the value and on the return.
    SimulationParams losing = defaultParams();
    losing.profitMargin = -0.05;
    const SimulationResult result = simulate(losing);
    ASSERT_LT(result.summary.totalProfit, 0);
    const std::vector<SummaryCard> cards = summaryCards(result.summary, u"EUR", true, false, "en");
    EXPECT_TRUE(cards[1].value.startsWith(u"-€")) << cards[1].value.toStdString();
    EXPECT_TRUE(cards[1].returnLine.startsWith(u'-')) << cards[1].returnLine.toStdString();
    // The ratio is total profit divided by total invested, so a loss gives a negative ratio.
    EXPECT_DOUBLE_EQ(returnRatio(result.summary),
                     result.summary.totalProfit / result.summary.totalInvested);
}

TEST(SummaryCards, CurrencyAndLanguage)
{
    const std::vector<SummaryCard> german = cardsOf(defaultParams(), "de", u"RON");
    // RON is written as its code and a no-break space before the amount, while EUR and JPY take a
    // leading symbol with no space.
    EXPECT_EQ(german[0].value, u"RON\u00A01.1M");
    EXPECT_EQ(german[0].label, u"Portfoliowert");
    // Numbers keep their fixed conventions in every language.
    EXPECT_EQ(german[1].returnLine, u"253,72\u00A0% Rendite");
    // Card 3 is the RealValue card, the only one with a note.
    EXPECT_EQ(german[3].note, u"Heutige Kaufkraft");
    EXPECT_EQ(german[3].returnLine, u"32,69\u00A0% reale Rendite");

    const std::vector<SummaryCard> romanian = cardsOf(defaultParams(), "ro", u"JPY");
    EXPECT_EQ(romanian[0].value, u"¥1.1M");
    EXPECT_EQ(romanian[2].label, u"Profit lunar");
}

TEST(SummaryMetrics, WorkedExampleOfTheDefaults)
{
    const std::vector<SummaryMetric> items =
        summaryMetrics(300000, u"25 years"_s, 0.09, 0.04, u"EUR", true, "en");
    // Unlike the compact card values, total invested is shown in full with two decimals and the
    // currency code after the amount.
    const std::vector<SummaryMetric> expected = {
        {SummaryMetricKind::TotalInvested, u"Total Invested:"_s, u"300.000,00\u00A0EUR"_s},
        {SummaryMetricKind::SimulationPeriod, u"Simulation Period:"_s, u"25 years"_s},
        {SummaryMetricKind::ProfitMargin, u"Profit Margin:"_s, u"9,00\u00A0%"_s},
        {SummaryMetricKind::InflationRate, u"Inflation Rate:"_s, u"4,00\u00A0%"_s},
    };
    EXPECT_EQ(items, expected);
}

TEST(SummaryMetrics, InflationItemShowsTheGlobalRateOnlyWhenAsked)
{
    // Inflation only in an override: the item is shown with the global rate of 0.
    const std::vector<SummaryMetric> shown =
        summaryMetrics(0, u"1 years"_s, -0.5, 0, u"USD", true, "ro");
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].value, u"0,00\u00A0USD");
    EXPECT_EQ(shown[1].label, u"Perioada simulării:");
    // -0.5 formats as -50,00 %, keeping its sign.
    EXPECT_EQ(shown[2].value, u"-50,00\u00A0%");
    EXPECT_EQ(shown[3].label, u"Rata inflației:");
    EXPECT_EQ(shown[3].value, u"0,00\u00A0%");

    const std::vector<SummaryMetric> hidden =
        summaryMetrics(0, u"1 years"_s, 0.09, 0.04, u"USD", false, "en");
    // Without the flag the inflation item is dropped, leaving three items with ProfitMargin last.
    ASSERT_EQ(hidden.size(), 3u);
    EXPECT_EQ(hidden.back().kind, SummaryMetricKind::ProfitMargin);
}

} // namespace
} // namespace test
} // namespace vantorel::test
