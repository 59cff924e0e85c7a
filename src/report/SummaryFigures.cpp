/*
 * Turns a simulation summary into the texts that the summary cards and the strip below them show.
 * Every figure goes through the formatting helpers and every label through the translation catalog
 * for the given locale. summaryCards, summaryMetrics and costMetrics each build a fresh vector in
 * display order and leave out the entries whose condition is false. feesCostLine builds a single
 * sentence from the result facts. Nothing is kept between calls, so each result depends only on
 * the arguments.
 */
#include "report/SummaryFigures.h"

#include "localisation/Formatting.h"

namespace vantorel {

namespace {

// The catalog's text for key in locale, converted from the std::string that translate returns into
// a QString.
QString text(const LocaleCode& locale, std::string_view key)
{
    return QString::fromStdString(translate(locale, key));
}

// The formatted percentage comes first, then one space, then the translated label. The ratio is
// passed to formatPercent unchanged.
QString returnLine(double ratio, const LocaleCode& locale, std::string_view labelKey)
{
    return formatPercent(ratio) + u' ' + text(locale, labelKey);
}

} // namespace

// A zero investment gives 0 instead of a division by zero, which for doubles would yield an
// infinity or NaN. For example, 25 372 of profit on 10 000 invested gives 2.5372.
double returnRatio(const SimulationSummary& summary)
{
    return summary.totalInvested == 0 ? 0 : summary.totalProfit / summary.totalInvested;
}

std::vector<SummaryCard> summaryCards(const SimulationSummary& summary, QStringView currency,
                                      bool showRealValueCard, bool hasWithdrawals,
                                      const LocaleCode& locale)
{
    std::vector<SummaryCard> cards;
    // There are at most five cards: portfolio value, total profit and monthly profit are always
    // present, total withdrawn and real value only when their flags are set.
    cards.reserve(5);
    // The fields follow SummaryCard's declaration order: kind, value, colour, label, note, return
    // line, and finally whether the card recedes on narrow windows. Empty braces leave the note
    // and the return line empty.
    cards.push_back({SummaryCardKind::PortfolioValue,
                     formatCompactCurrency(summary.finalTotal, currency),
                     QColor(0x25, 0x63, 0xeb),
                     text(locale, "summary.portfolioValue"),
                     {},
                     {},
                     false});
    // The profit card's return line is profit over invested, taken from returnRatio; the only
    // other card with a return line is real value.
    cards.push_back({SummaryCardKind::TotalProfit,
                     formatCompactCurrency(summary.totalProfit, currency),
                     QColor(0x16, 0xa3, 0x4a),
                     text(locale, "summary.totalProfit"),
                     {},
                     returnLine(returnRatio(summary), locale, "summary.returnLabel"),
                     false});
    // The withdrawn card sits between profit and monthly profit, so the other cards keep their
    // relative order with or without it.
    if (hasWithdrawals) {
        cards.push_back({SummaryCardKind::TotalWithdrawn,
                         formatCompactCurrency(summary.totalWithdrawn, currency),
                         QColor(0xe1, 0x1d, 0x48),
                         text(locale, "summary.totalWithdrawn"),
                         {},
                         {},
                         false});
    }
    // Monthly profit and real value are the only cards marked to recede on narrow windows.
    cards.push_back({SummaryCardKind::MonthlyProfit,
                     formatCompactCurrency(summary.finalMonthlyProfit, currency),
                     QColor(0x25, 0x63, 0xeb),
                     text(locale, "summary.monthlyProfit"),
                     {},
                     {},
                     true});
    // The real value card uses the summary's real rate of return directly rather than a ratio
    // derived here. It is also the only card that carries the purchasing power note.
    if (showRealValueCard) {
        cards.push_back(
            {SummaryCardKind::RealValue, formatCompactCurrency(summary.finalRealValue, currency),
             QColor(0xd9, 0x77, 0x06), text(locale, "summary.realValue"),
             text(locale, "summary.purchasingPowerNote"),
             returnLine(summary.realRateOfReturn, locale, "summary.realReturnLabel"), true});
    }
    return cards;
}

std::vector<SummaryMetric> summaryMetrics(double totalInvested,
                                          const QString& simulationPeriodLabel, double profitMargin,
                                          double inflationRate, QStringView currency,
                                          bool showInflation, const LocaleCode& locale)
{
    std::vector<SummaryMetric> items;
    // Room for the three fixed items plus the optional inflation rate.
    items.reserve(4);
    items.push_back({SummaryMetricKind::TotalInvested, text(locale, "summary.totalInvestedLabel"),
                     formatCurrency(totalInvested, currency)});
    // The period label arrives already formatted from the caller and is placed as it is.
    items.push_back({SummaryMetricKind::SimulationPeriod,
                     text(locale, "summary.simulationPeriodLabel"), simulationPeriodLabel});
    items.push_back({SummaryMetricKind::ProfitMargin, text(locale, "summary.profitMarginLabel"),
                     formatPercent(profitMargin)});
    // With showInflation false the rate is left out, even when it is nonzero.
    if (showInflation) {
        items.push_back({SummaryMetricKind::InflationRate,
                         text(locale, "summary.inflationRateLabel"), formatPercent(inflationRate)});
    }
    return items;
}

std::vector<CostMetric> costMetrics(const SimulationResult& result, QStringView currency,
                                    const LocaleCode& locale)
{
    const SimulationSummary& summary = result.summary;
    // No reserve here, because the list may well stay empty: that happens when no fee or tax was
    // paid and tax is not taken on withdrawal.
    std::vector<CostMetric> items;
    // Only a total strictly above zero is shown, so a zero or negative total produces no item.
    if (summary.totalFees > 0) {
        items.push_back({CostMetricKind::FeesPaid, text(locale, "costs.feesPaid"),
                         formatCurrency(summary.totalFees, currency)});
    }
    if (summary.totalTax > 0) {
        items.push_back({CostMetricKind::TaxPaid, text(locale, "costs.taxPaid"),
                         formatCurrency(summary.totalTax, currency)});
    }
    // This item depends on the tax mode, not on the tax paid so far, so with tax on withdrawal it
    // appears even while totalTax is 0.
    if (result.params.taxMode == TaxMode::OnWithdrawal) {
        items.push_back({CostMetricKind::AfterTax, text(locale, "costs.afterTax"),
                         formatCurrency(summary.afterTaxValue, currency)});
    }
    return items;
}

QString feesCostLine(const ResultFacts& facts, QStringView currency, const LocaleCode& locale)
{
    // A plan without a fee yields an empty string.
    if (!facts.costs.fees)
        return {};
    // The amount and the share are formatted first and then handed to the catalog text as the
    // named placeholders amount and percent, so each language can place them where its sentence
    // needs them.
    return QString::fromStdString(
        translate(locale, "costs.feesCost",
                  {{"amount", formatCurrency(facts.feesCost, currency).toStdString()},
                   {"percent", formatPercent(facts.feesCostShare).toStdString()}}));
}

} // namespace vantorel
