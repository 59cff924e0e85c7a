#pragma once

#include "engine/GoalSolver.h"
#include "localisation/Translate.h"
#include "state/CalculatorStore.h"
#include "state/Currency.h"

#include <QString>

#include <array>
#include <optional>

namespace vantorel {

// The unknowns in the order the goal dialog offers them.
inline constexpr std::array<GoalUnknown, 5> GoalUnknowns = {
    GoalUnknown::RecurringContribution, GoalUnknown::InitialDeposit, GoalUnknown::ProfitMargin,
    GoalUnknown::Years, GoalUnknown::WithdrawalAmount};

// The name of an unknown in the dialog's list: the form's own label of that parameter.
QString goalUnknownLabel(GoalUnknown unknown, const LocaleCode& locale);

// The last year a goal can be read at: the simulation's last year.
int lastGoalYear(const SimulationParams& params);

// The year a goal is read at until the user picks another: the last year of the horizon;
// for the withdrawal amount the stop year, or the simulation's last year without one.
int defaultGoalYear(GoalUnknown unknown, const SimulationParams& params);

// What the target field holds until the user types: the value the plan reaches at the end
// of year as it stands, measured as asked, cut down to the currency's minor unit so that the
// plan itself meets it. Nothing for a year outside the simulation.
std::optional<double> suggestedGoalTarget(const SimulationParams& params, int year,
                                          GoalMeasure measure, const CurrencyCode& currency);

// The dialog's state: the choices, and the numbers as typed (nothing while a field is empty
// or holds no number).
struct GoalChoices {
    GoalUnknown unknown = GoalUnknown::RecurringContribution;
    std::optional<double> target;
    std::optional<double> year;
    GoalMeasure measure = GoalMeasure::Nominal;

    bool operator==(const GoalChoices&) const = default;
};

// The request the dialog's state asks for. A missing target or year goes to the solver as
// 0, and a year that is no whole number as 0 too, so that the solver names what is missing;
// the withdrawal amount is always read in nominal terms, what is left being money in hand.
GoalRequest goalRequest(const GoalChoices& choices, const CurrencyCode& currency);

// The one updateParam call that writes an answer into the parameters.
struct GoalUpdate {
    ParamField field;
    ParamValue value;

    bool operator==(const GoalUpdate&) const = default;
};

GoalUpdate goalUpdate(const SimulationParams& params, GoalUnknown unknown, double value);

// What the dialog shows for an outcome: with an answer, the answer and the value it reaches;
// without one, the reason. A rate reads as the profit margin field will show it; the value
// reached is cut down to the cent like the suggested target, not rounded, so that a dialog
// reopened after Apply suggests the very amount its answer reported.
struct GoalTexts {
    QString answer;
    QString reached;
    QString message;

    bool operator==(const GoalTexts&) const = default;
};

GoalTexts goalTexts(const SimulationParams& params, const GoalRequest& request,
                    const GoalOutcome& outcome, const CurrencyCode& currency,
                    const LocaleCode& locale);

} // namespace vantorel
