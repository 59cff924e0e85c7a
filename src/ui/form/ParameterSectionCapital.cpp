/*
 * The capital section edits the initial deposit, the recurring contribution, its frequency and its
 * yearly increase, with a rich-text hint under the increase that gives the reference amount.
 * Number inputs report commits through updateNumber with their ParamField key, and the frequency
 * combo reports the user's choices through updateParam. setParams, setCurrency,
 * setContributionFrequencyOptions and setInflationCoverageIncrease bring outside state in.
 * showHint rebuilds the hint from m_reference and m_currency when either changes and on every
 * change of language.
 */
#include "ui/form/ParameterSectionCapital.h"

#include "localisation/Formatting.h"
#include "localisation/LocaleStore.h"
#include "ui/form/FormField.h"
#include "ui/form/FormInputs.h"
#include "ui/style/Metrics.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>

#include <algorithm>

namespace vantorel {

namespace {

// Medium weight where the family has a medium face; else the nearest heavier face it has,
// or bold: a family without one would draw the amount like the words around it.
int mediumWeight(const QFont& font)
{
    // QFontInfo names the family actually resolved, which can differ from the one asked for.
    const QString family = QFontInfo(font).family();
    // Bold is both the fallback and the heaviest weight returned.
    int nearest = QFont::Bold;
    for (const QString& style : QFontDatabase::styles(family)) {
        const int weight = QFontDatabase::weight(family, style);
        // With Regular, Medium and Bold faces the result is Medium; with only Regular and Black it
        // stays Bold, because min keeps the lighter.
        if (weight >= QFont::Medium)
            nearest = std::min(nearest, weight);
    }
    return nearest;
}

} // namespace

using Mode = NumericInput::Mode;

ParameterSectionCapital::ParameterSectionCapital(const LocaleStore& locale, bool wide,
                                                 QWidget* parent)
    : ParameterSection(QStringLiteral("capital"), locale, "simulation.sectionCapital", wide, parent)
{
    m_initialDepositField =
        addNumericField(QStringLiteral("initialDeposit"), Mode::Money,
                        {0, std::nullopt, 1000, true}, rem(13), m_initialDeposit);
    m_recurringContributionField =
        addNumericField(QStringLiteral("recurringContribution"), Mode::Money,
                        {0, std::nullopt, 100, true}, rem(13), m_recurringContribution);
    // The combo is made inside its field, just as the numeric inputs are.
    m_frequencyField = addField(
        QStringLiteral("contributionFrequency"),
        [this](QWidget* field) {
            m_frequency = makeCombo(QStringLiteral("contributionFrequency"), field);
            return m_frequency;
        },
        rem(10));
    m_increaseField = addNumericField(QStringLiteral("contributionIncrease"), Mode::Money,
                                      {0, std::nullopt, 100, true}, rem(13), m_increase);
    m_hint = addNote(m_increaseField, QStringLiteral("referenceValue"), "hint");
    // Rich text so that the weight span is rendered instead of shown as characters.
    m_hint->setTextFormat(Qt::RichText);

    // key is captured by value, so each input reports its own field.
    const auto number = [this](NumericInput* input, ParamField key) {
        connect(input, &NumericInput::committed, this,
                [this, key](std::optional<double> value) { Q_EMIT updateNumber(value, key); });
    };
    number(m_initialDeposit, ParamField::InitialDeposit);
    number(m_recurringContribution, ParamField::RecurringContribution);
    number(m_increase, ParamField::ContributionIncrease);
    // Only a choice of the user's; showing a new value from outside raises nothing.
    connect(m_frequency, &QComboBox::activated, this, [this](int index) {
        // Guards against an index outside the stored options, such as -1.
        if (index >= 0 && index < m_options.size())
            Q_EMIT updateParam(ParamField::ContributionFrequency, m_options[index].value);
    });

    // Last, because retranslate writes into every field and the hint made above.
    retranslate();
}

void ParameterSectionCapital::setParams(const SimulationParams& params)
{
    showValue(m_initialDeposit, shownNumber(params.initialDeposit));
    showValue(m_recurringContribution, shownNumber(params.recurringContribution));
    showValue(m_increase, shownNumber(params.contributionIncrease));
    // The options are reapplied only when the frequency changes, which selects the matching entry
    // again.
    if (params.contributionFrequency != m_shownFrequency) {
        m_shownFrequency = params.contributionFrequency;
        setContributionFrequencyOptions(m_options);
    }
}

void ParameterSectionCapital::setCurrency(const QString& currency)
{
    // Every input takes the currency on each call; the hint is rewritten only when the currency
    // actually changes.
    for (NumericInput* input : {m_initialDeposit, m_recurringContribution, m_increase})
        input->setCurrency(currency);
    if (currency != m_currency) {
        m_currency = currency;
        showHint();
    }
}

void ParameterSectionCapital::setContributionFrequencyOptions(const QList<FrequencyOption>& options)
{
    m_options = options;
    setOptionTexts(m_frequency, options);
    // An unknown frequency from a damaged plan shows no choice; the error list names it.
    int current = -1;
    for (int i = 0; i < options.size(); ++i) {
        // When two options share a value, the last of them is selected.
        if (options[i].value == m_shownFrequency)
            current = i;
    }
    m_frequency->setCurrentIndex(current);
}

void ParameterSectionCapital::setContributionIncreaseLabel(const QString& label)
{
    m_increaseField->setLabelText(label);
}

void ParameterSectionCapital::setInflationCoverageIncrease(double amount)
{
    // An empty hint is filled even when the amount is unchanged.
    if (amount == m_reference && !m_hint->text().isEmpty())
        return;
    m_reference = amount;
    showHint();
}

void ParameterSectionCapital::retranslate()
{
    // The base class sets the caption first.
    ParameterSection::retranslate();
    m_initialDepositField->setLabelText(locale().translate("simulation.initialInvestment"));
    m_recurringContributionField->setLabelText(
        locale().translate("simulation.recurringContribution"));
    m_frequencyField->setLabelText(locale().translate("simulation.contributionFrequency"));
    // The hint's words are translated, so the hint is rebuilt with the labels.
    showHint();
}

void ParameterSectionCapital::showHint()
{
    // Always shown, a zero amount too; the amount in medium weight after the words.
    m_hint->ensurePolished();
    // Words and amount are escaped so that a "<" or "&" in a translation or in the formatted
    // amount is not read as markup.
    m_hint->setText(
        locale().translate("simulation.referenceValuePrefix").toHtmlEscaped() +
        QStringLiteral(" <span style=\"font-weight:%1\">").arg(mediumWeight(m_hint->font())) +
        formatCurrency(m_reference, m_currency).toHtmlEscaped() + QStringLiteral("</span>"));
}

} // namespace vantorel
