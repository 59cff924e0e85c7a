/*
 * The market section edits the profit margin and the inflation rate in percent, with a faint note
 * under the margin, and reports each commit as updatePercent with its ParamField key.
 */
#include "ui/form/ParameterSectionMarket.h"

#include "localisation/LocaleStore.h"
#include "ui/form/FormField.h"
#include "ui/form/FormInputs.h"
#include "ui/style/Metrics.h"

#include <QLabel>

namespace vantorel {

using Mode = NumericInput::Mode;

ParameterSectionMarket::ParameterSectionMarket(const LocaleStore& locale, bool wide,
                                               QWidget* parent)
    : ParameterSection(QStringLiteral("market"), locale, "simulation.marketAssumptions", wide,
                       parent)
{
    // The only input of the form that takes a minus sign.
    m_profitMarginField = addNumericField(QStringLiteral("profitMargin"), Mode::Percent,
                                          {-100, 100, 0.5, true}, rem(9), m_profitMargin);
    // The note's text is set in retranslate.
    m_note = addNote(m_profitMarginField, QStringLiteral("assumptionsNote"), "faint");
    m_inflationRateField = addNumericField(QStringLiteral("inflationRate"), Mode::Percent,
                                           {0, 100, 0.5, true}, rem(9.5), m_inflationRate);

    // One helper connects both inputs; key is captured by value, so each reports its own field.
    const auto percent = [this](NumericInput* input, ParamField key) {
        connect(input, &NumericInput::committed, this,
                [this, key](std::optional<double> value) { Q_EMIT updatePercent(value, key); });
    };
    percent(m_profitMargin, ParamField::ProfitMargin);
    percent(m_inflationRate, ParamField::InflationRate);
    // Last, once both fields and the note exist.
    retranslate();
}

void ParameterSectionMarket::setParams(const SimulationParams& params)
{
    showValue(m_profitMargin, shownPercent(params.profitMargin));
    showValue(m_inflationRate, shownPercent(params.inflationRate));
}

void ParameterSectionMarket::retranslate()
{
    ParameterSection::retranslate();
    m_profitMarginField->setLabelText(locale().translate("simulation.annualProfitMargin"));
    m_inflationRateField->setLabelText(locale().translate("simulation.estimatedInflationRate"));
    // The note is translated as well, so a change of language rewrites it along with the labels.
    m_note->setText(locale().translate("simulation.assumptionsNote"));
}

} // namespace vantorel
