/*
 * Decides which columns of a yearly row the table and the exported file show, and in what order.
 * It also supplies each column's translated heading and its raw figure. costColumns reads the
 * plan's parameters to find the cost columns in use. tableColumns and csvColumns build ordered
 * lists from that and from the inflation flags, and both append the cost columns through one
 * helper. columnHeader and columnValue then map each ResultsColumn to its text and its number.
 */
#include "report/ResultsColumns.h"

namespace vantorel {

namespace {

// Shared by the table and the file, so the cost columns always keep the order one-off, fees, tax.
void appendCostColumns(std::vector<ResultsColumn>& columns, CostColumns costs)
{
    if (costs.oneOff)
        columns.push_back(ResultsColumn::OneOff);
    if (costs.fees)
        columns.push_back(ResultsColumn::Fees);
    if (costs.tax)
        columns.push_back(ResultsColumn::Tax);
}

} // namespace

CostColumns costColumns(const SimulationParams& params)
{
    return {
        .oneOff = !params.oneOffs.empty(),
        .fees = params.annualFee > 0,
        .tax = params.taxMode == TaxMode::OnWithdrawal || params.taxMode == TaxMode::Yearly,
    };
}

std::vector<ResultsColumn> tableColumns(bool showWithdrawalColumn, bool hasInflation,
                                        bool showRealValueColumns, CostColumns costs)
{
    using enum ResultsColumn;
    // Example: no withdrawals, inflation with real values shown, and a fee only gives Year,
    // Contribution, TotalInvested, AnnualProfit, TotalProfit, PortfolioValue, MonthlyProfit, Fees,
    // InflationRate, RealValue, MonthlyRealProfit, which is 11 columns.
    std::vector<ResultsColumn> columns{Year, ContributionApplied};
    if (showWithdrawalColumn)
        columns.push_back(WithdrawalApplied);
    columns.insert(columns.end(),
                   {TotalInvested, AnnualProfit, TotalProfit, PortfolioValue, MonthlyProfit});
    // Before the inflation columns, so that the purchasing-power group stays last.
    appendCostColumns(columns, costs);
    if (hasInflation)
        columns.push_back(InflationRate);
    // The real values never stand without the rate they were discounted by.
    if (hasInflation && showRealValueColumns)
        columns.insert(columns.end(), {RealValue, MonthlyRealProfit});
    return columns;
}

std::vector<ResultsColumn> csvColumns(bool includeInflationColumns, CostColumns costs)
{
    using enum ResultsColumn;
    // Unlike the table, the withdrawal column is always here and the cost columns come after the
    // inflation group. Example: inflation plus a tax mode gives 8 + 3 + 1 = 12 columns.
    std::vector<ResultsColumn> columns{Year,           ContributionApplied, WithdrawalApplied,
                                       TotalInvested,  AnnualProfit,        TotalProfit,
                                       PortfolioValue, MonthlyProfit};
    if (includeInflationColumns)
        columns.insert(columns.end(), {InflationRate, RealValue, MonthlyRealProfit});
    appendCostColumns(columns, costs);
    return columns;
}

QString contributionHeader(const SimulationResult& result, const LocaleCode& locale)
{
    // Every frequency other than monthly keeps the plain heading.
    const char* key = result.params.contributionFrequency == Frequency::Monthly
                          ? "table.columnContributionAppliedYearTotal"
                          : "table.columnContributionApplied";
    return QString::fromStdString(translate(locale, key));
}

QString columnHeader(ResultsColumn column, const QString& contributionHeader,
                     const LocaleCode& locale)
{
    const char* key = nullptr;
    switch (column) {
    case ResultsColumn::Year:
        key = "table.columnYear";
        break;
    case ResultsColumn::ContributionApplied:
        // The caller's text is returned untranslated, since it was already chosen per result by
        // contributionHeader.
        return contributionHeader;
    case ResultsColumn::WithdrawalApplied:
        key = "table.columnWithdrawalApplied";
        break;
    case ResultsColumn::TotalInvested:
        key = "table.columnTotalInvested";
        break;
    case ResultsColumn::AnnualProfit:
        key = "table.columnAnnualProfit";
        break;
    case ResultsColumn::TotalProfit:
        key = "table.columnTotalProfit";
        break;
    case ResultsColumn::PortfolioValue:
        key = "table.columnPortfolioValue";
        break;
    case ResultsColumn::MonthlyProfit:
        key = "table.columnMonthlyProfit";
        break;
    case ResultsColumn::InflationRate:
        key = "table.columnInflationRate";
        break;
    case ResultsColumn::RealValue:
        key = "table.columnRealValue";
        break;
    case ResultsColumn::MonthlyRealProfit:
        key = "table.columnMonthlyRealProfit";
        break;
    case ResultsColumn::OneOff:
        key = "costs.columnOneOff";
        break;
    case ResultsColumn::Fees:
        key = "costs.columnFees";
        break;
    case ResultsColumn::Tax:
        key = "costs.columnTax";
        break;
    }
    return QString::fromStdString(translate(locale, key));
}

bool inPurchasingPowerGroup(ResultsColumn column)
{
    return column == ResultsColumn::RealValue || column == ResultsColumn::MonthlyRealProfit;
}

// Returns the unformatted figure, with the year as a number and the inflation rate as a fraction
// (0.02 for 2%). Callers scale or format it themselves.
double columnValue(const YearlyResult& row, ResultsColumn column)
{
    switch (column) {
    case ResultsColumn::Year:
        return row.year;
    case ResultsColumn::ContributionApplied:
        return row.contributionApplied;
    case ResultsColumn::WithdrawalApplied:
        return row.withdrawalApplied;
    case ResultsColumn::TotalInvested:
        return row.totalInvested;
    case ResultsColumn::AnnualProfit:
        return row.annualProfit;
    case ResultsColumn::TotalProfit:
        return row.totalProfit;
    case ResultsColumn::PortfolioValue:
        return row.portfolioValue;
    case ResultsColumn::MonthlyProfit:
        return row.monthlyProfit;
    case ResultsColumn::InflationRate:
        return row.yearInflationRate;
    case ResultsColumn::RealValue:
        return row.realValue;
    case ResultsColumn::MonthlyRealProfit:
        return row.monthlyRealProfit;
    case ResultsColumn::OneOff:
        return row.oneOffApplied;
    case ResultsColumn::Fees:
        return row.feesPaid;
    case ResultsColumn::Tax:
        return row.taxPaid;
    }
    return 0;
}

} // namespace vantorel
