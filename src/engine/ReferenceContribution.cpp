#include "engine/ReferenceContribution.h"

#include "engine/Costs.h"
#include "engine/Simulation.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace vantorel {

double oneYearBalance(const SimulationParams& params, double contribution)
{
    const double growth = 1.0 + monthlyRate(params.profitMargin);
    const bool withdrawing = isWithdrawalYear(1, params.withdrawal);
    double balance = params.initialDeposit;
    // Fees, year-1 one-offs and the yearly tax shape the year-1 balance as in the simulation.
    const bool costed = usesCosts(params);
    std::optional<CostLedger> costs;
    double contributed = 0;
    double taken = 0;
    if (costed) {
        costs.emplace(params);
        costs->startYear(balance);
    }
    for (int month = 0; month < 12; ++month) {
        if (costed && month == 0) {
            const CostLedger::OneOffMoves moves = costs->applyOneOffs(1, balance);
            balance = moves.balance;
            taken += moves.out;
        }
        if (withdrawing) {
            const double amount = withdrawalForMonth(params.withdrawal, balance, month);
            if (amount > 0) {
                if (costed) {
                    costs->withdrawing(amount, balance);
                    taken += amount;
                }
                balance = std::max(balance - amount, 0.0);
            }
        }
        if (contribution > 0) {
            const double amount = contributionForMonth(Frequency::Yearly, contribution, month);
            if (amount > 0) {
                balance += amount;
                if (costed) {
                    costs->deposited(amount);
                    contributed += amount;
                }
            }
        }
        // As in the simulation, growth by exactly 1 leaves an empty balance as it is.
        if (costed)
            balance = costs->grownLessFee(balance, growth);
        else
            balance *= growth;
    }
    if (costed)
        balance = costs->closeYear(balance, contributed, taken);
    return balance;
}

double referenceContribution(const SimulationParams& params)
{
    // The figure is computed as if contributions were yearly. oneYearBalance never reads
    // the frequency, so params serve as they are, with no copy on this hot path; a monthly
    // amount thus acts as the first-year contribution itself.
    const double inflation = inflationForYear(1, params);
    if (!(inflation > 0))
        return 0;
    const double planned = contributionForYear(1, params);
    const double base = oneYearBalance(params, planned);
    if (!(base > 0))
        return 0;
    const double empty = oneYearBalance(params, 0);
    const double slope = oneYearBalance(params, 1) - empty;
    if (!(slope > 0))
        return 0;
    const double target = (base * (1 + inflation) - empty) / slope;
    const double yearly = std::max(0.0, target - planned);
    // Damaged parameters can make any step non-finite; the hint then shows nothing to add.
    if (!std::isfinite(yearly))
        return 0;
    return params.contributionFrequency == Frequency::Monthly ? yearly / 12 : yearly;
}

} // namespace vantorel
