#include "ui/shell/CurrencySelect.h"

#include "state/CalculatorStore.h"
#include "ui/services/Accessibility.h"
#include "ui/style/Metrics.h"

#include <QAbstractItemView>
#include <QWheelEvent>

namespace vantorel {

CurrencySelect::CurrencySelect(CalculatorStore& calculator, QWidget* parent)
    : QComboBox(parent)
    , m_calculator(calculator)
{
    setObjectName(QStringLiteral("currencySelect"));
    installAccessibility();
    // Focus by Tab or click, never by a passing wheel.
    setFocusPolicy(Qt::StrongFocus);
    setFixedWidth(rem(5.8));
    for (const CurrencyCode& code : currencyCodes())
        addItem(code, code);
    connect(this, &QComboBox::activated, this,
            [this](int index) { m_calculator.setCurrency(itemData(index).toString()); });
    connect(&calculator, &CalculatorStore::currencyChanged, this, &CurrencySelect::showCurrency);
    showCurrency();
    // Polished now: Qt would build the closed list only to hand it the style sheet's font.
    // Built when first opened, the list takes the field's font then.
    m_polishing = true;
    ensurePolished();
    m_polishing = false;
}

void CurrencySelect::changeEvent(QEvent* event)
{
    if (m_polishing && event->type() == QEvent::FontChange) {
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}

void CurrencySelect::showCurrency()
{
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
