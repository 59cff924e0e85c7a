#include "ui/form/FormInputs.h"

#include "localisation/Formatting.h"

#include <QComboBox>

#include <cmath>

namespace vantorel {

NumericInput* makeNumericInput(const QString& purpose, NumericInput::Mode mode,
                               const InputSettings& settings, QWidget* parent)
{
    auto* input = new NumericInput(mode, parent);
    input->setObjectName(purpose + QStringLiteral("Input"));
    input->setMinimum(settings.minimum);
    input->setMaximum(settings.maximum);
    input->setStep(settings.step);
    input->setSpinButtonsVisible(settings.spinButtons);
    return input;
}

QComboBox* makeCombo(const QString& purpose, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(purpose + QStringLiteral("Combo"));
    return combo;
}

std::optional<double> shownNumber(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> shownNumber(std::optional<double> value)
{
    return value ? shownNumber(*value) : std::nullopt;
}

std::optional<double> shownPercent(double fraction)
{
    const double percent = fraction * 100;
    if (!std::isfinite(percent))
        return std::nullopt;
    return roundHalfAwayFromZero(percent, 3);
}

void showValue(NumericInput* input, std::optional<double> value)
{
    if (input->value() != value)
        input->setValue(value);
}

} // namespace vantorel
