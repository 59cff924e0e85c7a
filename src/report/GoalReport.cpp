/*
 * Connects the goal solver to the goal dialog. It supplies the unknowns' labels, the default and
 * last years, a suggested target, the solver request built from the dialog's choices, the update
 * that writes an answer back, and the texts an outcome shows. suggestedGoalTarget runs the whole
 * simulation to read the plan's own value at a year. goalTexts formats either the answer with the
 * value it reaches or the reason it failed. Both the suggestion and the reached value are
 * truncated with cutDown rather than rounded, so the suggested amount and the reported amount
 * agree.
 */
#include "report/GoalReport.h"

#include "engine/Simulation.h"
#include "localisation/Formatting.h"

#include <algorithm>
#include <cmath>

namespace vantorel {

namespace {

QString text(const LocaleCode& locale, std::string_view key, const TranslationArgs& args = {})
{
    return QString::fromStdString(translate(locale, key, args));
}

// Translation arguments take std::string, so amounts are formatted first and then converted.
std::string money(double amount, const CurrencyCode& currency)
{
    return formatCurrency(amount, currency).toStdString();
}

// "1.234,56 EUR per month" or "... per year".
QString perPeriod(double amount, Frequency frequency, const CurrencyCode& currency,
                  const LocaleCode& locale)
{
    return text(locale, frequency == Frequency::Monthly ? "goal.perMonth" : "goal.perYear",
                {{"amount", money(amount, currency)}});
}

// A rate as the profit margin field shows it once the answer is applied: "13.047 %" in an
// English environment, with the same at most three decimals the answer has.
QString ratePercent(double rate)
{
    // The rate is a fraction, so 0.13047 becomes 13.047. The no-break space keeps the % sign on
    // the same line as the number.
    return formatPercentInput(rate * 100) + QStringLiteral("\u00A0%");
}

// An amount cut down to so many decimals: never more than the plan reaches, so that the
// target the dialog suggests and the value it reports read the same.
double cutDown(double value, int decimals)
{
    // Truncates toward minus infinity at the given decimals: 1234.567 at 2 decimals gives
    // floor(123456.7) = 123456, then 1234.56. A negative value moves down too, so -1.005 gives
    // -1.01.
    const double scale = std::pow(10.0, decimals);
    double units = std::floor(value * scale);
    // The product may round up onto the next whole unit.
    if (units / scale > value)
        units -= 1;
    return units / scale;
}

// The decimals every amount of the page shows, whatever the currency's minor unit.
constexpr int ShownAmountDecimals = 2;

QString answerText(const SimulationParams& params, GoalUnknown unknown, double value,
                   const CurrencyCode& currency, const LocaleCode& locale)
{
    switch (unknown) {
    case GoalUnknown::RecurringContribution:
        return perPeriod(value, params.contributionFrequency, currency, locale);
    case GoalUnknown::InitialDeposit:
        return formatCurrency(value, currency);
    case GoalUnknown::ProfitMargin:
        return ratePercent(value);
    case GoalUnknown::Years:
        return text(locale, "common.yearsValue", {{"count", value}});
    case GoalUnknown::WithdrawalAmount:
        // Without a withdrawal phase the amount is read per year.
        return perPeriod(value,
                         params.withdrawal ? params.withdrawal->frequency : Frequency::Yearly,
                         currency, locale);
    }
    // An unknown outside the listed ones gets an empty text.
    return {};
}

QString failureText(const SimulationParams& params, const GoalRequest& request, GoalFailure failure,
                    const CurrencyCode& currency, const LocaleCode& locale)
{
    // These arguments are built once, up front, and only the branches that need them pass them on.
    const TranslationArgs year{{"year", request.year}};
    const TranslationArgs largest{{"max", money(MaxGoalAmount, currency)}};
    switch (failure) {
    case GoalFailure::InvalidParams:
        return text(locale, "goal.invalidParams");
    case GoalFailure::InvalidTarget:
        return text(locale, "goal.enterTarget");
    case GoalFailure::InvalidYear:
        return text(locale, "goal.yearRange", {{"max", lastGoalYear(params)}});
    case GoalFailure::AlreadyMet:
        // Only the deposit unknown has its own already-met wording; every other unknown gets the
        // contribution wording.
        return text(locale, request.unknown == GoalUnknown::InitialDeposit
                                ? "goal.alreadyMetDeposit"
                                : "goal.alreadyMetContribution");
    case GoalFailure::Unreachable:
        switch (request.unknown) {
        case GoalUnknown::RecurringContribution:
            return text(locale, "goal.unreachableContribution", largest);
        case GoalUnknown::InitialDeposit:
            return text(locale, "goal.unreachableDeposit", largest);
        case GoalUnknown::ProfitMargin:
            return text(locale, "goal.unreachableReturn");
        case GoalUnknown::Years:
            return text(locale, "goal.unreachableYears");
        case GoalUnknown::WithdrawalAmount:
            return text(locale, "goal.unreachableWithdrawal", year);
        }
        // An unknown outside the listed ones leaves the inner switch and ends with an empty
        // message.
        break;
    case GoalFailure::NoWithdrawalPhase:
        return text(locale, "goal.noWithdrawalPhase");
    case GoalFailure::NoLimit:
        return text(locale, "goal.noLimit", year);
    }
    return {};
}

} // namespace

QString goalUnknownLabel(GoalUnknown unknown, const LocaleCode& locale)
{
    switch (unknown) {
    case GoalUnknown::RecurringContribution:
        return text(locale, "simulation.recurringContribution");
    case GoalUnknown::InitialDeposit:
        return text(locale, "simulation.initialInvestment");
    case GoalUnknown::ProfitMargin:
        return text(locale, "simulation.annualProfitMargin");
    case GoalUnknown::Years:
        return text(locale, "simulation.numberOfYears");
    case GoalUnknown::WithdrawalAmount:
        return text(locale, "goal.withdrawalAmount");
    }
    return {};
}

int lastGoalYear(const SimulationParams& params)
{
    const double length = simulationLength(params);
    // The length is clamped to 1..200 and then truncated, so 30.7 gives 30 and 500 gives 200. A
    // NaN or infinite length gives 1.
    return std::isfinite(length) ? static_cast<int>(std::clamp(length, 1.0, 200.0)) : 1;
}

int defaultGoalYear(GoalUnknown unknown, const SimulationParams& params)
{
    const int last = lastGoalYear(params);
    if (unknown == GoalUnknown::WithdrawalAmount && params.withdrawal) {
        const std::optional<double>& stop = params.withdrawal->stopYear;
        // The stop year is truncated and then clamped into 1..last: a stop of 250 with a last year
        // of 40 gives 40, and a stop of 0 gives 1.
        return stop ? std::clamp(static_cast<int>(*stop), 1, last) : last;
    }
    // params.years is truncated and clamped the same way; a non-finite value falls back to the
    // last year.
    return std::isfinite(params.years) ? std::clamp(static_cast<int>(params.years), 1, last) : last;
}

std::optional<double> suggestedGoalTarget(const SimulationParams& params, int year,
                                          GoalMeasure measure, const CurrencyCode& currency)
{
    // A year outside the range is rejected before the simulation runs.
    if (year < 1 || year > lastGoalYear(params))
        return std::nullopt;
    // The plan is simulated as it stands and its value at the year is truncated to the currency's
    // minor unit. With two digits, 10000.999 becomes 10000.99, which the plan itself reaches.
    const double target =
        cutDown(valueAtYear(simulate(params), year, measure), currencyFractionDigits(currency));
    // The negated comparison also rejects NaN; a zero or negative value suggests nothing.
    if (!(target > 0) || !std::isfinite(target))
        return std::nullopt;
    return target;
}

GoalRequest goalRequest(const GoalChoices& choices, const CurrencyCode& currency)
{
    GoalRequest request;
    request.unknown = choices.unknown;
    request.target = choices.target.value_or(0);
    request.year = 0;
    // Only a whole year from 1 to 1000 passes, so 12.5, 0 and 1001 all leave the year at 0.
    if (const std::optional<double>& year = choices.year;
        year && *year >= 1 && *year <= 1000 && std::floor(*year) == *year) {
        request.year = static_cast<int>(*year);
    }
    request.measure =
        choices.unknown == GoalUnknown::WithdrawalAmount ? GoalMeasure::Nominal : choices.measure;
    // Tells the solver how many decimals amounts have in this currency.
    request.amountDecimals = currencyFractionDigits(currency);
    return request;
}

GoalUpdate goalUpdate(const SimulationParams& params, GoalUnknown unknown, double value)
{
    switch (unknown) {
    case GoalUnknown::RecurringContribution:
        return {ParamField::RecurringContribution, value};
    case GoalUnknown::InitialDeposit:
        return {ParamField::InitialDeposit, value};
    case GoalUnknown::ProfitMargin:
        return {ParamField::ProfitMargin, value};
    case GoalUnknown::Years:
        return {ParamField::Years, value};
    case GoalUnknown::WithdrawalAmount:
        break;
    }
    // The withdrawal amount has no field of its own. withGoalValue writes the value into a copy of
    // the parameters, and that copy's whole withdrawal configuration becomes the update's value.
    return {ParamField::Withdrawal, withGoalValue(params, unknown, value).withdrawal};
}

GoalTexts goalTexts(const SimulationParams& params, const GoalRequest& request,
                    const GoalOutcome& outcome, const CurrencyCode& currency,
                    const LocaleCode& locale)
{
    // Without an answer, only the message is filled and the answer and reached texts stay empty.
    if (!outcome.answer)
        return {{}, {}, failureText(params, request, outcome.failure, currency, locale)};
    const GoalAnswer& answer = *outcome.answer;
    // The withdrawal amount reports what is left; the other unknowns report a real or nominal
    // value, as the request measured it.
    const char* reachedKey = request.unknown == GoalUnknown::WithdrawalAmount ? "goal.reachedLeft"
                             : request.measure == GoalMeasure::Real           ? "goal.reachedReal"
                                                                    : "goal.reachedNominal";
    // The reached value is always cut to ShownAmountDecimals, whatever the currency's minor unit:
    // 1234.5678 shows as 1234.56.
    return {answerText(params, request.unknown, answer.value, currency, locale),
            text(locale, reachedKey,
                 {{"year", answer.year},
                  {"value", money(cutDown(answer.reached, ShownAmountDecimals), currency)}}),
            {}};
}

} // namespace vantorel
