/*
 * The horizon section holds one whole-number field for the number of years and reports each commit
 * as updateNumber with ParamField::Years.
 */
#include "ui/form/ParameterSectionHorizon.h"

#include "localisation/LocaleStore.h"
#include "ui/form/FormField.h"
#include "ui/form/FormInputs.h"
#include "ui/style/Metrics.h"

namespace vantorel {

ParameterSectionHorizon::ParameterSectionHorizon(const LocaleStore& locale, bool wide,
                                                 QWidget* parent)
    : ParameterSection(QStringLiteral("horizon"), locale, "simulation.investmentHorizon", wide,
                       parent)
{
    m_yearsField = addNumericField(QStringLiteral("years"), NumericInput::Mode::WholeNumber,
                                   {1, 100, 1, false}, rem(7), m_years);
    connect(m_years, &NumericInput::committed, this,
            [this](std::optional<double> value) { Q_EMIT updateNumber(value, ParamField::Years); });
    // Called once the field exists, because retranslate sets its label.
    retranslate();
}

void ParameterSectionHorizon::setParams(const SimulationParams& params)
{
    // Only the years are shown; the other parameters belong to other sections.
    showValue(m_years, shownNumber(params.years));
}

void ParameterSectionHorizon::retranslate()
{
    ParameterSection::retranslate();
    m_yearsField->setLabelText(locale().translate("simulation.numberOfYears"));
}

} // namespace vantorel
