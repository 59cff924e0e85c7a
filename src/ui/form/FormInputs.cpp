/*
 * Builds the form's numeric inputs and drop-downs with their object names and settings, and turns
 * stored numbers into what a field shows. A drop-down gets a wheel filter that it owns. A stored
 * value passes through shownNumber or shownPercent, and showValue then hands the result to a
 * NumericInput only when it differs from what the input holds.
 */
#include "ui/form/FormInputs.h"

#include "localisation/Formatting.h"
#include "ui/controls/ComboBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>

#include <cmath>

namespace vantorel {

namespace {

// Passes the wheel of a drop-down that does not have the focus on to the page, so that
// scrolling the page past the drop-down never changes its choice.
class WheelPassOn final : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true stops the drop-down from seeing the wheel, so its choice stays put. Every
    // other event, and any wheel on a focused widget or one without a parent, returns false and
    // reaches the widget as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Wheel && widget && !widget->hasFocus() &&
            widget->parentWidget()) {
            QCoreApplication::sendEvent(widget->parentWidget(), event);
            return true;
        }
        return false;
    }
};

} // namespace

// The optional bounds are handed over as they stand, so an empty minimum or maximum reaches the
// input empty.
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
    auto* combo = new ComboBox(parent);
    combo->setObjectName(purpose + QStringLiteral("Combo"));
    // The wheel picks an option only once the drop-down has been given the focus.
    combo->setFocusPolicy(Qt::StrongFocus);
    // The filter is the drop-down's child, so it is deleted along with it.
    combo->installEventFilter(new WheelPassOn(combo));
    return combo;
}

void setOptionTexts(QComboBox* combo, const QList<FrequencyOption>& options)
{
    // Surplus entries are removed from the end, so the first entries keep their indices. For
    // example, 4 entries and 3 options: index 3 goes and 0 to 2 are relabelled. The current choice
    // survives unless it was one of the removed entries.
    while (combo->count() > options.size())
        combo->removeItem(combo->count() - 1);
    for (int i = 0; i < options.size(); ++i) {
        if (i < combo->count())
            combo->setItemText(i, options[i].label);
        else
            combo->addItem(options[i].label);
    }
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

// For example, 0.07 becomes 7.000000000000001 after multiplying and is rounded to 7. A NaN or
// infinite fraction gives nothing, and so does a finite one so large that multiplying by 100
// overflows.
std::optional<double> shownPercent(double fraction)
{
    const double percent = fraction * 100;
    if (!std::isfinite(percent))
        return std::nullopt;
    return roundHalfAwayFromZero(percent, 3);
}

void showValue(NumericInput* input, std::optional<double> value)
{
    // Two empty optionals compare equal, so an empty field handed an empty value is left alone as
    // well.
    if (input->value() != value)
        input->setValue(value);
}

} // namespace vantorel
