#include "report/ResultsColumns.h"

namespace vantorel {

std::vector<ResultsColumn> tableColumns(bool showWithdrawalColumn, bool hasInflation,
                                        bool showRealValueColumns)
{
    using enum ResultsColumn;
    std::vector<ResultsColumn> columns{Year, ContributionApplied};
    if (showWithdrawalColumn)
        columns.push_back(WithdrawalApplied);
    columns.insert(columns.end(),
                   {TotalInvested, AnnualProfit, TotalProfit, PortfolioValue, MonthlyProfit});
    if (hasInflation)
        columns.push_back(InflationRate);
    // The real values never stand without the rate they were discounted by.
    if (hasInflation && showRealValueColumns)
        columns.insert(columns.end(), {RealValue, MonthlyRealProfit});
    return columns;
}

std::vector<ResultsColumn> csvColumns(bool includeInflationColumns)
{
    using enum ResultsColumn;
    std::vector<ResultsColumn> columns{Year,           ContributionApplied, WithdrawalApplied,
                                       TotalInvested,  AnnualProfit,        TotalProfit,
                                       PortfolioValue, MonthlyProfit};
    if (includeInflationColumns)
        columns.insert(columns.end(), {InflationRate, RealValue, MonthlyRealProfit});
    return columns;
}

QString contributionHeader(const SimulationResult& result, const LocaleCode& locale)
{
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
    }
    return QString::fromStdString(translate(locale, key));
}

bool inPurchasingPowerGroup(ResultsColumn column)
{
    return column == ResultsColumn::RealValue || column == ResultsColumn::MonthlyRealProfit;
}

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
    }
    return 0;
}

} // namespace vantorel
