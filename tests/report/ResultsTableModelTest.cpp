/*
 * Tests ResultsTableModel by giving it simulated results through setContent and setHeaderTexts,
 * then reading cells, headers, roles and signals back. The fixture's show helper runs simulate,
 * picks the column set from resultFacts via tableColumns, and sets English headers. Calling show
 * again on the same model is how the tests drive updates, so later calls exercise the model's
 * update path rather than a fresh build. A QAbstractItemModelTester watches the model the whole
 * time, so every insertion, removal, reset or dataChanged the model emits is checked as it
 * happens.
 */
#include "report/ResultsTableModel.h"

#include "engine/Simulation.h"
#include "report/ResultFacts.h"
#include "support/QtPrinters.h"

#include <QAbstractItemModelTester>
#include <QFontMetricsF>
#include <QSignalSpy>

#include <gmock/gmock.h>

#include <map>
#include <utility>

namespace vantorel::test {
namespace {

using enum ResultsColumn;

// Builds the defaults with a withdrawal phase that starts at the horizon, leaves the second field
// empty and takes 1000 yearly; the row-count test expects this to run years + 100 rows.
SimulationParams withEndlessWithdrawal(double years)
{
    SimulationParams params = defaultParams();
    params.years = years;
    params.withdrawal = WithdrawalConfig{years, std::nullopt, Frequency::Yearly, 1000};
    return params;
}

class ResultsTableModelTest : public ::testing::Test {
protected:
    // Runs the same path a screen would: simulate, decide the optional columns from the result's
    // facts, hand rows and columns to the model, then set English headers. The contribution header
    // text depends on the result itself.
    void show(const SimulationParams& params, bool showRealValue = true)
    {
        const SimulationResult result = simulate(params);
        const ResultFacts facts = resultFacts(result);
        model.setContent(result.yearlyResults,
                         tableColumns(facts.hasWithdrawals, facts.hasInflation, showRealValue));
        model.setHeaderTexts("en", contributionHeader(result, "en"));
    }

    // Collects the display text of every column in one row, so a whole row can be compared against
    // a literal list in one expectation.
    QStringList rowTexts(int row) const
    {
        QStringList texts;
        for (int column = 0; column < model.columnCount(); ++column)
            texts << model.index(row, column).data().toString();
        return texts;
    }

    QStringList headers() const
    {
        QStringList texts;
        for (int column = 0; column < model.columnCount(); ++column)
            texts << model.headerData(column, Qt::Horizontal).toString();
        return texts;
    }

    // Declared before tester, so it is built first and destroyed last; the tester keeps a pointer
    // to it.
    ResultsTableModel model;
    // Checks every change below for consistency and aborts on the first fault.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(ResultsTableModelTest, WorkedExample)
{
    show(defaultParams());
    // The defaults simulate 25 years, one row per year.
    EXPECT_EQ(model.rowCount(), 25);
    EXPECT_EQ(headers(),
              (QStringList{u"Year"_qs, u"Contribution Applied"_qs, u"Total Invested"_qs,
                           u"Annual Profit"_qs, u"Total Profit"_qs, u"Portfolio Value"_qs,
                           u"Monthly Profit"_qs, u"Inflation Rate"_qs, u"Real Value"_qs,
                           u"Monthly Real Profit"_qs}));
    // Figures use dot thousands and comma decimals, and percentages put a no-break space before
    // the sign, even though the header language is "en".
    EXPECT_EQ(rowTexts(0), (QStringList{u"1"_qs, u"12.000,00"_qs, u"12.000,00"_qs, u"528,37"_qs,
                                        u"528,37"_qs, u"12.528,37"_qs, u"44,03"_qs,
                                        u"4,00\u00A0%"_qs, u"12.046,51"_qs, u"42,34"_qs}));
    // Only the two real-value columns stand under the group heading.
    for (int column = 0; column < model.columnCount(); ++column) {
        // In this ten-column layout, column 8 and above are RealValue and MonthlyRealProfit; every
        // other column must return an empty string for this role.
        const QVariant group =
            model.headerData(column, Qt::Horizontal, ResultsTableModel::GroupHeaderRole);
        EXPECT_EQ(group.toString(), column >= 8 ? u"Today\u2019s purchasing power"_qs : QString())
            << column;
    }
}

// In every case listed, the order is fixed: Year and ContributionApplied, then WithdrawalApplied
// only with withdrawals, then the five nominal columns, then InflationRate only with inflation.
// RealValue and MonthlyRealProfit come last, and only when showRealValue is also true.
TEST_F(ResultsTableModelTest, ColumnSets)
{
    struct Case {
        bool withdrawals;
        bool inflation;
        bool showRealValue;
        std::vector<ResultsColumn> expected;
    };
    const std::vector<ResultsColumn> nominal{TotalInvested, AnnualProfit, TotalProfit,
                                             PortfolioValue, MonthlyProfit};
    // head and tail are taken by value, so each call builds a fresh list around the shared nominal
    // block.
    const auto with = [&](std::vector<ResultsColumn> head, std::vector<ResultsColumn> tail) {
        head.insert(head.end(), nominal.begin(), nominal.end());
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    const Case cases[] = {
        {false, false, true, with({Year, ContributionApplied}, {})},
        {true, false, true, with({Year, ContributionApplied, WithdrawalApplied}, {})},
        {false, true, false, with({Year, ContributionApplied}, {InflationRate})},
        {false, true, true,
         with({Year, ContributionApplied}, {InflationRate, RealValue, MonthlyRealProfit})},
        {true, true, true,
         with({Year, ContributionApplied, WithdrawalApplied},
              {InflationRate, RealValue, MonthlyRealProfit})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tableColumns(c.withdrawals, c.inflation, c.showRealValue), c.expected)
            << c.withdrawals << c.inflation << c.showRealValue;
}

TEST_F(ResultsTableModelTest, LooksOfTheColumns)
{
    // Defaults include inflation, and the withdrawal adds a column, so the eleven columns run
    // Year, ContributionApplied, WithdrawalApplied, the five nominal ones, InflationRate and the
    // two real ones; the looks table follows that order.
    show(withEndlessWithdrawal(25));
    ASSERT_EQ(model.columnCount(), 11);
    struct Look {
        const char* colour;
        QFont::Weight weight;
        bool monospace;
        Qt::Alignment alignment;
    };
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // Only Year is left-aligned and proportional; every figure column is right-aligned and
    // monospace, so digits line up down the column.
    const Look looks[] = {
        {"#111827", QFont::Medium, false, Qt::AlignLeft | Qt::AlignVCenter},
        {"#111827", QFont::Normal, true, right},
        {"#dc2626", QFont::Normal, true, right},
        {"#111827", QFont::Normal, true, right},
        {"#16a34a", QFont::Normal, true, right},
        {"#16a34a", QFont::Medium, true, right},
        {"#2563eb", QFont::DemiBold, true, right},
        {"#111827", QFont::Normal, true, right},
        {"#4b5563", QFont::Normal, true, right},
        {"#d97706", QFont::Normal, true, right},
        {"#d97706", QFont::Normal, true, right},
    };
    for (int column = 0; column < 11; ++column) {
        SCOPED_TRACE(column);
        // One row is sampled; the looks are checked per column only.
        const QModelIndex cell = model.index(3, column);
        const Look& look = looks[column];
        EXPECT_EQ(cell.data(Qt::ForegroundRole).value<QColor>(),
                  QColor(QString::fromLatin1(look.colour)));
        const QFont font = cell.data(Qt::FontRole).value<QFont>();
        EXPECT_EQ(font.weight(), look.weight);
        EXPECT_EQ(font.pixelSize(), 14);
        // In a monospace font a comma is as wide as a digit.
        const QFontMetricsF metrics(font);
        EXPECT_EQ(metrics.horizontalAdvance(u',') == metrics.horizontalAdvance(u'1'),
                  look.monospace);
        EXPECT_EQ(Qt::Alignment(cell.data(Qt::TextAlignmentRole).toInt()), look.alignment);
        // Flags must equal ItemIsEnabled exactly, so cells are neither selectable nor editable.
        EXPECT_EQ(model.flags(cell), Qt::ItemIsEnabled);
    }
}

TEST_F(ResultsTableModelTest, RowsComeAndGoWithTheResult)
{
    show(defaultParams());
    // The spy starts after the first show, so only the later updates are counted.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    // Same columns: rows are added or removed, not the whole model reset.
    SimulationParams longer = defaultParams();
    longer.years = 40;
    show(longer);
    EXPECT_EQ(model.rowCount(), 40);
    longer.years = 3;
    show(longer);
    EXPECT_EQ(model.rowCount(), 3);
    // Only the row count changed, so the model must have inserted and then removed rows without a
    // reset.
    EXPECT_EQ(reset.count(), 0);

    // A withdrawal column appears: new columns; the endless phase runs years + 100 rows.
    show(withEndlessWithdrawal(100));
    EXPECT_EQ(reset.count(), 1);
    // 100 years plus 100 more gives 200 rows.
    EXPECT_EQ(model.rowCount(), 200);
    EXPECT_EQ(model.columnAt(2), WithdrawalApplied);
    // Years after the horizon contribute nothing.
    EXPECT_EQ(model.index(150, 1).data().toString(), u"0,00"_qs);
    // The last index, 199, shows year 200, so there is still one row per year past the horizon.
    EXPECT_EQ(model.index(199, 0).data().toString(), u"200"_qs);

    // Hiding real values drops RealValue and MonthlyRealProfit from the eleven columns, leaving
    // nine.
    show(withEndlessWithdrawal(100), false);
    EXPECT_EQ(model.columnCount(), 9);
}

// An edit names only the cells whose figures moved, column by column, so that the views
// redraw no more than that.
TEST_F(ResultsTableModelTest, AnEditNamesTheCellsWhoseFiguresMoved)
{
    using Rows = std::map<ResultsColumn, std::pair<int, int>>;
    SimulationParams params = defaultParams();
    show(params);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Turns each recorded dataChanged into a column-to-row-range entry. Each signal must cover a
    // single column, and the emplace check fails if a column is named twice. The spy is then
    // cleared, so each step is judged only on its own signals.
    const auto named = [&] {
        Rows rows;
        for (const QList<QVariant>& signal : std::as_const(changed)) {
            const auto from = signal[0].value<QModelIndex>();
            const auto to = signal[1].value<QModelIndex>();
            EXPECT_EQ(from.column(), to.column());
            EXPECT_TRUE(rows.emplace(model.columnAt(from.column()), std::pair(from.row(), to.row()))
                            .second);
        }
        changed.clear();
        return rows;
    };

    // A higher return moves what the money earns, never the years or the money paid in.
    params.profitMargin = 0.1;
    show(params);
    // Rows 0 to 24 are all 25 years. Year, ContributionApplied, TotalInvested and InflationRate
    // must not be named at all.
    EXPECT_EQ(named(), (Rows{{AnnualProfit, {0, 24}},
                             {TotalProfit, {0, 24}},
                             {PortfolioValue, {0, 24}},
                             {MonthlyProfit, {0, 24}},
                             {RealValue, {0, 24}},
                             {MonthlyRealProfit, {0, 24}}}));

    // One year's inflation moves its own rate and the real figures from that year on.
    params.inflationOverrides = {{5, 0.06}};
    // The override for year 5 lands on row index 4, so every range starts there and the real ones
    // run to the last row, 24.
    show(params);
    EXPECT_EQ(named(),
              (Rows{{InflationRate, {4, 4}}, {RealValue, {4, 24}}, {MonthlyRealProfit, {4, 24}}}));

    // Showing the same parameters again must emit no dataChanged.
    show(params);
    EXPECT_TRUE(named().empty());
}

TEST_F(ResultsTableModelTest, HeadersFollowLanguageAndFrequency)
{
    SimulationParams monthly = defaultParams();
    monthly.contributionFrequency = Frequency::Monthly;
    monthly.recurringContribution = 1000;
    // Monthly contributions make the header say year total, while the cell shows that year's sum,
    // 12 × 1000 = 12.000,00.
    show(monthly);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(),
              u"Contribution Applied (Year Total)"_qs);
    EXPECT_EQ(model.index(0, 1).data().toString(), u"12.000,00"_qs);

    // A language change must be announced with a single headerDataChanged, not one per column.
    QSignalSpy changed(&model, &QAbstractItemModel::headerDataChanged);
    const SimulationResult result = simulate(monthly);
    model.setHeaderTexts("ro", contributionHeader(result, "ro"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), u"An"_qs);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(),
              u"Contribu\u021Bie aplicat\u0103 (total anual)"_qs);
    // Column 9 is MonthlyRealProfit in this ten-column layout, so it carries the group heading.
    EXPECT_EQ(model.headerData(9, Qt::Horizontal, ResultsTableModel::GroupHeaderRole).toString(),
              u"Puterea de cump\u0103rare de azi"_qs);
    // The numbers keep their Romanian conventions in every language.
    const QString profit = model.index(0, 3).data().toString();
    // The full-match pattern allows only digits, a comma and two decimals, so a thousands dot
    // would fail; this relies on the first year's profit staying below one thousand.
    EXPECT_THAT(profit.toStdString(), testing::MatchesRegex("[0-9]+,[0-9][0-9]"));
    model.setHeaderTexts("de", contributionHeader(result, "de"));
    EXPECT_EQ(model.index(0, 3).data().toString(), profit);
}

TEST_F(ResultsTableModelTest, WidestTextComesFromTheExtremes)
{
    // Builds bare rows numbered from year 1 with only the annual profit set; every other field
    // keeps YearlyResult's defaults.
    const auto rows = [](std::vector<double> profits) {
        std::vector<YearlyResult> result;
        for (std::size_t index = 0; index < profits.size(); ++index) {
            YearlyResult row;
            row.year = static_cast<int>(index) + 1;
            row.annualProfit = profits[index];
            result.push_back(row);
        }
        return result;
    };
    const std::vector<ResultsColumn> columns{Year, AnnualProfit};
    // The candidates format as 5,00, -12,50 and 1.000,00; the last, at eight characters, is longer
    // than -12,50 at six.
    model.setContent(rows({5, -12.5, 999.995}), columns);
    // Rounding carries 999.995 into a new group.
    EXPECT_EQ(model.widestText(1), u"1.000,00"_qs);
    model.setContent(rows({10, -1234.5, 999}), columns);
    // -1.234,50 at nine characters beats 999,00, so the minus sign counts toward the width.
    EXPECT_EQ(model.widestText(1), u"-1.234,50"_qs);
    model.setContent(rows(std::vector<double>(12, 1)), columns);
    // Twelve rows hold years 1 to 12, and the two-digit 12 is the widest text in the Year column.
    EXPECT_EQ(model.widestText(0), u"12"_qs);
}

} // namespace
} // namespace vantorel::test
