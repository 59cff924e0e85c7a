#pragma once

#include "ui/controls/LazyListComboBox.h"

namespace vantorel {

class CalculatorStore;

// The header's currency drop-down: shows the calculator's currency and sets the one the
// user picks. A currency that is none of the offered codes shows no selection.
class CurrencySelect : public LazyListComboBox {
    Q_OBJECT

public:
    explicit CurrencySelect(CalculatorStore& calculator, QWidget* parent = nullptr);

protected:
    // A wheel over the closed field scrolls the page, as over any other part of it; the
    // choice changes only by a click or the keyboard.
    void wheelEvent(QWheelEvent* event) override;

private:
    void showCurrency();

    CalculatorStore& m_calculator;
};

} // namespace vantorel
