#pragma once

#include "engine/SimulationParams.h"
#include "state/CalculatorStore.h"
#include "ui/form/ParameterSection.h"

#include <optional>

namespace vantorel {

class FormField;
class NumericInput;

// The expected profit margin and inflation rate, edited in percent.
class ParameterSectionMarket : public ParameterSection {
    Q_OBJECT

public:
    ParameterSectionMarket(const LocaleStore& locale, bool wide, QWidget* parent = nullptr);

    void setParams(const SimulationParams& params);

Q_SIGNALS:
    // value is the percentage as entered, empty when the input was emptied.
    void updatePercent(std::optional<double> value, vantorel::ParamField key);

protected:
    void retranslate() override;

private:
    NumericInput* m_profitMargin;
    NumericInput* m_inflationRate;
    FormField* m_profitMarginField;
    FormField* m_inflationRateField;
    QLabel* m_note;
};

} // namespace vantorel
