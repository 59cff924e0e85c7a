/*
 * Declares the horizon section, which shows the plan's years and reports edits of them.
 */
#pragma once

#include "engine/SimulationParams.h"
#include "state/CalculatorStore.h"
#include "ui/form/ParameterSection.h"

#include <optional>

namespace vantorel {

class FormField;
class NumericInput;

// The number of years.
class ParameterSectionHorizon : public ParameterSection {
    Q_OBJECT

public:
    ParameterSectionHorizon(const LocaleStore& locale, bool wide, QWidget* parent = nullptr);

    void setParams(const SimulationParams& params);

Q_SIGNALS:
    // value is empty when the field was cleared.
    void updateNumber(std::optional<double> value, vantorel::ParamField key);

protected:
    void retranslate() override;

private:
    NumericInput* m_years;
    FormField* m_yearsField;
};

} // namespace vantorel
