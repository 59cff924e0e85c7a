#pragma once

#include "engine/SimulationParams.h"
#include "report/FormFacts.h"

#include <QWidget>

#include <optional>
#include <variant>

class QComboBox;
class QLabel;

namespace vantorel {

class FlowLayout;
class FormField;
class LocaleStore;
class NumericInput;
class ToggleSwitch;

enum class WithdrawalField { StartYear, StopYear, Frequency, Amount };

// A year or an amount (none only for an emptied stop year), or a frequency.
using WithdrawalValue = std::variant<std::optional<double>, Frequency>;

// The switch of the withdrawal phase and, while it is on, its four fields. The panel keeps
// no state: switch and fields are drawn from the parameters.
class WithdrawalPhasePanel : public QWidget {
    Q_OBJECT

public:
    explicit WithdrawalPhasePanel(const LocaleStore& locale, QWidget* parent = nullptr);

    void setParams(const SimulationParams& params);
    void setCurrency(const QString& currency);
    void setWithdrawalFrequencyOptions(const QList<FrequencyOption>& options);
    // From 640 px the columns and the gaps are wider and the notes larger.
    void setWide(bool wide);

Q_SIGNALS:
    void enabledChanged(bool enabled);
    // StartYear: the year (1 when emptied); StopYear: the year, none when emptied;
    // Frequency: the chosen one; Amount: the amount (0 when emptied).
    void updateField(vantorel::WithdrawalField field, const vantorel::WithdrawalValue& value);

private:
    void retranslate();
    void showFrequency();

    const LocaleStore& m_locale;
    ToggleSwitch* m_switch;
    QLabel* m_title;
    QLabel* m_description;
    QWidget* m_fields;
    FlowLayout* m_fieldsLayout;
    NumericInput* m_startYear;
    NumericInput* m_stopYear;
    QComboBox* m_frequency;
    NumericInput* m_amount;
    FormField* m_startYearField;
    FormField* m_stopYearField;
    FormField* m_frequencyField;
    FormField* m_amountField;
    QLabel* m_stopYearHelp;
    QList<FrequencyOption> m_options;
    Frequency m_shownFrequency = Frequency::Yearly;
};

} // namespace vantorel
