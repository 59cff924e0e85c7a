/*
 * Builds the costs section: the fee, the tax-mode drop-down and the tax rate, each wrapped in a
 * FormField in the panel's fields layout. Inputs show percentages while the signals carry
 * fractions: committing 1.5 emits 0.015, an emptied input emits 0. The drop-down's entries follow
 * TaxModes by index, so picking index 2 emits TaxMode::Yearly and retranslate relabels the same
 * indices. setParams redraws both values each time, but the selection and the rate field's
 * visibility only when the mode changes.
 */
#include "ui/form/CostsPanel.h"

#include "engine/Costs.h"
#include "localisation/LocaleStore.h"
#include "report/FormFacts.h"
#include "ui/form/FormField.h"
#include "ui/form/FormInputs.h"
#include "ui/layout/FlowLayout.h"
#include "ui/style/Metrics.h"

#include <QComboBox>

namespace vantorel {

namespace {

using Mode = NumericInput::Mode;

// The drop-down's entries, in this order.
constexpr TaxMode TaxModes[] = {TaxMode::None, TaxMode::OnWithdrawal, TaxMode::Yearly};

} // namespace

CostsPanel::CostsPanel(const LocaleStore& locale, QWidget* parent)
    : FormPanel(locale, QStringLiteral("costs"), "costs.sectionTitle", "costs.sectionDescription",
                rem(2.5), parent)
{
    QWidget* fields = this->fields();
    // The upper bound is MaxAnnualFee times 100 because the input shows a percentage.
    m_fee = makeNumericInput(QStringLiteral("annualFee"), Mode::Percent,
                             {0, MaxAnnualFee * 100, 0.01, true}, fields);
    m_taxMode = makeCombo(QStringLiteral("taxMode"), fields);
    // One empty entry per mode; retranslate gives them their texts.
    for (int i = 0; i < static_cast<int>(std::size(TaxModes)); ++i)
        m_taxMode->addItem(QString());
    m_taxRate =
        makeNumericInput(QStringLiteral("taxRate"), Mode::Percent, {0, 100, 0.5, true}, fields);
    m_feeField = new FormField(QStringLiteral("annualFee"), m_fee, fields);
    m_taxModeField = new FormField(QStringLiteral("taxMode"), m_taxMode, fields);
    m_taxRateField = new FormField(QStringLiteral("taxRate"), m_taxRate, fields);
    for (FormField* field : {m_feeField, m_taxModeField, m_taxRateField})
        fieldsLayout()->addWidget(field);
    // Hidden to match m_shownMode starting as None.
    m_taxRateField->hide();

    connect(m_fee, &NumericInput::committed, this,
            [this](std::optional<double> value) { Q_EMIT feeChanged(value.value_or(0) / 100); });
    connect(m_taxRate, &NumericInput::committed, this, [this](std::optional<double> value) {
        Q_EMIT taxRateChanged(value.value_or(0) / 100);
    });
    connect(m_taxMode, &QComboBox::activated, this, [this](int index) {
        // Indices outside TaxModes, such as -1, emit nothing.
        if (index >= 0 && index < static_cast<int>(std::size(TaxModes)))
            Q_EMIT taxModeChanged(TaxModes[index]);
    });
    connect(&locale, &LocaleStore::localeChanged, this, &CostsPanel::retranslate);
    retranslate();
    setWide(false);
    showTaxMode();
}

void CostsPanel::setParams(const SimulationParams& params)
{
    showValue(m_fee, shownPercent(params.annualFee));
    showValue(m_taxRate, shownPercent(params.taxRate));
    // The constructor already drew None, so parameters that keep None change nothing here.
    if (params.taxMode != m_shownMode) {
        m_shownMode = params.taxMode;
        showTaxMode();
    }
}

void CostsPanel::setColumns(bool wide)
{
    // From 640 px the three fields fit one line of the card.
    m_feeField->setColumnWidth(rem(8));
    // The tax-mode column is 11rem wide, 10rem narrow; the other two stay at 8rem.
    m_taxModeField->setColumnWidth(wide ? rem(11) : rem(10));
    m_taxRateField->setColumnWidth(rem(8));
}

void CostsPanel::retranslate()
{
    m_feeField->setLabelText(locale().translate("costs.annualFee"));
    m_taxModeField->setLabelText(locale().translate("costs.taxMode"));
    m_taxRateField->setLabelText(locale().translate("costs.taxRate"));
    // Relabelled in place, so that the choice stays.
    for (int i = 0; i < static_cast<int>(std::size(TaxModes)); ++i)
        m_taxMode->setItemText(i, locale().translate(taxModeKey(TaxModes[i])));
}

void CostsPanel::showTaxMode()
{
    // A damaged stored mode shows no choice; the error list names it.
    int current = -1;
    // current stays -1 for a mode not in TaxModes, and setCurrentIndex(-1) clears the combo's
    // selection.
    for (int i = 0; i < static_cast<int>(std::size(TaxModes)); ++i) {
        if (TaxModes[i] == m_shownMode)
            current = i;
    }
    m_taxMode->setCurrentIndex(current);
    // The rate matters only when tax is charged, so it is hidden for None.
    m_taxRateField->setVisible(m_shownMode != TaxMode::None);
}

} // namespace vantorel
