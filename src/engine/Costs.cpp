#include "engine/Costs.h"

#include <cmath>

namespace vantorel {

bool usesCosts(const SimulationParams& params)
{
    return params.annualFee != 0 || !params.oneOffs.empty() || params.taxMode != TaxMode::None;
}

CostLedger::CostLedger(const SimulationParams& params)
    : m_feeCharged(params.annualFee > 0 && params.annualFee < 1)
    , m_monthlyKeep(m_feeCharged ? std::pow(1.0 - params.annualFee, 1.0 / 12.0) : 1.0)
    , m_taxRate(params.taxRate)
    , m_taxOnWithdrawal(params.taxMode == TaxMode::OnWithdrawal)
    , m_taxYearly(params.taxMode == TaxMode::Yearly)
    , m_basis(params.initialDeposit)
{
    // The reference hint runs on parameters that validation may reject: an entry that is not
    // a finite number can never apply, and must not reach the sort.
    m_oneOffs.reserve(params.oneOffs.size());
    for (const OneOff& entry : params.oneOffs) {
        if (std::isfinite(entry.year) && std::isfinite(entry.amount))
            m_oneOffs.push_back(entry);
    }
    // Years ascending, list order kept within a year, so one pass over the years meets them
    // in the order they apply.
    std::stable_sort(m_oneOffs.begin(), m_oneOffs.end(),
                     [](const OneOff& a, const OneOff& b) { return a.year < b.year; });
}

CostLedger::OneOffMoves CostLedger::applyOneOffs(int year, double balance)
{
    OneOffMoves moves{balance, 0, 0};
    while (hasOneOffsBy(year)) {
        const OneOff& entry = m_oneOffs[m_next++];
        // Fractional years never match a simulated year.
        if (entry.year != year)
            continue;
        if (entry.amount > 0) {
            moves.balance += entry.amount;
            moves.in += entry.amount;
            deposited(entry.amount);
            m_yearDeposits += entry.amount;
            m_yearOneOff += entry.amount;
            continue;
        }
        const double amount = std::min(-entry.amount, std::max(moves.balance, 0.0));
        if (amount > 0) {
            withdrawing(amount, moves.balance);
            moves.balance = std::max(moves.balance - amount, 0.0);
            moves.out += amount;
            m_yearOneOff -= amount;
        }
    }
    return moves;
}

double CostLedger::afterTax(double finalValue) const
{
    if (!m_taxOnWithdrawal)
        return finalValue;
    return finalValue - m_taxRate * std::max(0.0, finalValue - m_basis);
}

} // namespace vantorel
