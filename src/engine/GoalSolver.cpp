#include "engine/GoalSolver.h"

#include "engine/Simulation.h"
#include "engine/Validation.h"

#include <algorithm>
#include <cmath>

namespace vantorel {

namespace {

// The return is searched in thousandths of a percentage point, from -100 % to 100 %.
constexpr long long RateStepsPerPercent = 1000;
constexpr long long RateSteps = 100 * RateStepsPerPercent;

GoalOutcome failed(GoalFailure failure)
{
    return {std::nullopt, failure};
}

// The double that reading the decimal text of steps / scale gives, as an input field
// would: 1234.56 rather than the product 123456 * 0.01.
double amountOf(long long steps, double scale)
{
    return static_cast<double>(steps) / scale;
}

// A rate the way the percent field stores it: the percentage read, then divided by 100.
double rateOf(long long steps)
{
    return static_cast<double>(steps) / RateStepsPerPercent / 100.0;
}

// The smallest step in (fails, meets] that passes test, for a test that fails at `fails`,
// passes at `meets` and passes from some step on.
template <typename Test>
long long bisect(long long fails, long long meets, const Test& test)
{
    while (meets - fails > 1) {
        const long long middle = fails + (meets - fails) / 2;
        if (test(middle))
            meets = middle;
        else
            fails = middle;
    }
    return meets;
}

// The smallest step in [low, high] that passes test, for a test that fails at low and passes
// from some step on; nothing when high fails too. The search starts at guess and walks away
// from it in strides that double from firstStride until it has the answer bracketed.
template <typename Test>
std::optional<long long> smallestPassing(long long low, long long high, long long guess,
                                         long long firstStride, const Test& test)
{
    guess = std::clamp(guess, low + 1, high);
    long long fails = low;
    long long passes = guess;
    long long stride = std::max(firstStride, 1LL);
    if (test(guess)) {
        while (passes - fails > 1) {
            const long long below = std::max(passes - stride, fails);
            if (below == fails || !test(below)) {
                fails = below;
                break;
            }
            passes = below;
            stride *= 2;
        }
    } else {
        fails = guess;
        for (;; stride *= 2) {
            if (fails == high)
                return std::nullopt;
            const long long above = std::min(fails + stride, high);
            if (test(above)) {
                passes = above;
                break;
            }
            fails = above;
        }
    }
    return bisect(fails, passes, test);
}

class Solver {
public:
    Solver(const SimulationParams& params, const GoalRequest& request)
        : m_params(params)
        , m_request(request)
        , m_scale(std::pow(10.0, std::clamp(request.amountDecimals, 0, 2)))
        , m_maxSteps(std::llround(MaxGoalAmount * m_scale))
    {}

    GoalOutcome solve() const
    {
        if (!validateParams(m_params).empty())
            return failed(GoalFailure::InvalidParams);
        if (m_request.unknown == GoalUnknown::WithdrawalAmount)
            return solveWithdrawal();
        if (!std::isfinite(m_request.target) || m_request.target <= 0)
            return failed(GoalFailure::InvalidTarget);
        if (m_request.unknown == GoalUnknown::Years)
            return solveYears();
        if (m_request.year < 1 || m_request.year > simulationLength(m_params))
            return failed(GoalFailure::InvalidYear);
        if (m_request.unknown == GoalUnknown::ProfitMargin)
            return solveRate();
        return solveAmount();
    }

private:
    double valueWith(double unknown) const
    {
        return valueAtYear(simulate(withGoalValue(m_params, m_request.unknown, unknown)),
                           m_request.year, m_request.measure);
    }

    GoalOutcome answered(double value) const
    {
        return {GoalAnswer{value, valueWith(value), m_request.year}, {}};
    }

    // Contribution and deposit: the value at the year rises with either.
    GoalOutcome solveAmount() const
    {
        const auto meets = [this](long long steps) {
            return valueWith(amountOf(steps, m_scale)) >= m_request.target;
        };
        const double atZero = valueWith(0);
        if (atZero >= m_request.target)
            return failed(GoalFailure::AlreadyMet);
        // Without withdrawals the value is close to linear in either amount, so the line
        // through nothing and one unit lands within a step or two of the answer.
        const double perUnit = valueWith(1) - atZero;
        const SearchStart start = startOnLine(m_request.target - atZero, perUnit);
        const std::optional<long long> steps =
            smallestPassing(0, m_maxSteps, start.guess, start.stride, meets);
        if (!steps)
            return failed(GoalFailure::Unreachable);
        return answered(amountOf(*steps, m_scale));
    }

    GoalOutcome solveRate() const
    {
        const auto meets = [this](long long steps) {
            return valueWith(rateOf(steps)) >= m_request.target;
        };
        // At -100 % every balance is wiped out each month, so no target above 0 is met
        // there; should one be, -100 % is the smallest rate that meets it.
        if (meets(-RateSteps))
            return answered(rateOf(-RateSteps));
        if (!meets(RateSteps))
            return failed(GoalFailure::Unreachable);
        return answered(rateOf(bisect(-RateSteps, RateSteps, meets)));
    }

    // The largest amount with which the money lasts to the end of the year.
    GoalOutcome solveWithdrawal() const
    {
        if (!m_params.withdrawal)
            return failed(GoalFailure::NoWithdrawalPhase);
        if (m_request.year < 1 || m_request.year > simulationLength(m_params))
            return failed(GoalFailure::InvalidYear);
        const auto leftWith = [this](double amount) {
            return valueAtYear(
                simulate(withGoalValue(m_params, GoalUnknown::WithdrawalAmount, amount)),
                m_request.year, GoalMeasure::Nominal);
        };
        const auto runsOut = [&](long long steps) {
            return !(leftWith(amountOf(steps, m_scale)) > 0);
        };
        const double untouched = leftWith(0);
        if (!(untouched > 0))
            return failed(GoalFailure::Unreachable);
        // While the money lasts, what is left falls about linearly with the amount.
        const double perUnit = untouched - leftWith(1);
        const SearchStart start = startOnLine(untouched, perUnit);
        const std::optional<long long> emptying =
            smallestPassing(0, m_maxSteps, start.guess, start.stride, runsOut);
        if (!emptying)
            return failed(GoalFailure::NoLimit);
        return answered(amountOf(*emptying - 1, m_scale));
    }

    struct SearchStart {
        long long guess;
        long long stride;
    };

    // Where to look first for the step at which a value that moves by perUnit for every
    // whole unit has moved by distance: on that line, walking out from it in strides of a
    // 4096th of the guess; without a usable line, from one unit in doubling strides.
    SearchStart startOnLine(double distance, double perUnit) const
    {
        const auto unit = static_cast<long long>(m_scale);
        const double steps = distance / perUnit * m_scale;
        if (!(perUnit > 0) || !std::isfinite(steps))
            return {unit, unit};
        const long long guess =
            std::llround(std::clamp(steps, 1.0, static_cast<double>(m_maxSteps)));
        return {guess, std::max(guess >> 12, 1LL)};
    }

    // The smallest horizon whose last year reaches the target.
    GoalOutcome solveYears() const
    {
        const auto withYears = [this](int years) {
            return withGoalValue(m_params, GoalUnknown::Years, years);
        };
        // A horizon shorter than an override's year or the withdrawal start does not pass
        // validation; every test of the horizon is a lower bound, so the valid horizons run
        // from the smallest valid one to the largest.
        const auto valid = [&](long long years) {
            return validateParams(withYears(static_cast<int>(years))).empty();
        };
        if (!valid(MaxGoalYears))
            return failed(GoalFailure::InvalidParams);
        const int shortest = static_cast<int>(bisect(0, MaxGoalYears, valid));

        // The first n years of any longer horizon are those of a horizon of n years (the
        // contributions of later years come later), so one run of the longest horizon
        // gives the value at the end of every shorter one.
        const SimulationResult longest = simulate(withYears(MaxGoalYears));
        for (int years = shortest; years <= MaxGoalYears; ++years) {
            const double value = valueAtYear(longest, years, m_request.measure);
            if (value >= m_request.target)
                return {GoalAnswer{static_cast<double>(years), value, years}, {}};
        }
        return failed(GoalFailure::Unreachable);
    }

    const SimulationParams& m_params;
    const GoalRequest& m_request;
    const double m_scale;
    const long long m_maxSteps;
};

} // namespace

GoalOutcome solveGoal(const SimulationParams& params, const GoalRequest& request)
{
    return Solver(params, request).solve();
}

SimulationParams withGoalValue(SimulationParams params, GoalUnknown unknown, double value)
{
    switch (unknown) {
    case GoalUnknown::RecurringContribution:
        params.recurringContribution = value;
        break;
    case GoalUnknown::InitialDeposit:
        params.initialDeposit = value;
        break;
    case GoalUnknown::ProfitMargin:
        params.profitMargin = value;
        break;
    case GoalUnknown::Years:
        params.years = value;
        break;
    case GoalUnknown::WithdrawalAmount:
        if (params.withdrawal)
            params.withdrawal->amount = value;
        break;
    }
    return params;
}

double valueAtYear(const SimulationResult& result, int year, GoalMeasure measure)
{
    if (year < 1 || static_cast<std::size_t>(year) > result.yearlyResults.size())
        return 0;
    const YearlyResult& row = result.yearlyResults[static_cast<std::size_t>(year) - 1];
    return measure == GoalMeasure::Real ? row.realValue : row.portfolioValue;
}

} // namespace vantorel
