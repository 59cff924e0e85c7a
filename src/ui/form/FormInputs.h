#pragma once

#include "report/FormFacts.h"
#include "ui/controls/NumericInput.h"

#include <QList>
#include <QString>

#include <optional>

class QComboBox;
class QWidget;

namespace vantorel {

// The numeric inputs of the form with their settings, and how stored values are shown in
// them. A damaged stored number (NaN, an infinity) shows as an empty field rather than as
// text the field could not read back.

struct InputSettings {
    std::optional<double> minimum;
    std::optional<double> maximum;
    double step = 1;
    bool spinButtons = false;
};

// Named "<purpose>Input".
NumericInput* makeNumericInput(const QString& purpose, NumericInput::Mode mode,
                               const InputSettings& settings, QWidget* parent);

// Named "<purpose>Combo". The wheel scrolls the page past it unless it has the focus.
QComboBox* makeCombo(const QString& purpose, QWidget* parent);

// Gives the drop-down these option texts, relabelling the entries it has rather than
// refilling it, so that a language change keeps its choice and costs no new entries.
void setOptionTexts(QComboBox* combo, const QList<FrequencyOption>& options);

// The stored number as the field shows it; nothing for a number that is not finite.
std::optional<double> shownNumber(double value);
std::optional<double> shownNumber(std::optional<double> value);
// A stored fraction as its percentage, rounded to the three decimals the field shows, so
// that 0.07 shows as 7 and not 7.000000000000001.
std::optional<double> shownPercent(double fraction);

// Hands the field its value unless it already holds it, so that an unchanged field costs
// nothing on a commit elsewhere.
void showValue(NumericInput* input, std::optional<double> value);

} // namespace vantorel
