#include "ui/form/RangeSettingsPanel.h"

#include "localisation/LocaleStore.h"
#include "ui/form/FormField.h"
#include "ui/form/FormInputs.h"
#include "ui/layout/FlowLayout.h"
#include "ui/style/Metrics.h"
#include "ui/style/Theme.h"

#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vantorel {

using Mode = NumericInput::Mode;

RangeSettingsPanel::RangeSettingsPanel(const LocaleStore& locale, QWidget* parent)
    : FormPanel(locale, QStringLiteral("rangeSettings"), "range.blockTitle",
                "range.blockDescription", rem(1.5), parent)
{
    QWidget* fields = this->fields();
    m_volatility =
        makeNumericInput(QStringLiteral("volatility"), Mode::Percent, {0, 100, 1, true}, fields);
    m_seed = makeNumericInput(QStringLiteral("rangeSeed"), Mode::WholeNumber,
                              {0, MaxRangeSeed, 1, false}, fields);
    m_volatilityField = new FormField(QStringLiteral("volatility"), m_volatility, fields);
    m_seedField = new FormField(QStringLiteral("rangeSeed"), m_seed, fields);
    m_newDraw = new QPushButton(fields);
    m_newDraw->setObjectName(QStringLiteral("newDrawButton"));
    styleButton(m_newDraw, ButtonVariant::Secondary, ButtonSize::Small);
    // The button stands level with the inputs, under the labels' line.
    m_drawBox = new QWidget(fields);
    auto* drawBox = m_drawBox;
    drawBox->setObjectName(QStringLiteral("newDrawBox"));
    auto* drawLayout = new QVBoxLayout(drawBox);
    drawLayout->setContentsMargins(0, 0, 0, 0);
    drawLayout->addStretch(1);
    drawLayout->addWidget(m_newDraw, 0, Qt::AlignLeft);
    fieldsLayout()->addWidget(m_volatilityField);
    fieldsLayout()->addWidget(m_seedField);
    fieldsLayout()->addWidget(drawBox);

    connect(m_volatility, &NumericInput::committed, this, [this](std::optional<double> percent) {
        Q_EMIT volatilityChanged(percent.value_or(0) / 100);
    });
    connect(m_seed, &NumericInput::committed, this,
            [this](std::optional<double> seed) { Q_EMIT seedChanged(seed.value_or(0)); });
    connect(m_newDraw, &QPushButton::clicked, this, [this] { Q_EMIT seedChanged(m_seedSource()); });
    connect(&locale, &LocaleStore::localeChanged, this, &RangeSettingsPanel::retranslate);
    retranslate();
    setWide(false);
}

double RangeSettingsPanel::randomSeed()
{
    // 53 bits, so that the seed is a whole number a plan document keeps exactly.
    return static_cast<double>(QRandomGenerator::system()->generate64() >> 11);
}

void RangeSettingsPanel::setParams(const SimulationParams& params)
{
    showValue(m_volatility, shownPercent(params.volatility));
    showValue(m_seed, shownNumber(params.seed));
}

void RangeSettingsPanel::setColumns(bool wide)
{
    m_volatilityField->setColumnWidth(wide ? rem(9) : rem(8));
    // Wide enough for the longest seed a new draw gives (16 digits), and with the gaps no
    // wider than lets "New draw" stay on the fields' line in every language at 640 px.
    m_seedField->setColumnWidth(rem(12));
    alignNewDraw();
}

void RangeSettingsPanel::alignNewDraw()
{
    // As tall as the fields beside it, so that the button stands at the inputs' level.
    m_drawBox->setMinimumHeight(m_volatilityField->sizeHint().height());
    const int below = (m_volatility->sizeHint().height() - m_newDraw->sizeHint().height()) / 2;
    m_drawBox->layout()->setContentsMargins(0, 0, 0, std::max(0, below));
}

void RangeSettingsPanel::retranslate()
{
    m_volatilityField->setLabelText(locale().translate("range.volatility"));
    m_seedField->setLabelText(locale().translate("range.seed"));
    m_newDraw->setText(locale().translate("range.newDraw"));
    m_newDraw->setAccessibleName(m_newDraw->text());
    alignNewDraw();
}

} // namespace vantorel
