#pragma once

#include "engine/SimulationResult.h"
#include "localisation/Translate.h"

#include <QString>

#include <cstddef>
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
    // Costs, taxes and one-offs: only while the plan uses them.
    OneOff,
    Fees,
    Tax,
};

inline constexpr std::size_t ResultsColumnCount = 14;

// Which of the cost columns a result brings: one-offs while the plan lists any, fees while
// it charges one, tax while a tax mode is chosen (also in a year without tax, so that the
// column does not come and go with the figures).
struct CostColumns {
    bool oneOff = false;
    bool fees = false;
    bool tax = false;

    bool operator==(const CostColumns&) const = default;
};

CostColumns costColumns(const SimulationParams& params);

// The table's columns, left to right: the withdrawal column only while something was
// withdrawn, the cost columns in use after the monthly profit, the inflation rate with
// inflation, the two real values while they are shown.
std::vector<ResultsColumn> tableColumns(bool showWithdrawalColumn, bool hasInflation,
                                        bool showRealValueColumns, CostColumns costs = {});

// The exported file's columns: the withdrawal column always, the three inflation columns
// whenever there is inflation, whatever the table shows; the cost columns in use at the end,
// so that a file without them keeps its columns.
std::vector<ResultsColumn> csvColumns(bool includeInflationColumns, CostColumns costs = {});

// Monthly contributions are summed per year, and the heading says so.
QString contributionHeader(const SimulationResult& result, const LocaleCode& locale);

// The heading of a column in the UI language; the contribution column takes the text above.
QString columnHeader(ResultsColumn column, const QString& contributionHeader,
                     const LocaleCode& locale);

// The real-value columns stand under one group heading while the table shows them.
bool inPurchasingPowerGroup(ResultsColumn column);

double columnValue(const YearlyResult& row, ResultsColumn column);

} // namespace vantorel
