#pragma once

#include "engine/SimulationParams.h"
#include "ui/form/FormPanel.h"

#include <optional>

class QComboBox;

namespace vantorel {

class FormField;
class NumericInput;

// The yearly fee and the tax on gains: the fee, the tax mode and, while a mode other than
// none is chosen, the tax rate. Drawn from the parameters; it keeps no state of its own.
class CostsPanel : public FormPanel {
    Q_OBJECT

public:
    explicit CostsPanel(const LocaleStore& locale, QWidget* parent = nullptr);

    void setParams(const SimulationParams& params);

Q_SIGNALS:
    // Fee and rate as fractions (0 when emptied).
    void feeChanged(double fee);
    void taxModeChanged(vantorel::TaxMode mode);
    void taxRateChanged(double rate);

protected:
    void setColumns(bool wide) override;

private:
    void retranslate();
    void showTaxMode();

    NumericInput* m_fee;
    QComboBox* m_taxMode;
    NumericInput* m_taxRate;
    FormField* m_feeField;
    FormField* m_taxModeField;
    FormField* m_taxRateField;
    TaxMode m_shownMode = TaxMode::None;
};

} // namespace vantorel
