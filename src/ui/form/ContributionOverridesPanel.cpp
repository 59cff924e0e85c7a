/*
 * Shows per-year replacements of the contribution as rows drawn by OverridesPanel, fed from
 * SimulationParams. setParams keeps a copy of the overrides and the year count and redraws only
 * when either differs; showEntryAt then reads its row from that copy by position. Value inputs are
 * money inputs in the current currency, an emptied input is stored as 0, and the title carries the
 * frequency suffix.
 */
#include "ui/form/ContributionOverridesPanel.h"

#include "localisation/LocaleStore.h"
#include "ui/form/FormInputs.h"
#include "ui/form/OverrideRow.h"

namespace vantorel {

ContributionOverridesPanel::ContributionOverridesPanel(const LocaleStore& locale, QWidget* parent)
    : OverridesPanel(QStringLiteral("contributionOverride"), locale,
                     {"advanced.contributionOverridesDescription",
                      "advanced.noContributionOverrides", "advanced.contributionOverrideLabel"},
                     true, parent)
{
    // Sets the texts, including the title without a suffix yet.
    retranslate();
}

void ContributionOverridesPanel::setParams(const SimulationParams& params)
{
    // A commit elsewhere in the form leaves the rows exactly as they are.
    if (m_drawn && params.contributionOverrides == m_shown && params.years == m_shownYears)
        return;
    // m_drawn forces the first call to draw, even when the params match the initial empty
    // overrides and 0 years.
    m_drawn = true;
    m_shown = params.contributionOverrides;
    m_shownYears = params.years;
    showEntries(params.years, static_cast<int>(m_shown.size()));
}

void ContributionOverridesPanel::showEntryAt(int position)
{
    // position indexes m_shown, so it must lie in [0, m_shown.size()).
    const ContributionOverride& entry = m_shown[position];
    showEntry(position, entry.year, shownNumber(entry.contribution));
}

void ContributionOverridesPanel::setCurrency(const QString& currency)
{
    // An unchanged currency skips the search through the children.
    if (currency == m_currency)
        return;
    m_currency = currency;
    // Updates the inputs that already exist; inputs made later take m_currency in
    // createValueInput.
    for (NumericInput* input :
         findChildren<NumericInput*>(QStringLiteral("contributionOverrideInput")))
        input->setCurrency(currency);
}

void ContributionOverridesPanel::setContributionOverrideFrequency(const QString& suffix)
{
    m_suffix = suffix;
    retranslate();
}

NumericInput* ContributionOverridesPanel::createValueInput()
{
    NumericInput* input =
        makeNumericInput(QStringLiteral("contributionOverride"), NumericInput::Mode::Money,
                         {0, std::nullopt, 100, false}, nullptr);
    input->setCurrency(m_currency);
    return input;
}

double ContributionOverridesPanel::storedValue(std::optional<double> value) const
{
    // An emptied input stores a zero contribution for that year.
    return value.value_or(0);
}

void ContributionOverridesPanel::retranslate()
{
    // The base texts come first, then the title is replaced with one carrying the suffix, e.g. "
    // (Monthly)" as frequency.
    OverridesPanel::retranslate();
    setTitle(locale().translate("advanced.contributionOverridesTitle",
                                {{"frequency", m_suffix.toStdString()}}));
}

} // namespace vantorel
