#pragma once

#include "engine/SimulationParams.h"
#include "engine/SimulationResult.h"
#include "localisation/PreferenceStore.h"
#include "state/Currency.h"

#include <QObject>

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vantorel {

// The fields of SimulationParams that updateParam can replace one at a time.
enum class ParamField {
    InitialDeposit,
    RecurringContribution,
    ContributionFrequency,
    ProfitMargin,
    ContributionIncrease,
    Years,
    InflationRate,
    ContributionOverrides,
    InflationOverrides,
    Withdrawal,
    AnnualFee,
    OneOffs,
    TaxMode,
    TaxRate,
    Volatility,
    Seed,
    ShowRange,
};

using ParamValue = std::variant<double, Frequency, std::vector<ContributionOverride>,
                                std::vector<InflationOverride>, std::optional<WithdrawalConfig>,
                                std::vector<OneOff>, vantorel::TaxMode, bool>;

// The live calculator: the parameters and the currency, and, derived from the parameters
// after every change, the validation messages and the result. The result exists only
// while there are no messages.
class CalculatorStore : public QObject {
    Q_OBJECT

public:
    // Starts with the default parameters and the stored currency; writes nothing.
    explicit CalculatorStore(PreferenceStore& preferences, QObject* parent = nullptr);

    const SimulationParams& params() const { return m_params; }
    const CurrencyCode& currency() const { return m_currency; }
    const std::vector<std::string>& errors() const { return m_errors; }
    const std::optional<SimulationResult>& results() const { return m_results; }

    // Replaces one field; false (and nothing changes) when the value's type does not fit it.
    bool updateParam(ParamField field, const ParamValue& value);
    void setParams(const SimulationParams& params);
    void resetParams();
    // Persists the code under the currency preference; the current code again does nothing.
    void setCurrency(const CurrencyCode& code);

Q_SIGNALS:
    void paramsChanged();
    // errors and results were derived anew.
    void resultsChanged();
    void currencyChanged();

private:
    void replaceParams(SimulationParams params);

    PreferenceStore& m_preferences;
    SimulationParams m_params;
    CurrencyCode m_currency;
    std::vector<std::string> m_errors;
    std::optional<SimulationResult> m_results;
};

} // namespace vantorel
