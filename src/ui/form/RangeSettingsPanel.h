#pragma once

#include "engine/SimulationParams.h"
#include "ui/form/FormPanel.h"

#include <functional>

class QPushButton;

namespace vantorel {

class FormField;
class NumericInput;

// The block "Range of outcomes" of the advanced settings: the volatility as a percentage,
// the seed of the random paths and a button that draws a fresh seed. It keeps no state: the
// fields are drawn from the parameters.
class RangeSettingsPanel : public FormPanel {
    Q_OBJECT

public:
    // Where a fresh seed comes from: a whole number from 0 to MaxRangeSeed.
    using SeedSource = std::function<double()>;

    explicit RangeSettingsPanel(const LocaleStore& locale, QWidget* parent = nullptr);

    void setParams(const SimulationParams& params);
    // Replaces the system's random source, for tests.
    void setSeedSource(SeedSource source) { m_seedSource = std::move(source); }

    // A fresh seed from the system's random source.
    static double randomSeed();

Q_SIGNALS:
    // The volatility as a fraction (0 when emptied).
    void volatilityChanged(double volatility);
    // A seed typed (0 when emptied) or freshly drawn.
    void seedChanged(double seed);

protected:
    void setColumns(bool wide) override;

private:
    void retranslate();
    void alignNewDraw();

    NumericInput* m_volatility;
    NumericInput* m_seed;
    QPushButton* m_newDraw;
    QWidget* m_drawBox;
    FormField* m_volatilityField;
    FormField* m_seedField;
    SeedSource m_seedSource = &RangeSettingsPanel::randomSeed;
};

} // namespace vantorel
