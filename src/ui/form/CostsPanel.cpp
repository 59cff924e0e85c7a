#include "ui/form/CostsPanel.h"

#include "engine/Costs.h"
#include "localisation/LocaleStore.h"
#include "ui/controls/WrappingLabel.h"
#include "ui/form/FormField.h"
#include "ui/form/FormInputs.h"
#include "ui/layout/FlowLayout.h"
#include "ui/style/Metrics.h"
#include "ui/style/Restyle.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace vantorel {

namespace {

using Mode = NumericInput::Mode;

// The drop-down's entries, in this order.
constexpr TaxMode TaxModes[] = {TaxMode::None, TaxMode::OnWithdrawal, TaxMode::Yearly};

} // namespace

CostsPanel::CostsPanel(const LocaleStore& locale, QWidget* parent)
    : QWidget(parent)
    , m_locale(locale)
    , m_title(new WrappingLabel(this))
    , m_description(new WrappingLabel(this))
{
    setObjectName(QStringLiteral("costsPanel"));
    m_title->setObjectName(QStringLiteral("costsTitleLabel"));
    m_title->setProperty("heading", 3);
    m_description->setObjectName(QStringLiteral("costsDescriptionLabel"));
    m_description->setProperty("note", QStringLiteral("hint"));

    auto* fields = new QWidget(this);
    fields->setObjectName(QStringLiteral("costsFields"));
    m_fieldsLayout = new FlowLayout(fields);
    m_fee = makeNumericInput(QStringLiteral("annualFee"), Mode::Percent,
                             {0, MaxAnnualFee * 100, 0.01, true}, fields);
    m_taxMode = makeCombo(QStringLiteral("taxMode"), fields);
    for (int i = 0; i < static_cast<int>(std::size(TaxModes)); ++i)
        m_taxMode->addItem(QString());
    m_taxRate =
        makeNumericInput(QStringLiteral("taxRate"), Mode::Percent, {0, 100, 0.5, true}, fields);
    m_feeField = new FormField(QStringLiteral("annualFee"), m_fee, fields);
    m_taxModeField = new FormField(QStringLiteral("taxMode"), m_taxMode, fields);
    m_taxRateField = new FormField(QStringLiteral("taxRate"), m_taxRate, fields);
    for (FormField* field : {m_feeField, m_taxModeField, m_taxRateField})
        m_fieldsLayout->addWidget(field);
    m_taxRateField->hide();

    // As the withdrawal phase: a line across the card, 1.5rem, the heading, then the fields.
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("costsDivider"));
    line->setProperty("divider", true);
    line->setFixedHeight(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(line);
    layout->addSpacing(rem(1.5));
    layout->addWidget(m_title);
    layout->addWidget(m_description);
    m_fieldsLayout->setContentsMargins(0, rem(1), 0, 0);
    layout->addWidget(fields);

    connect(m_fee, &NumericInput::committed, this,
            [this](std::optional<double> value) { Q_EMIT feeChanged(value.value_or(0) / 100); });
    connect(m_taxRate, &NumericInput::committed, this, [this](std::optional<double> value) {
        Q_EMIT taxRateChanged(value.value_or(0) / 100);
    });
    connect(m_taxMode, &QComboBox::activated, this, [this](int index) {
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
    if (params.taxMode != m_shownMode) {
        m_shownMode = params.taxMode;
        showTaxMode();
    }
}

void CostsPanel::setWide(bool wide)
{
    // From 640 px the three fields fit one line of the card.
    m_feeField->setColumnWidth(rem(8));
    m_taxModeField->setColumnWidth(wide ? rem(11) : rem(10));
    m_taxRateField->setColumnWidth(rem(8));
    m_fieldsLayout->setSpacings(wide ? rem(2.5) : rem(1), rem(1));
    restyle(m_description, "wide", wide);
}

void CostsPanel::retranslate()
{
    m_title->setText(m_locale.translate("costs.sectionTitle"));
    m_description->setText(m_locale.translate("costs.sectionDescription"));
    m_feeField->setLabelText(m_locale.translate("costs.annualFee"));
    m_taxModeField->setLabelText(m_locale.translate("costs.taxMode"));
    m_taxRateField->setLabelText(m_locale.translate("costs.taxRate"));
    const char* const keys[] = {"costs.taxModeNone", "costs.taxModeOnWithdrawal",
                                "costs.taxModeYearly"};
    // Relabelled in place, so that the choice stays.
    for (int i = 0; i < static_cast<int>(std::size(keys)); ++i)
        m_taxMode->setItemText(i, m_locale.translate(keys[i]));
}

void CostsPanel::showTaxMode()
{
    // A damaged stored mode shows no choice; the error list names it.
    int current = -1;
    for (int i = 0; i < static_cast<int>(std::size(TaxModes)); ++i) {
        if (TaxModes[i] == m_shownMode)
            current = i;
    }
    m_taxMode->setCurrentIndex(current);
    m_taxRateField->setVisible(m_shownMode != TaxMode::None);
}

} // namespace vantorel
