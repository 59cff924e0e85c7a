#pragma once

#include "engine/SimulationResult.h"
#include "localisation/Translate.h"
#include "report/ResultFacts.h"

#include <QColor>
#include <QString>
#include <QStringView>

#include <vector>

namespace vantorel {

// The headline figures of a result, as the summary cards and the strip below them show
// them: every text formatted and translated, ready to be placed.

enum class SummaryCardKind {
    PortfolioValue,
    TotalProfit,
    TotalWithdrawn,
    MonthlyProfit,
    RealValue
};

struct SummaryCard {
    SummaryCardKind kind = SummaryCardKind::PortfolioValue;
    QString value;
    QColor valueColour;
    QString label;
    // Today's purchasing power, on the real value card only.
    QString note;
    // "253,72 % return" and "32,69 % real return"; empty on the other cards.
    QString returnLine;
    // Monthly profit and real value recede on narrow windows.
    bool subduedWhenNarrow = false;

    bool operator==(const SummaryCard&) const = default;
};

// Total profit over total invested; 0 when nothing was invested.
double returnRatio(const SimulationSummary& summary);

// The cards in their order, without those whose condition is false.
std::vector<SummaryCard> summaryCards(const SimulationSummary& summary, QStringView currency,
                                      bool showRealValueCard, bool hasWithdrawals,
                                      const LocaleCode& locale);

enum class SummaryMetricKind { TotalInvested, SimulationPeriod, ProfitMargin, InflationRate };

struct SummaryMetric {
    SummaryMetricKind kind = SummaryMetricKind::TotalInvested;
    QString label;
    QString value;

    bool operator==(const SummaryMetric&) const = default;
};

// The items of the strip below the cards. The inflation rate is the global one, also when
// only overrides carry inflation.
std::vector<SummaryMetric> summaryMetrics(double totalInvested,
                                          const QString& simulationPeriodLabel, double profitMargin,
                                          double inflationRate, QStringView currency,
                                          bool showInflation, const LocaleCode& locale);

// Strip items for costs and taxes, kinds of their own so that views which know only the
// items above are unaffected.
enum class CostMetricKind { FeesPaid, TaxPaid, AfterTax };

struct CostMetric {
    CostMetricKind kind = CostMetricKind::FeesPaid;
    QString label;
    QString value;

    bool operator==(const CostMetric&) const = default;
};

// The strip's items for costs and taxes, to follow the others: "Fees paid" and "Tax paid"
// while above 0, "After tax" (the final value less the tax on withdrawing it all) with tax
// on withdrawal.
std::vector<CostMetric> costMetrics(const SimulationResult& result, QStringView currency,
                                    const LocaleCode& locale);

// "Fees cost you 12.345,67 EUR of final value (3,21 %)", against the same plan without a fee;
// empty while the plan charges none.
QString feesCostLine(const ResultFacts& facts, QStringView currency, const LocaleCode& locale);

} // namespace vantorel
