/*
 * Lists the currency codes, each with its code as item data, and keeps the field in step with the
 * calculator store both ways: a user's pick sets the store's currency, and currencyChanged
 * reselects the matching item.
 */
#include "ui/shell/CurrencySelect.h"

#include "state/CalculatorStore.h"
#include "ui/services/Accessibility.h"
#include "ui/style/Metrics.h"

#include <QAbstractItemView>
#include <QWheelEvent>

namespace vantorel {

CurrencySelect::CurrencySelect(CalculatorStore& calculator, QWidget* parent)
    : LazyListComboBox(parent)
    , m_calculator(calculator)
{
    setObjectName(QStringLiteral("currencySelect"));
    installAccessibility();
    // Focus by Tab or click, never by a passing wheel.
    setFocusPolicy(Qt::StrongFocus);
    setFixedWidth(rem(5.8));
    for (const CurrencyCode& code : currencyCodes())
        addItem(code, code);
    // activated fires only on a user's choice, so the setCurrentIndex in showCurrency never writes
    // back into the store.
    connect(this, &QComboBox::activated, this,
            [this](int index) { m_calculator.setCurrency(itemData(index).toString()); });
    connect(&calculator, &CalculatorStore::currencyChanged, this, &CurrencySelect::showCurrency);
    showCurrency();
    polishNow();
}

void CurrencySelect::showCurrency()
{
    // findData gives -1 for a code that is not listed, which leaves no item selected.
    setCurrentIndex(findData(m_calculator.currency()));
}

void CurrencySelect::wheelEvent(QWheelEvent* event)
{
    if (view()->isVisible()) {
        QComboBox::wheelEvent(event);
        return;
    }
    event->ignore();
}

} // namespace vantorel
