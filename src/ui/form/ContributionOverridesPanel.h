#pragma once

#include "engine/SimulationParams.h"
#include "ui/form/OverridesPanel.h"

namespace vantorel {

// Per-year replacements of the recurring contribution, in the current currency.
class ContributionOverridesPanel : public OverridesPanel {
    Q_OBJECT

public:
    explicit ContributionOverridesPanel(const LocaleStore& locale, QWidget* parent = nullptr);

    void setParams(const SimulationParams& params);
    void setCurrency(const QString& currency);
    // " (Yearly)" or " (Monthly)", put directly after the title's words.
    void setContributionOverrideFrequency(const QString& suffix);

protected:
    void showEntryAt(int position) override;
    NumericInput* createValueInput() override;
    double storedValue(std::optional<double> value) const override;
    void retranslate() override;

private:
    std::vector<ContributionOverride> m_shown;
    double m_shownYears = 0;
    bool m_drawn = false;
    QString m_currency = QStringLiteral("EUR");
    QString m_suffix;
};

} // namespace vantorel
