#pragma once

#include "engine/SimulationParams.h"
#include "engine/SimulationResult.h"

#include <optional>

namespace vantorel {

// The one parameter a goal solves for; every other parameter stays as it is.
enum class GoalUnknown {
    // Per contribution period: per month or per year, as the frequency says.
    RecurringContribution,
    InitialDeposit,
    ProfitMargin,
    // The horizon: the smallest whole number of years that reaches the target.
    Years,
    // The largest amount per withdrawal that lets the money last.
    WithdrawalAmount,
};

// How the portfolio value at the end of the target year is read: as it stands, or in the
// purchasing power of the start of year 1.
enum class GoalMeasure { Nominal, Real };

// The largest amount a goal considers. Up to here every cent is a distinct double.
inline constexpr double MaxGoalAmount = 1e12;
// The horizon and the return are searched within the bounds validation allows.
inline constexpr int MaxGoalYears = 100;

struct GoalRequest {
    GoalUnknown unknown = GoalUnknown::RecurringContribution;
    // The value to reach at the end of `year`, above 0. The withdrawal amount has no target
    // value: its goal is that the money is not used up before the end of `year`.
    double target = 0;
    // From 1 to the simulation's length. Solving for the years ignores it: the value is then
    // read at the end of the horizon itself.
    int year = 1;
    GoalMeasure measure = GoalMeasure::Nominal;
    // Resolution of amount answers: 2 for cents, 0 for a currency without minor unit.
    int amountDecimals = 2;

    bool operator==(const GoalRequest&) const = default;
};

// Why a goal has no answer.
enum class GoalFailure {
    // The parameters do not pass validation.
    InvalidParams,
    // The target is not a number above 0.
    InvalidTarget,
    // The year lies outside the simulated years.
    InvalidYear,
    // Contribution or deposit: the target is reached with nothing paid.
    AlreadyMet,
    // Nothing within the bounds reaches the target; for the withdrawal amount, the money runs
    // out even without withdrawals.
    Unreachable,
    // Withdrawal amount: there is no withdrawal phase to solve in.
    NoWithdrawalPhase,
    // Withdrawal amount: every amount up to MaxGoalAmount lasts, so there is no largest.
    NoLimit,
};

struct GoalAnswer {
    // The contribution or deposit, the profit margin as a fraction, the whole number of
    // years, or the withdrawal amount.
    double value = 0;
    // The value at the end of `year` that the answer gives, measured as requested.
    double reached = 0;
    // The year at whose end `reached` stands: the requested one, or the answer itself when
    // solving for the years.
    int year = 0;

    bool operator==(const GoalAnswer&) const = default;
};

struct GoalOutcome {
    std::optional<GoalAnswer> answer;
    // Meaningful only without an answer.
    GoalFailure failure = GoalFailure::InvalidParams;

    bool operator==(const GoalOutcome&) const = default;
};

// The value of the unknown that reaches the target, found by bracketing and bisection on
// simulate: amounts to the step of amountDecimals, the profit margin to 0.001 percentage
// point, the years whole. The answer is the smallest amount or rate that reaches the target
// (the largest for a withdrawal): simulating it meets the goal and one step less (more, for
// a withdrawal) does not.
GoalOutcome solveGoal(const SimulationParams& params, const GoalRequest& request);

// params with the unknown set to value, as applying an answer writes it. Without a
// withdrawal phase the withdrawal amount has nowhere to go and params stay as they are.
SimulationParams withGoalValue(SimulationParams params, GoalUnknown unknown, double value);

// The portfolio value at the end of year, nominal or real; 0 once the money has run out
// before that year ended.
double valueAtYear(const SimulationResult& result, int year, GoalMeasure measure);

} // namespace vantorel
