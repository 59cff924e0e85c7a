#include "ui/form/RangeSettingsPanel.h"

#include "localisation/LocaleStore.h"
#include "ui/controls/WrappingLabel.h"
#include "ui/form/FormField.h"
#include "ui/form/FormInputs.h"
#include "ui/layout/FlowLayout.h"
#include "ui/style/Metrics.h"
#include "ui/style/Restyle.h"
#include "ui/style/Theme.h"

#include <QFrame>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vantorel {

using Mode = NumericInput::Mode;

RangeSettingsPanel::RangeSettingsPanel(const LocaleStore& locale, QWidget* parent)
    : QWidget(parent)
    , m_locale(locale)
    , m_title(new WrappingLabel(this))
    , m_description(new WrappingLabel(this))
{
    setObjectName(QStringLiteral("rangeSettingsPanel"));
    m_title->setObjectName(QStringLiteral("rangeSettingsTitleLabel"));
    m_title->setProperty("heading", 3);
    m_description->setObjectName(QStringLiteral("rangeSettingsDescriptionLabel"));
    m_description->setProperty("note", QStringLiteral("hint"));

    auto* fields = new QWidget(this);
    fields->setObjectName(QStringLiteral("rangeSettingsFields"));
    m_fieldsLayout = new FlowLayout(fields);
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
    m_fieldsLayout->addWidget(m_volatilityField);
    m_fieldsLayout->addWidget(m_seedField);
    m_fieldsLayout->addWidget(drawBox);
    m_fieldsLayout->setContentsMargins(0, rem(1), 0, 0);

    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("rangeSettingsDivider"));
    line->setProperty("divider", true);
    line->setFixedHeight(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(line);
    layout->addSpacing(rem(1.5));
    layout->addWidget(m_title);
    layout->addWidget(m_description);
    layout->addWidget(fields);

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

void RangeSettingsPanel::setWide(bool wide)
{
    m_volatilityField->setColumnWidth(wide ? rem(9) : rem(8));
    // Wide enough for the longest seed a new draw gives (16 digits), and with the gaps no
    // wider than lets "New draw" stay on the fields' line in every language at 640 px.
    m_seedField->setColumnWidth(rem(12));
    m_fieldsLayout->setSpacings(wide ? rem(1.5) : rem(1), rem(1));
    restyle(m_description, "wide", wide);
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
    m_title->setText(m_locale.translate("range.blockTitle"));
    m_description->setText(m_locale.translate("range.blockDescription"));
    m_volatilityField->setLabelText(m_locale.translate("range.volatility"));
    m_seedField->setLabelText(m_locale.translate("range.seed"));
    m_newDraw->setText(m_locale.translate("range.newDraw"));
    m_newDraw->setAccessibleName(m_newDraw->text());
    alignNewDraw();
}

} // namespace vantorel
