/*
 * Holds the calculator's parameters and currency, and derives the validation messages and the
 * result each time the parameters change. Every parameter change, whether a single field, a whole
 * set or the defaults, goes through replaceParams. That method validates, simulates only when no
 * message remains, and only then emits paramsChanged and resultsChanged. The currency is read from
 * the preference store once at construction and written back whenever it changes.
 */
#include "state/CalculatorStore.h"

#include "engine/Simulation.h"
#include "engine/Validation.h"

#include <utility>

namespace vantorel {

namespace {

// Uses the stored currency when the store is available and holds a nonempty value. In every other
// case, including an unavailable store or an empty entry, it falls back to the default code.
CurrencyCode storedCurrency(const PreferenceStore& preferences)
{
    if (preferences.available()) {
        if (std::optional<QString> stored = preferences.read(CurrencyPreferenceKey);
            stored && !stored->isEmpty())
            return *stored;
    }
    return DefaultCurrency.toString();
}

// Copies the value into field only when the variant holds exactly T, with no conversion, so for
// example a double offered for the Frequency field is refused.
template <typename T>
bool assign(T& field, const ParamValue& value)
{
    if (const T* typed = std::get_if<T>(&value)) {
        field = *typed;
        return true;
    }
    return false;
}

// Each field is matched with the variant alternative of its own type. A value of any other
// alternative returns false and leaves params as it was.
bool assignField(SimulationParams& params, ParamField field, const ParamValue& value)
{
    switch (field) {
    case ParamField::InitialDeposit:
        return assign(params.initialDeposit, value);
    case ParamField::RecurringContribution:
        return assign(params.recurringContribution, value);
    case ParamField::ContributionFrequency:
        return assign(params.contributionFrequency, value);
    case ParamField::ProfitMargin:
        return assign(params.profitMargin, value);
    case ParamField::ContributionIncrease:
        return assign(params.contributionIncrease, value);
    case ParamField::Years:
        return assign(params.years, value);
    case ParamField::InflationRate:
        return assign(params.inflationRate, value);
    case ParamField::ContributionOverrides:
        return assign(params.contributionOverrides, value);
    case ParamField::InflationOverrides:
        return assign(params.inflationOverrides, value);
    case ParamField::Withdrawal:
        return assign(params.withdrawal, value);
    case ParamField::AnnualFee:
        return assign(params.annualFee, value);
    case ParamField::OneOffs:
        return assign(params.oneOffs, value);
    case ParamField::TaxMode:
        return assign(params.taxMode, value);
    case ParamField::TaxRate:
        return assign(params.taxRate, value);
    case ParamField::Volatility:
        return assign(params.volatility, value);
    case ParamField::Seed:
        return assign(params.seed, value);
    case ParamField::ShowRange:
        return assign(params.showRange, value);
    }
    // Reached only for a field value outside the enumeration.
    return false;
}

} // namespace

CalculatorStore::CalculatorStore(PreferenceStore& preferences, QObject* parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_currency(storedCurrency(preferences))
{
    // This emits during construction, when nobody can be connected yet, so its only effect is to
    // fill the errors and the result.
    replaceParams(defaultParams());
}

bool CalculatorStore::updateParam(ParamField field, const ParamValue& value)
{
    // The edit is made on a copy, so a refused value leaves m_params untouched and emits nothing.
    SimulationParams next = m_params;
    if (!assignField(next, field, value))
        return false;
    replaceParams(std::move(next));
    return true;
}

void CalculatorStore::setParams(const SimulationParams& params)
{
    replaceParams(params);
}

void CalculatorStore::resetParams()
{
    replaceParams(defaultParams());
}

void CalculatorStore::setCurrency(const CurrencyCode& code)
{
    // Setting the current code again neither writes the preference nor emits currencyChanged.
    if (code == m_currency)
        return;
    m_currency = code;
    // An unavailable store still lets the currency change for this session; only persisting it is
    // skipped.
    if (m_preferences.available())
        m_preferences.write(CurrencyPreferenceKey, code);
    Q_EMIT currencyChanged();
}

void CalculatorStore::replaceParams(SimulationParams params)
{
    // Everything derived is recomputed before anyone hears of the change, so no view can
    // see a result of older parameters.
    m_params = std::move(params);
    m_errors = validateParams(m_params);
    // A result exists only while the error list is empty; otherwise the previous result is dropped
    // rather than left stale.
    if (m_errors.empty())
        m_results = simulate(m_params);
    else
        m_results.reset();
    // Both signals are sent on every replacement, even when the new parameters equal the old ones.
    Q_EMIT paramsChanged();
    Q_EMIT resultsChanged();
}

} // namespace vantorel
