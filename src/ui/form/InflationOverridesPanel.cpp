/*
 * Panel of per-year inflation overrides. It mirrors params.inflationOverrides as rows of a year
 * and a rate in percent, turning stored fractions into percent for display and entered percent
 * back into fractions. setParams keeps a copy of the list it drew and skips redrawing when nothing
 * changed. showEntryAt reads each row from that copy.
 */
#include "ui/form/InflationOverridesPanel.h"

#include "localisation/LocaleStore.h"
#include "ui/form/FormInputs.h"

namespace vantorel {

InflationOverridesPanel::InflationOverridesPanel(const LocaleStore& locale, QWidget* parent)
    : OverridesPanel(QStringLiteral("inflationOverride"), locale,
                     {"advanced.inflationOverridesDescription", "advanced.noInflationOverrides",
                      "advanced.inflationRateLabel"},
                     false, parent)
{
    // Called in the constructor so the title is set before the first language change.
    retranslate();
}

void InflationOverridesPanel::setParams(const SimulationParams& params)
{
    // A commit elsewhere in the form leaves the rows exactly as they are.
    if (m_drawn && params.inflationOverrides == m_shown && params.years == m_shownYears)
        return;
    m_drawn = true;
    m_shown = params.inflationOverrides;
    m_shownYears = params.years;
    showEntries(params.years, static_cast<int>(m_shown.size()));
}

void InflationOverridesPanel::showEntryAt(int position)
{
    // position must be below m_shown.size(); it is not checked here.
    const InflationOverride& entry = m_shown[position];
    // An entry without a rate shows 0.
    showEntry(position, entry.year, shownPercent(entry.inflationRate.value_or(0)));
}

NumericInput* InflationOverridesPanel::createValueInput()
{
    // Limits are 0 to 100 percent, stepping by 0.5, with spin buttons. The input is created
    // without a parent.
    return makeNumericInput(QStringLiteral("inflationOverrideRate"), NumericInput::Mode::Percent,
                            {0, 100, 0.5, true}, nullptr);
}

double InflationOverridesPanel::storedValue(std::optional<double> value) const
{
    // Turns a percentage into the stored fraction: 2.5 becomes 0.025, and an empty field becomes
    // 0.
    return value.value_or(0) / 100;
}

void InflationOverridesPanel::retranslate()
{
    // The base texts come first, then this panel's own title.
    OverridesPanel::retranslate();
    setTitle(locale().translate("advanced.inflationOverridesTitle"));
}

} // namespace vantorel
