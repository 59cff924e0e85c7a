#include "ui/form/ParameterSectionHorizon.h"

#include "localisation/LocaleStore.h"
#include "ui/form/FormField.h"
#include "ui/form/FormInputs.h"
#include "ui/style/Metrics.h"

namespace vantorel {

ParameterSectionHorizon::ParameterSectionHorizon(const LocaleStore& locale, QWidget* parent)
    : ParameterSection(QStringLiteral("horizon"), locale, "simulation.investmentHorizon", parent)
{
    m_years = makeNumericInput(QStringLiteral("years"), NumericInput::Mode::WholeNumber,
                               {1, 100, 1, false}, this);
    m_yearsField = addField(QStringLiteral("years"), m_years, rem(7));
    connect(m_years, &NumericInput::committed, this,
            [this](std::optional<double> value) { Q_EMIT updateNumber(value, ParamField::Years); });
    retranslate();
}

void ParameterSectionHorizon::setParams(const SimulationParams& params)
{
    showValue(m_years, shownNumber(params.years));
}

void ParameterSectionHorizon::retranslate()
{
    ParameterSection::retranslate();
    m_yearsField->setLabelText(locale().translate("simulation.numberOfYears"));
}

} // namespace vantorel
