#pragma once

#include "engine/SimulationResult.h"
#include "localisation/Translate.h"

#include <QString>

#include <vector>

namespace vantorel {

// The figures of a result's yearly row, in the order the table and the exported file list them.
enum class ResultsColumn {
    Year,
    ContributionApplied,
    WithdrawalApplied,
    TotalInvested,
    AnnualProfit,
    TotalProfit,
    PortfolioValue,
    MonthlyProfit,
    InflationRate,
    RealValue,
    MonthlyRealProfit,
};

// The table's columns, left to right: the withdrawal column only while something was
// withdrawn, the inflation rate with inflation, the two real values while they are shown.
std::vector<ResultsColumn> tableColumns(bool showWithdrawalColumn, bool hasInflation,
                                        bool showRealValueColumns);

// The exported file's columns: the withdrawal column always, the three inflation columns
// whenever there is inflation, whatever the table shows.
std::vector<ResultsColumn> csvColumns(bool includeInflationColumns);

// Monthly contributions are summed per year, and the heading says so.
QString contributionHeader(const SimulationResult& result, const LocaleCode& locale);

// The heading of a column in the UI language; the contribution column takes the text above.
QString columnHeader(ResultsColumn column, const QString& contributionHeader,
                     const LocaleCode& locale);

// The real-value columns stand under one group heading while the table shows them.
bool inPurchasingPowerGroup(ResultsColumn column);

double columnValue(const YearlyResult& row, ResultsColumn column);

} // namespace vantorel
