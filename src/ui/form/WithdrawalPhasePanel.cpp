/*
 * Shows the withdrawal phase as a toggle switch with a title and description, above four fields
 * that show only while the parameters hold a withdrawal. setParams redraws the switch, the fields,
 * their limits and the chosen frequency from the parameters each time. User edits leave only as
 * enabledChanged and updateField signals, and change nothing here. The frequency combo maps its
 * indices through m_options, which setWithdrawalFrequencyOptions supplies, and showFrequency
 * reselects m_shownFrequency whenever the option list or the frequency changes. Texts follow the
 * locale through retranslate, and setWide resizes the columns and the gaps.
 */
#include "ui/form/WithdrawalPhasePanel.h"

#include "localisation/LocaleStore.h"
#include "ui/controls/ToggleSwitch.h"
#include "ui/controls/WrappingLabel.h"
#include "ui/form/FormField.h"
#include "ui/form/FormInputs.h"
#include "ui/layout/FlowLayout.h"
#include "ui/style/Metrics.h"
#include "ui/style/Restyle.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vantorel {

using Mode = NumericInput::Mode;

WithdrawalPhasePanel::WithdrawalPhasePanel(const LocaleStore& locale, QWidget* parent)
    : QWidget(parent)
    , m_locale(locale)
    , m_switch(new ToggleSwitch(this))
    , m_title(new WrappingLabel(this))
    , m_description(new WrappingLabel(this))
    , m_fields(new QWidget(this))
    , m_fieldsLayout(new FlowLayout(m_fields))
{
    setObjectName(QStringLiteral("withdrawalPhasePanel"));
    m_switch->setObjectName(QStringLiteral("withdrawalPhaseSwitch"));
    m_title->setObjectName(QStringLiteral("withdrawalPhaseTitleLabel"));
    m_title->setProperty("heading", 3);
    m_description->setObjectName(QStringLiteral("withdrawalPhaseDescriptionLabel"));
    m_description->setProperty("note", QStringLiteral("hint"));
    m_fields->setObjectName(QStringLiteral("withdrawalFields"));

    // The year limits given here are overwritten by setParams: the start year's maximum and the
    // stop year's minimum and maximum come from the parameters.
    m_startYear = makeNumericInput(QStringLiteral("withdrawalStartYear"), Mode::WholeNumber,
                                   {1, std::nullopt, 1, false}, m_fields);
    m_stopYear = makeNumericInput(QStringLiteral("withdrawalStopYear"), Mode::WholeNumber,
                                  {1, std::nullopt, 1, false}, m_fields);
    m_frequency = makeCombo(QStringLiteral("withdrawalFrequency"), m_fields);
    m_amount = makeNumericInput(QStringLiteral("withdrawalAmount"), Mode::Money,
                                {0, std::nullopt, 100, false}, m_fields);
    m_startYearField = new FormField(QStringLiteral("withdrawalStartYear"), m_startYear, m_fields);
    m_stopYearField = new FormField(QStringLiteral("withdrawalStopYear"), m_stopYear, m_fields);
    // The stop year's hint note is kept so that retranslate and setWide can reach it later.
    m_stopYearHelp = m_stopYearField->addNote(QStringLiteral("withdrawalStopYearHelp"), "hint");
    m_frequencyField = new FormField(QStringLiteral("withdrawalFrequency"), m_frequency, m_fields);
    m_amountField = new FormField(QStringLiteral("withdrawalAmount"), m_amount, m_fields);
    // Only the stop year's column width is fixed here; setWide sets the other three for the
    // current width class.
    m_stopYearField->setColumnWidth(rem(11));
    for (FormField* field : {m_startYearField, m_stopYearField, m_frequencyField, m_amountField})
        m_fieldsLayout->addWidget(field);
    // Hidden until setParams finds a withdrawal in the parameters.
    m_fields->hide();

    // A 1-px line across the card, 1.5rem of space, then the parts 1rem apart.
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("withdrawalPhaseDivider"));
    line->setProperty("divider", true);
    line->setFixedHeight(1);
    auto* heading = new QVBoxLayout;
    heading->setSpacing(0);
    heading->addWidget(m_title);
    heading->addWidget(m_description);
    auto* header = new QHBoxLayout;
    header->setSpacing(rem(0.75));
    header->addWidget(m_switch, 0, Qt::AlignTop);
    header->addLayout(heading, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(line);
    layout->addSpacing(rem(1.5));
    layout->addLayout(header);
    // Part of the fields' box, so that it goes with them.
    m_fieldsLayout->setContentsMargins(0, rem(1), 0, 0);
    layout->addWidget(m_fields);

    // The switch's toggle goes straight out as enabledChanged; the fields show or hide only when
    // setParams brings the parameters back.
    connect(m_switch, &ToggleSwitch::toggledByUser, this, &WithdrawalPhasePanel::enabledChanged);
    connect(m_startYear, &NumericInput::committed, this, [this](std::optional<double> year) {
        // An emptied start year is reported as 1, so StartYear never carries none, while the stop
        // year below passes none through unchanged.
        Q_EMIT updateField(WithdrawalField::StartYear, std::optional<double>(year.value_or(1)));
    });
    connect(m_stopYear, &NumericInput::committed, this, [this](std::optional<double> year) {
        Q_EMIT updateField(WithdrawalField::StopYear, year);
    });
    connect(m_amount, &NumericInput::committed, this, [this](std::optional<double> amount) {
        Q_EMIT updateField(WithdrawalField::Amount, std::optional<double>(amount.value_or(0)));
    });
    connect(m_frequency, &QComboBox::activated, this, [this](int index) {
        // An index outside m_options, as when no options have been set yet, sends nothing.
        if (index >= 0 && index < m_options.size())
            Q_EMIT updateField(WithdrawalField::Frequency, m_options[index].value);
    });
    connect(&locale, &LocaleStore::localeChanged, this, &WithdrawalPhasePanel::retranslate);
    // Called once here so that the texts exist before any locale change.
    retranslate();
    // The narrow widths apply until setWide is told otherwise.
    setWide(false);
}

void WithdrawalPhasePanel::setParams(const SimulationParams& params)
{
    // With no withdrawal config the switch unchecks and the fields hide; the values they last
    // showed are left as they are.
    const bool enabled = params.withdrawal.has_value();
    m_switch->setChecked(enabled);
    m_fields->setVisible(enabled);
    if (!enabled)
        return;
    const WithdrawalConfig& withdrawal = *params.withdrawal;
    showValue(m_startYear, shownNumber(withdrawal.startYear));
    showValue(m_stopYear, shownNumber(withdrawal.stopYear));
    showValue(m_amount, shownNumber(withdrawal.amount));
    // The limits follow the other fields live; a damaged number sets no limit.
    m_startYear->setMaximum(shownNumber(params.years));
    // The stop year may not come before the start year; with no start year number the floor is 1.
    // For example, a start year of 5 gives the stop year a minimum of 5.
    m_stopYear->setMinimum(shownNumber(withdrawal.startYear).value_or(1));
    // The stop year may run up to 100 years past the simulation's length, for example 130 for a
    // 30-year simulation.
    m_stopYear->setMaximum(shownNumber(params.years + 100));
    // Anything but monthly shows as yearly, the phase's own default; the error list names
    // an unknown frequency.
    const Frequency frequency =
        withdrawal.frequency == Frequency::Monthly ? Frequency::Monthly : Frequency::Yearly;
    // The combo is reselected only when the shown frequency changes or nothing is selected, as
    // before options arrive or after a new list had no match.
    if (frequency != m_shownFrequency || m_frequency->currentIndex() < 0) {
        m_shownFrequency = frequency;
        showFrequency();
    }
}

void WithdrawalPhasePanel::setCurrency(const QString& currency)
{
    m_amount->setCurrency(currency);
}

void WithdrawalPhasePanel::setWithdrawalFrequencyOptions(const QList<FrequencyOption>& options)
{
    // The options are stored before their texts are set, so the activated handler and
    // showFrequency index the same list.
    m_options = options;
    setOptionTexts(m_frequency, options);
    // Reselects m_shownFrequency in the new list, because the old index may now point at another
    // option.
    showFrequency();
}

void WithdrawalPhasePanel::setWide(bool wide)
{
    // Wide: start year and frequency 10rem, amount 15rem, 6rem between fields. Narrow: 8, 8 and
    // 11rem with 1rem between. Lines are always 1rem apart.
    m_startYearField->setColumnWidth(wide ? rem(10) : rem(8));
    m_frequencyField->setColumnWidth(wide ? rem(10) : rem(8));
    m_amountField->setColumnWidth(wide ? rem(15) : rem(11));
    m_fieldsLayout->setSpacings(wide ? rem(6) : rem(1), rem(1));
    // Both notes take the wide flag through restyle.
    for (QLabel* note : {m_description, m_stopYearHelp})
        restyle(note, "wide", wide);
}

void WithdrawalPhasePanel::retranslate()
{
    m_title->setText(m_locale.translate("advanced.withdrawalPhaseTitle"));
    m_description->setText(m_locale.translate("advanced.withdrawalPhaseDescription"));
    // The switch's accessible name and description reuse the texts just set, so they change with
    // the locale.
    m_switch->setAccessibleName(m_title->text());
    m_switch->setAccessibleDescription(m_description->text());
    m_startYearField->setLabelText(m_locale.translate("advanced.startYear"));
    m_stopYearField->setLabelText(m_locale.translate("advanced.stopYearOptional"));
    m_stopYearHelp->setText(m_locale.translate("advanced.stopYearHelp"));
    m_frequencyField->setLabelText(m_locale.translate("advanced.frequency"));
    m_amountField->setLabelText(m_locale.translate("advanced.amount"));
}

// Looks for the option whose value is the shown frequency. If several match, the last one wins;
// with no match, index -1 clears the selection.
void WithdrawalPhasePanel::showFrequency()
{
    int current = -1;
    for (int i = 0; i < m_options.size(); ++i) {
        if (m_options[i].value == m_shownFrequency)
            current = i;
    }
    m_frequency->setCurrentIndex(current);
}

} // namespace vantorel
