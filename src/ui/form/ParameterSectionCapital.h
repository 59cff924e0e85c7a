#pragma once

#include "engine/SimulationParams.h"
#include "report/FormFacts.h"
#include "state/CalculatorStore.h"
#include "ui/form/ParameterSection.h"

#include <optional>

class QComboBox;
class QLabel;

namespace vantorel {

class FormField;
class NumericInput;

// Initial investment, recurring contribution, its frequency and its yearly increase, with
// the reference value to keep the first year's real contribution under the increase.
class ParameterSectionCapital : public ParameterSection {
    Q_OBJECT

public:
    ParameterSectionCapital(const LocaleStore& locale, bool wide, QWidget* parent = nullptr);

    void setParams(const SimulationParams& params);
    void setCurrency(const QString& currency);
    void setContributionFrequencyOptions(const QList<FrequencyOption>& options);
    void setContributionIncreaseLabel(const QString& label);
    // The reference value, per contribution period, in the current currency.
    void setInflationCoverageIncrease(double amount);

Q_SIGNALS:
    // value is empty when the input was emptied.
    void updateNumber(std::optional<double> value, vantorel::ParamField key);
    void updateParam(vantorel::ParamField key, const vantorel::ParamValue& value);

protected:
    void retranslate() override;

private:
    void showHint();

    NumericInput* m_initialDeposit;
    NumericInput* m_recurringContribution;
    QComboBox* m_frequency;
    NumericInput* m_increase;
    FormField* m_initialDepositField;
    FormField* m_recurringContributionField;
    FormField* m_frequencyField;
    FormField* m_increaseField;
    QLabel* m_hint;
    QList<FrequencyOption> m_options;
    Frequency m_shownFrequency = Frequency::Yearly;
    QString m_currency = QStringLiteral("EUR");
    double m_reference = 0;
};

} // namespace vantorel
