/*
 * Tests the results CSV: the fixed two-decimal formatter, the exact bytes for the default plan,
 * which columns are written, localised headers and export file names. csvOf simulates a plan and
 * passes its contribution header and hasInflation flag to exportResultsCsv. The flag alone decides
 * whether the inflation columns are written.
 */
#include "report/ResultsCsv.h"

#include "engine/Simulation.h"
#include "report/ResultFacts.h"
#include "report/ResultsColumns.h"

#include <QTimeZone>

#include <gmock/gmock.h>

namespace vantorel::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::string fixedTwo(double value)
{
    std::string out;
    appendFixedTwo(out, value);
    return out;
}

std::vector<std::string> linesOf(const QByteArray& bytes)
{
    std::vector<std::string> lines;
    for (const QByteArray& line : bytes.split('\n'))
        lines.push_back(line.toStdString());
    return lines;
}

QByteArray csvOf(const SimulationParams& params, const LocaleCode& locale = "en")
{
    const SimulationResult result = simulate(params);
    return exportResultsCsv(result, contributionHeader(result, locale), hasInflation(result),
                            locale);
}

TEST(ResultsCsv, FixedTwoDecimalsRoundTheExactDouble)
{
    // Rounding works on the exact binary value, away from zero on a true half: 0.125 becomes 0.13
    // and -0.125 becomes -0.13. 1.005, 2.675 and 9.995 are stored just below the half and round
    // down. -0.001 keeps its sign, -0.0 does not, and from 1e21 up the output switches to exponent
    // form.
    const std::pair<double, const char*> cases[] = {
        {0, "0.00"},
        {-0.0, "0.00"},
        {0.5, "0.50"},
        {2.5, "2.50"},
        {0.125, "0.13"},
        {-0.125, "-0.13"},
        {0.375, "0.38"},
        {99.875, "99.88"},
        // Just below the half as doubles.
        {1.005, "1.00"},
        {2.675, "2.67"},
        {9.995, "9.99"},
        {999.995, "1000.00"},
        {-0.001, "-0.00"},
        {-1234.5, "-1234.50"},
        {12528.37, "12528.37"},
        {562949953421312.125, "562949953421312.13"},
        {1e20, "100000000000000000000.00"},
        {1e21, "1e+21"},
        {1.5e21, "1.5e+21"},
        {-2.5e22, "-2.5e+22"},
        {0.1 + 0.2, "0.30"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(fixedTwo(value), expected) << value;
}

TEST(ResultsCsv, WorkedExampleByteForByte)
{
    const QByteArray csv = csvOf(defaultParams());
    const std::vector<std::string> lines = linesOf(csv);

    // A header plus 25 yearly rows, 2289 bytes in all, joined by LF with no final newline.
    ASSERT_EQ(lines.size(), 26u);
    EXPECT_EQ(csv.size(), 2289);
    EXPECT_FALSE(csv.endsWith('\n'));
    EXPECT_FALSE(csv.contains('\r'));
    EXPECT_EQ(lines[0], "Year,Contribution Applied,Withdrawal Applied,Total Invested,Annual "
                        "Profit,Total Profit,Portfolio Value,Monthly Profit,Inflation Rate,Real "
                        "Value,Monthly Real Profit");
    // Year 1 checks: 528.37 / 12 = 44.03 monthly profit; 12528.37 / 1.04 = 12046.51 real value;
    // 528.37 / 1.04 / 12 = 42.34 monthly real profit.
    EXPECT_EQ(lines[1], "1,12000.00,0.00,12000.00,528.37,528.37,12528.37,44.03,4.00%,12046.51,"
                        "42.34");
    EXPECT_EQ(lines[2], "2,12000.00,0.00,24000.00,1655.92,2184.29,26184.29,137.99,4.00%,"
                        "24208.85,127.58");
    EXPECT_EQ(lines[3], "3,12000.00,0.00,36000.00,2884.95,5069.24,41069.24,240.41,4.00%,"
                        "36510.41,213.73");
    // The year-25 real value is 1061163.98 deflated by 1.04^25 ≈ 2.666, which gives 398060.44.
    EXPECT_EQ(lines[25], "25,12000.00,0.00,300000.00,87112.96,761163.98,1061163.98,7259.41,"
                         "4.00%,398060.44,2723.13");
}

TEST(ResultsCsv, WithoutInflationEightColumns)
{
    SimulationParams params = defaultParams();
    params.inflationRate = 0;
    const std::vector<std::string> lines = linesOf(csvOf(params));
    EXPECT_EQ(lines[0], "Year,Contribution Applied,Withdrawal Applied,Total Invested,Annual "
                        "Profit,Total Profit,Portfolio Value,Monthly Profit");
    // Eight columns means seven commas on every line, the header included.
    for (const std::string& line : lines)
        EXPECT_EQ(std::count(line.begin(), line.end(), ','), 7) << line;
}

TEST(ResultsCsv, ColumnSetDoesNotFollowTheTable)
{
    // The withdrawal column is written although nothing is withdrawn; the inflation columns
    // follow only the flag, not the table's switch.
    const SimulationResult result = simulate(defaultParams());
    // Passing true forces the inflation columns in, and the withdrawal column is present even
    // though nothing is withdrawn.
    const QByteArray csv = exportResultsCsv(result, contributionHeader(result, "en"), true, "en");
    EXPECT_THAT(linesOf(csv)[0], HasSubstr("Withdrawal Applied,"));
    EXPECT_THAT(linesOf(csv)[0], HasSubstr(",Monthly Real Profit"));
    const QByteArray without =
        exportResultsCsv(result, contributionHeader(result, "en"), false, "en");
    // With the flag false, row 1 ends at its monthly profit, 44.03.
    EXPECT_THAT(linesOf(without)[1], testing::EndsWith(",44.03"));
}

TEST(ResultsCsv, MonthlyContributionsAndInflationOverride)
{
    SimulationParams params = defaultParams();
    params.contributionFrequency = Frequency::Monthly;
    // 1000 a month gives the same yearly total of 12000, and the header marks the column as a year
    // total.
    params.recurringContribution = 1000;
    // The 3.5 % override applies only to year 3; year 4 goes back to the global 4 %.
    params.inflationOverrides = {{3, 0.035}};
    const std::vector<std::string> lines = linesOf(csvOf(params));
    EXPECT_THAT(lines[0], testing::StartsWith("Year,Contribution Applied (Year Total),"));
    EXPECT_THAT(lines[1], testing::StartsWith("1,12000.00,0.00,"));
    EXPECT_THAT(lines[3], HasSubstr(",3.50%,"));
    EXPECT_THAT(lines[4], HasSubstr(",4.00%,"));
}

TEST(ResultsCsv, WithdrawalYearsAfterTheHorizon)
{
    SimulationParams params = defaultParams();
    params.years = 2;
    // Withdrawals with no stop year extend a 2-year horizon to 102 rows plus the header.
    // Contributions are 0 after year 2.
    params.withdrawal = WithdrawalConfig{2, std::nullopt, Frequency::Yearly, 1000};
    const std::vector<std::string> lines = linesOf(csvOf(params));
    ASSERT_EQ(lines.size(), 103u);
    EXPECT_THAT(lines[2], testing::StartsWith("2,12000.00,1000.00,"));
    EXPECT_THAT(lines[3], testing::StartsWith("3,0.00,1000.00,"));
    EXPECT_THAT(lines[102], testing::StartsWith("102,0.00,1000.00,"));
}

TEST(ResultsCsv, HeadersInEveryLanguageAreUtf8)
{
    const QByteArray romanian = csvOf(defaultParams(), "ro");
    EXPECT_TRUE(romanian.startsWith("An,Contribu\xC8\x9Bie aplicat\xC4\x83,Retragere "
                                    "aplicat\xC4\x83,"));
    // No UTF-8 byte-order mark precedes the header.
    EXPECT_FALSE(romanian.startsWith("\xEF\xBB\xBF"));
    const QByteArray german = csvOf(defaultParams(), "de");
    EXPECT_TRUE(german.startsWith("Jahr,Beitrag angewendet,Entnahme angewendet,"));
    // Nothing in any header would need quoting.
    for (const QByteArray& csv : {romanian, german, csvOf(defaultParams(), "en")}) {
        const QByteArray header = csv.left(csv.indexOf('\n'));
        EXPECT_FALSE(header.contains('"'));
        // Ten commas means eleven columns, since the default plan has inflation.
        EXPECT_EQ(header.count(','), 10);
    }
}

TEST(ResultsCsv, FileNameCarriesTheUtcDate)
{
    // 00:30 on 15 March in a zone two hours ahead of UTC is still 14 March in UTC.
    const QDateTime justAfterMidnight(QDate(2025, 3, 15), QTime(0, 30), QTimeZone(2 * 3600));
    EXPECT_EQ(exportFileName("en", justAfterMidnight),
              QStringLiteral("vantorel-simulation-2025-03-14.csv"));
    EXPECT_EQ(exportFileName("ro", justAfterMidnight),
              QStringLiteral("simulare-vantorel-2025-03-14.csv"));
    EXPECT_EQ(exportFileName("de", QDateTime(QDate(2025, 1, 2), QTime(23, 59), Qt::UTC)),
              QStringLiteral("vantorelsimulation-2025-01-02.csv"));
}

} // namespace
} // namespace vantorel::test
