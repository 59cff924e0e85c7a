#pragma once

#include "engine/SimulationParams.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantorel {

// Costs, taxes and one-off amounts in the monthly loop. The loop calls a CostLedger at fixed
// points only while usesCosts is true, so plans without them run the plain arithmetic.

inline constexpr double MaxAnnualFee = 0.1;
// Plan documents are outside input: a list longer than this is refused.
inline constexpr std::size_t MaxOneOffs = 1000;

bool usesCosts(const SimulationParams& params);

// The running state of costs and taxes through one simulation. Amounts moved by the loop are
// reported to it; it keeps the cost basis and the year's and the run's fees and taxes.
class CostLedger {
public:
    explicit CostLedger(const SimulationParams& params);

    void startYear(double balance)
    {
        m_yearStart = balance;
        m_yearFees = 0;
        m_yearTax = 0;
        m_yearOneOff = 0;
        m_yearDeposits = 0;
    }

    // What the one-off amounts of a year moved: the balance after them, the money paid in
    // (counts as invested) and taken out (counts as withdrawn).
    struct OneOffMoves {
        double balance = 0;
        double in = 0;
        double out = 0;
    };

    bool hasOneOffsBy(int year) const
    {
        return m_next < m_oneOffs.size() && m_oneOffs[m_next].year <= year;
    }

    // The one-off amounts of the year, in list order, in its month 0 before the withdrawal;
    // a withdrawal takes at most the balance. Values in and out, so that the loop's running
    // figures stay in registers.
    OneOffMoves applyOneOffs(int year, double balance);

    // Money paid in raises the cost basis.
    void deposited(double amount)
    {
        if (m_taxOnWithdrawal)
            m_basis += amount;
    }

    // Call before the balance goes down by amount. The basis shrinks in proportion; with tax
    // on withdrawal the gain share of the amount is taxed (the account pays the amount, the
    // user receives it less the tax).
    void withdrawing(double amount, double balance)
    {
        // Only tax on withdrawal reads the basis, so only it pays for keeping it.
        if (!m_taxOnWithdrawal || !(balance > 0))
            return;
        const double tax = amount * m_taxRate * std::max(0.0, 1.0 - m_basis / balance);
        m_yearTax += tax;
        m_withdrawalTax += tax;
        m_basis *= 1.0 - amount / balance;
    }

    // The month's growth step, followed by the fee: the grown balance keeps (1 − fee)^(1/12)
    // of itself. Growth and fee are one multiply on the balance, the fee read off beside it,
    // so that the month's chain of dependent operations is no longer than without a fee.
    double grownLessFee(double balance, double growth)
    {
        if (!m_feeCharged)
            return balance * growth;
        const double after = balance * (growth * m_monthlyKeep);
        if (balance > 0)
            m_yearFees += balance * growth - after;
        return after;
    }

    // At the end of every year, also one that ended early: the yearly tax on the year's gain
    // after fees, with losses carried forward. Returns the balance after it.
    double closeYear(double balance, double contributed, double taken)
    {
        if (m_taxYearly) {
            const double gain = balance - m_yearStart - contributed - m_yearDeposits + taken;
            if (gain < 0) {
                m_lossCarried -= gain;
            } else {
                const double tax = m_taxRate * std::max(0.0, gain - m_lossCarried);
                m_lossCarried = std::max(0.0, m_lossCarried - gain);
                const double paid = std::min(tax, std::max(balance, 0.0));
                balance -= paid;
                m_yearTax += paid;
            }
        }
        m_totalFees += m_yearFees;
        m_totalTax += m_yearTax;
        return balance;
    }

    double yearFees() const { return m_yearFees; }
    double yearTax() const { return m_yearTax; }
    double yearOneOff() const { return m_yearOneOff; }
    double yearDeposits() const { return m_yearDeposits; }
    double totalFees() const { return m_totalFees; }
    double totalTax() const { return m_totalTax; }
    double withdrawalTax() const { return m_withdrawalTax; }
    double basis() const { return m_basis; }
    // The final value less the tax that withdrawing it all would pay.
    double afterTax(double finalValue) const;

private:
    std::vector<OneOff> m_oneOffs;
    std::size_t m_next = 0;
    bool m_feeCharged = false;
    double m_monthlyKeep = 1;
    double m_taxRate = 0;
    bool m_taxOnWithdrawal = false;
    bool m_taxYearly = false;
    double m_basis = 0;
    double m_lossCarried = 0;
    double m_yearStart = 0;
    double m_yearFees = 0;
    double m_yearTax = 0;
    double m_yearOneOff = 0;
    double m_yearDeposits = 0;
    double m_totalFees = 0;
    double m_totalTax = 0;
    double m_withdrawalTax = 0;
};

} // namespace vantorel
