/*
 * Tests for comparisonTable, which turns the current plan's result and a list of compared plans
 * into rows, row labels and one column per plan, with formatted figures and, where both sides can
 * be compared, signed differences with a verdict. Column 0 is always the current plan; the
 * compared plans follow in the order given. The helpers build plans from the default parameters
 * and only simulate those that validate, so a plan either carries a result or its errors. The
 * cases cover the figures of each column, the sign and verdict of a difference, a plan in another
 * currency, a plan that fails validation, a missing current result and the two extra rows that
 * appear while outcome ranges are passed in.
 */
#include "report/ComparisonTable.h"

#include "engine/Simulation.h"
#include "engine/Validation.h"
#include "localisation/Formatting.h"

#include <gtest/gtest.h>

namespace vantorel {
namespace {

using namespace Qt::StringLiterals;

// Starts from the default parameters and changes only the length, the recurring contribution and
// the profit margin, so every other setting matches between the plans being compared.
SimulationParams planWith(double years, double contribution, double margin)
{
    SimulationParams params = defaultParams();
    params.years = years;
    params.recurringContribution = contribution;
    params.profitMargin = margin;
    return params;
}

ComparedPlan compared(const QString& name, const SimulationParams& params,
                      const QString& currency = u"EUR"_s)
{
    // The name fills both of the first two fields, so the heading matches the name whichever of
    // the two the table shows.
    ComparedPlan plan{name, name, currency, validateParams(params), std::nullopt};
    // Only a plan without validation errors is simulated; otherwise its result stays empty, which
    // is what the test of an invalid plan relies on.
    if (plan.errors.empty())
        plan.result = simulate(params);
    return plan;
}

// The six rows in the order the table lists them when no outcome ranges are passed; the percentile
// and lasting-chance rows are added only with ranges.
constexpr std::array AllRows{ComparisonRow::PortfolioValue, ComparisonRow::TotalInvested,
                             ComparisonRow::TotalProfit,    ComparisonRow::TotalWithdrawn,
                             ComparisonRow::RealValue,      ComparisonRow::MonthlyProfit};

TEST(ComparisonTable, EveryColumnShowsTheFiguresOfItsOwnSimulation)
{
    SimulationParams withdrawing = planWith(30, 9000, 0.07);
    // Withdrawals only in the compared plan, so its withdrawn total is above zero while the
    // current plan's is not, and a column showing the wrong plan's figure would fail.
    withdrawing.withdrawal = WithdrawalConfig{25, std::nullopt, Frequency::Monthly, 500};
    const SimulationResult current = simulate(planWith(25, 12000, 0.09));
    const std::vector<ComparedPlan> plans{compared(u"Later"_s, withdrawing),
                                          compared(u"Less"_s, planWith(20, 6000, 0.05))};

    const ComparisonTableData table = comparisonTable(&current, {}, u"EUR", plans, "en");

    ASSERT_EQ(table.rows.size(), AllRows.size());
    EXPECT_TRUE(std::equal(table.rows.begin(), table.rows.end(), AllRows.begin()));
    EXPECT_EQ(table.rowLabels.front(), u"Final portfolio value"_s);
    EXPECT_EQ(table.rowLabels.back(), u"Final monthly profit"_s);
    ASSERT_EQ(table.columns.size(), 3u);
    EXPECT_EQ(table.columns[0].heading, u"Current plan"_s);
    EXPECT_TRUE(table.columns[0].current);
    // The current plan is the baseline, so its column never carries differences.
    EXPECT_TRUE(table.columns[0].differences.empty());
    EXPECT_EQ(table.columns[1].heading, u"Later"_s);
    EXPECT_EQ(table.columns[2].heading, u"Less"_s);

    // Listed in column order, so entry c is the summary whose figures column c must show.
    const SimulationSummary* summaries[] = {&current.summary, &plans[0].result->summary,
                                            &plans[1].result->summary};
    for (size_t c = 0; c < 3; ++c) {
        ASSERT_EQ(table.columns[c].values.size(), AllRows.size());
        for (size_t r = 0; r < AllRows.size(); ++r) {
            // Every cell must equal comparisonFigure for that row, formatted in the table's
            // currency, which ties the table's text to the same figure the differences use.
            EXPECT_EQ(table.columns[c].values[r],
                      formatCurrency(comparisonFigure(*summaries[c], AllRows[r]), u"EUR"))
                << "column " << c << " row " << r;
        }
    }
    // The withdrawals are the compared plan's own.
    EXPECT_GT(plans[0].result->summary.totalWithdrawn, 0);
    EXPECT_EQ(comparisonFigure(plans[0].result->summary, ComparisonRow::TotalWithdrawn),
              plans[0].result->summary.totalWithdrawn);
}

// One row, the figure for each side, the expected difference text, its verdict and the text read
// aloud.
struct VerdictCase {
    ComparisonRow row;
    double current;
    double compared;
    const char16_t* text;
    ComparisonVerdict verdict;
    const char16_t* spoken;
};

TEST(ComparisonTable, ADifferenceCarriesItsSignAndMoreIsBetterExceptForMoneyPaidIn)
{
    // The texts use a comma for decimals, a dot for thousands and a no-break space before the
    // currency even with locale "en". More is Better on every row but TotalInvested, which is
    // Neutral either way. A zero difference is Equal and has no sign and no verdict in its spoken
    // text. In the second Equal case 9.996 - 10.004 = -0.008 would round to -0,01, yet both
    // figures are written 10,00, so the texts as written are compared.
    const VerdictCase cases[] = {
        {ComparisonRow::PortfolioValue, 1000, 1500.25, u"+500,25\u00A0EUR",
         ComparisonVerdict::Better, u"+500,25\u00A0EUR, better"},
        {ComparisonRow::TotalProfit, 1000, 400, u"-600,00\u00A0EUR", ComparisonVerdict::Worse,
         u"-600,00\u00A0EUR, worse"},
        {ComparisonRow::TotalWithdrawn, 0, 12000, u"+12.000,00\u00A0EUR", ComparisonVerdict::Better,
         u"+12.000,00\u00A0EUR, better"},
        {ComparisonRow::RealValue, 2000, 1999, u"-1,00\u00A0EUR", ComparisonVerdict::Worse,
         u"-1,00\u00A0EUR, worse"},
        {ComparisonRow::MonthlyProfit, 10, 10.004, u"0,00\u00A0EUR", ComparisonVerdict::Equal,
         u"0,00\u00A0EUR"},
        // Figures that differ below a cent are written alike: no difference between them.
        {ComparisonRow::PortfolioValue, 10.004, 9.996, u"0,00\u00A0EUR", ComparisonVerdict::Equal,
         u"0,00\u00A0EUR"},
        {ComparisonRow::TotalInvested, 1000, 3000, u"+2.000,00\u00A0EUR",
         ComparisonVerdict::Neutral, u"+2.000,00\u00A0EUR"},
        {ComparisonRow::TotalInvested, 3000, 1000, u"-2.000,00\u00A0EUR",
         ComparisonVerdict::Neutral, u"-2.000,00\u00A0EUR"},
    };
    for (const VerdictCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.row));
        SCOPED_TRACE(c.compared);
        // Default results with only the one summary field of the row under test set, so no other
        // row can affect the outcome.
        SimulationResult current;
        SimulationResult other;
        // Maps the row to its summary field; the percentile and lasting-chance rows have no
        // summary field, as their figures come from the outcome ranges.
        auto set = [&c](SimulationSummary& summary, double value) {
            switch (c.row) {
            case ComparisonRow::PortfolioValue:
                summary.finalTotal = value;
                break;
            case ComparisonRow::TotalInvested:
                summary.totalInvested = value;
                break;
            case ComparisonRow::TotalProfit:
                summary.totalProfit = value;
                break;
            case ComparisonRow::TotalWithdrawn:
                summary.totalWithdrawn = value;
                break;
            case ComparisonRow::RealValue:
                summary.finalRealValue = value;
                break;
            case ComparisonRow::MonthlyProfit:
                summary.finalMonthlyProfit = value;
                break;
            case ComparisonRow::ValueP10:
            case ComparisonRow::LastingChance:
                break;
            }
        };
        set(current.summary, c.current);
        set(other.summary, c.compared);
        const ComparedPlan plan{u"id"_s, u"Other"_s, u"EUR"_s, {}, other};

        const ComparisonTableData table = comparisonTable(&current, {}, u"EUR", {plan}, "en");

        ASSERT_EQ(table.columns.size(), 2u);
        // The row is looked up by value rather than by position, so the check holds whatever order
        // the table uses.
        const auto row = static_cast<size_t>(
            std::find(table.rows.begin(), table.rows.end(), c.row) - table.rows.begin());
        ASSERT_EQ(table.columns[1].differences.size(), AllRows.size());
        const ComparisonDifference& difference = table.columns[1].differences[row];
        EXPECT_EQ(difference.text, QString::fromUtf16(c.text));
        EXPECT_EQ(difference.verdict, c.verdict);
        EXPECT_EQ(difference.spoken, QString::fromUtf16(c.spoken));
    }
}

TEST(ComparisonTable, APlanInAnotherCurrencyShowsItsOwnAmountsAndNoDifference)
{
    const SimulationResult current = simulate(planWith(25, 12000, 0.09));
    const ComparedPlan dollars = compared(u"Dollars"_s, planWith(25, 12000, 0.09), u"USD"_s);
    const ComparedPlan euros = compared(u"Euros"_s, planWith(10, 12000, 0.09));

    // German locale: the note and the current heading come out in German, while the USD column
    // keeps its own currency.
    const ComparisonTableData table = comparisonTable(&current, {}, u"EUR", {dollars, euros}, "de");

    ASSERT_EQ(table.columns.size(), 3u);
    const ComparisonColumn& column = table.columns[1];
    // Amounts in another currency are shown but never subtracted from the EUR plan.
    EXPECT_TRUE(column.differences.empty());
    EXPECT_EQ(column.note, u"Beträge in USD: nicht mit EUR verglichen."_s);
    EXPECT_EQ(column.values.front(), formatCurrency(dollars.result->summary.finalTotal, u"USD"));
    EXPECT_TRUE(column.values.front().endsWith(u"USD"_s));
    // The other plan in the same currency keeps its difference.
    EXPECT_EQ(table.columns[2].differences.size(), AllRows.size());
    EXPECT_TRUE(table.columns[2].note.isEmpty());
    EXPECT_EQ(table.columns[0].heading, u"Aktueller Plan"_s);
}

TEST(ComparisonTable, APlanThatDoesNotValidateShowsItsFirstErrorInsteadOfFigures)
{
    const SimulationResult current = simulate(planWith(25, 12000, 0.09));
    // A length of 0 and a negative contribution give at least two validation errors, of which only
    // the first is shown.
    SimulationParams broken = planWith(0, -5, 0.09);
    const ComparedPlan plan = compared(u"Broken"_s, broken);
    ASSERT_GE(plan.errors.size(), 2u);

    const ComparisonTableData table = comparisonTable(&current, {}, u"EUR", {plan}, "ro");

    ASSERT_EQ(table.columns.size(), 2u);
    EXPECT_EQ(table.columns[1].heading, u"Broken"_s);
    EXPECT_TRUE(table.columns[1].values.empty());
    EXPECT_TRUE(table.columns[1].differences.empty());
    EXPECT_EQ(table.columns[1].error,
              QString::fromStdString(translateError(plan.errors.front(), "ro")));
    // Guards that the error really went through the translation and was not shown as is.
    EXPECT_NE(table.columns[1].error, QString::fromStdString(plan.errors.front()));
}

TEST(ComparisonTable, WithoutACurrentResultNothingIsSubtracted)
{
    const SimulationParams invalid = planWith(0, 100, 0.09);
    const ComparedPlan plan = compared(u"Fine"_s, planWith(5, 100, 0.09));

    // No current result, only its errors: the current column shows the first error, and the other
    // columns keep their values but have nothing to subtract from.
    const ComparisonTableData table =
        comparisonTable(nullptr, validateParams(invalid), u"EUR", {plan}, "en");

    ASSERT_EQ(table.columns.size(), 2u);
    EXPECT_TRUE(table.columns[0].values.empty());
    EXPECT_EQ(table.columns[0].error,
              QString::fromStdString(translateError(validateParams(invalid).front(), "en")));
    EXPECT_EQ(table.columns[1].values.size(), AllRows.size());
    EXPECT_TRUE(table.columns[1].differences.empty());
}

// A range of two years where only the last year's 10th percentile is set, as that is the figure
// the table reads; a missing lasting share means the plan has no money that could run out.
OutcomeRange rangeWith(double finalP10, std::optional<double> lastingShare)
{
    OutcomeRange range;
    range.years.resize(2);
    range.years.back().value.p10 = finalP10;
    range.lastingShare = lastingShare;
    return range;
}

TEST(ComparisonTable, WhileTheRangeIsShownItsRowsFollowWithTheirDifferences)
{
    const SimulationResult current = simulate(planWith(25, 12000, 0.09));
    const std::vector<ComparedPlan> plans{
        compared(u"Later"_s, planWith(30, 9000, 0.07)),
        compared(u"Less"_s, planWith(20, 6000, 0.05)),
        compared(u"Dollars"_s, planWith(20, 6000, 0.05), u"USD"_s)};
    const OutcomeRange own = rangeWith(1000, 0.8);
    const OutcomeRange later = rangeWith(1250.5, 0.755);
    const OutcomeRange dollars = rangeWith(900, std::nullopt);
    // "Less" is still being drawn.
    const ComparisonRanges ranges{&own, {&later, nullptr, &dollars}};

    const ComparisonTableData table = comparisonTable(&current, {}, u"EUR", plans, "en", &ranges);

    ASSERT_EQ(table.rows.size(), AllRows.size() + 2);
    EXPECT_EQ(table.rows[6], ComparisonRow::ValueP10);
    EXPECT_EQ(table.rows[7], ComparisonRow::LastingChance);
    EXPECT_EQ(table.rowLabels[6], u"Final value, 10th percentile"_s);
    EXPECT_EQ(table.rowLabels[7], u"Chance the money lasts"_s);
    ASSERT_EQ(table.columns.size(), 4u);
    for (const ComparisonColumn& column : table.columns)
        ASSERT_EQ(column.values.size(), 8u) << column.heading.toStdString();
    EXPECT_EQ(table.columns[0].values[6], formatCurrency(1000, u"EUR"));
    EXPECT_EQ(table.columns[0].values[7], formatPercent(0.8));
    EXPECT_EQ(table.columns[1].values[6], formatCurrency(1250.5, u"EUR"));

    const std::vector<ComparisonDifference>& differences = table.columns[1].differences;
    ASSERT_EQ(differences.size(), 8u);
    // 1250.5 - 1000 = 250.5, written with its sign in EUR and Better as more is better.
    EXPECT_EQ(differences[6].text, u"+250,50\u00A0EUR"_s);
    EXPECT_EQ(differences[6].verdict, ComparisonVerdict::Better);
    // Shares differ in percentage points, as they are written.
    EXPECT_EQ(differences[7].text, u"-4,50 pp"_s);
    EXPECT_EQ(differences[7].verdict, ComparisonVerdict::Worse);
    EXPECT_EQ(differences[7].spoken, u"-4,50 pp, worse"_s);

    // A range still being drawn says so and differs by nothing yet.
    EXPECT_EQ(table.columns[2].values[6], u"Drawing…"_s);
    ASSERT_EQ(table.columns[2].differences.size(), 8u);
    EXPECT_TRUE(table.columns[2].differences[6].text.isEmpty());
    EXPECT_EQ(table.columns[2].differences[6].verdict, ComparisonVerdict::Neutral);
    // Its own currency, and no money that could run out: a dash.
    EXPECT_EQ(table.columns[3].values[6], formatCurrency(900, u"USD"));
    EXPECT_EQ(table.columns[3].values[7], u"—"_s);
    EXPECT_TRUE(table.columns[3].differences.empty());

    // Without the range, the table is as it always was.
    EXPECT_EQ(comparisonTable(&current, {}, u"EUR", plans, "en").rows.size(), AllRows.size());
}

} // namespace
} // namespace vantorel
