/*
 * Declares the inflation overrides panel. It keeps the last drawn overrides and plan length so
 * that setParams can skip an unchanged redraw.
 */
#pragma once

#include "engine/SimulationParams.h"
#include "ui/form/OverridesPanel.h"

namespace vantorel {

// Per-year replacements of the global inflation rate, edited in percent.
class InflationOverridesPanel : public OverridesPanel {
    Q_OBJECT

public:
    explicit InflationOverridesPanel(const LocaleStore& locale, QWidget* parent = nullptr);

    void setParams(const SimulationParams& params);

protected:
    void showEntryAt(int position) override;
    NumericInput* createValueInput() override;
    double storedValue(std::optional<double> value) const override;
    void retranslate() override;

private:
    std::vector<InflationOverride> m_shown;
    double m_shownYears = 0;
    // False until setParams first draws; it forces that first draw.
    bool m_drawn = false;
};

} // namespace vantorel
