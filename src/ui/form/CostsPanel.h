#pragma once

#include "engine/SimulationParams.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;

namespace vantorel {

class FlowLayout;
class FormField;
class LocaleStore;
class NumericInput;

// The yearly fee and the tax on gains: the fee, the tax mode and, while a mode other than
// none is chosen, the tax rate. Drawn from the parameters; it keeps no state of its own.
class CostsPanel : public QWidget {
    Q_OBJECT

public:
    explicit CostsPanel(const LocaleStore& locale, QWidget* parent = nullptr);

    void setParams(const SimulationParams& params);
    // From 640 px the columns and the gaps are wider and the notes larger.
    void setWide(bool wide);

Q_SIGNALS:
    // Fee and rate as fractions (0 when emptied).
    void feeChanged(double fee);
    void taxModeChanged(vantorel::TaxMode mode);
    void taxRateChanged(double rate);

private:
    void retranslate();
    void showTaxMode();

    const LocaleStore& m_locale;
    QLabel* m_title;
    QLabel* m_description;
    FlowLayout* m_fieldsLayout;
    NumericInput* m_fee;
    QComboBox* m_taxMode;
    NumericInput* m_taxRate;
    FormField* m_feeField;
    FormField* m_taxModeField;
    FormField* m_taxRateField;
    TaxMode m_shownMode = TaxMode::None;
};

} // namespace vantorel
