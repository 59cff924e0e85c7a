/*
 * The simulation input form: a card holding a heading row, three parameter sections, the error
 * list and the advanced settings, with a shadow painted by the form under the card. Edits from the
 * sections and panels become updateParam calls on the calculator. The calculator's paramsChanged
 * and currencyChanged signals come back through showParams and showCurrency to every section and
 * panel, so the shown values follow the calculator. The advanced panels exist only while the
 * advanced settings are open, and each pointer to one is checked before use. orderTabChain
 * rethreads Tab through the card in layout order whenever rows or plan controls are added.
 */
#include "ui/form/InputForm.h"

#include "engine/ReferenceContribution.h"
#include "engine/Validation.h"
#include "localisation/LocaleStore.h"
#include "report/FormFacts.h"
#include "ui/controls/WrappingLabel.h"
#include "ui/form/AdvancedSettings.h"
#include "ui/form/ContributionOverridesPanel.h"
#include "ui/form/CostsPanel.h"
#include "ui/form/InflationOverridesPanel.h"
#include "ui/form/ParameterSectionCapital.h"
#include "ui/form/ParameterSectionHorizon.h"
#include "ui/form/ParameterSectionMarket.h"
#include "ui/form/SimulationErrors.h"
#include "ui/layout/FlowLayout.h"
#include "ui/layout/StackColumn.h"
#include "ui/services/AppContext.h"
#include "ui/style/Metrics.h"
#include "ui/style/Restyle.h"
#include "ui/style/Theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace vantorel {

namespace {

// How far the card's soft shadow reaches below it.
constexpr int ShadowDepth = 3;

// Declared first because the two overloads call each other.
void collectFocusable(QLayout* layout, QList<QWidget*>& out);

// A widget is listed before its children, which gives layout order. A widget with a layout is
// walked through that layout only, so children outside any layout are not reached. A StackColumn
// without a layout is walked through its widgets().
void collectFocusable(QWidget* widget, QList<QWidget*>& out)
{
    if (widget->focusPolicy() & Qt::TabFocus)
        out.append(widget);
    if (QLayout* layout = widget->layout()) {
        collectFocusable(layout, out);
    } else if (const auto* column = qobject_cast<StackColumn*>(widget)) {
        for (QWidget* inner : column->widgets())
            collectFocusable(inner, out);
    }
}

// Items with neither a widget nor a layout, such as spacers, are skipped.
void collectFocusable(QLayout* layout, QList<QWidget*>& out)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* widget = item->widget())
            collectFocusable(widget, out);
        else if (QLayout* inner = item->layout())
            collectFocusable(inner, out);
    }
}

// Whether Tab already goes from first to second: past first's own children and the widgets
// Tab skips, the next stop in the focus chain is second. Looked for a short way only.
bool tabGoesTo(QWidget* first, QWidget* second)
{
    QWidget* next = first->nextInFocusChain();
    // The walk stops after 64 steps or when it comes back round to first. Not finding second in
    // that time returns false, and the caller then sets the order explicitly, which is correct but
    // costs a chain walk.
    for (int step = 0; step < 64 && next != first; ++step, next = next->nextInFocusChain()) {
        if (next == second)
            return true;
        // A tab stop outside first that comes before second means Tab would stop there instead.
        if ((next->focusPolicy() & Qt::TabFocus) && !first->isAncestorOf(next))
            return false;
    }
    return false;
}

// A position outside the list is ignored. The Year part sets the year for either entry type. Any
// other part sets contribution for a ContributionOverride and inflationRate otherwise. if
// constexpr keeps the branch naming a member the type lacks from being compiled.
template <typename Entry>
void replaceEntry(std::vector<Entry>& entries, int position, OverridePart part, double value)
{
    if (position < 0 || position >= static_cast<int>(entries.size()))
        return;
    Entry& entry = entries[position];
    if (part == OverridePart::Year) {
        entry.year = value;
    } else if constexpr (std::is_same_v<Entry, ContributionOverride>) {
        entry.contribution = value;
    } else {
        entry.inflationRate = value;
    }
}

} // namespace

namespace {

// The heading wraps by words and, where one word is wider than a narrow card, gets smaller
// rather than widening the page.
QLabel* titleLabel(QWidget* parent)
{
    auto* label = new WrappingLabel(parent);
    label->setShrinkToFit(true);
    return label;
}

} // namespace

InputForm::InputForm(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_calculator(context.calculator())
    , m_card(new QFrame(this))
    , m_title(titleLabel(m_card))
    , m_headingRow(new QWidget(m_card))
    , m_headingLayout(new FlowLayout(m_headingRow))
    , m_planControlsSlot(new QWidget(m_headingRow))
{
    setObjectName(QStringLiteral("inputForm"));
    m_card->setObjectName(QStringLiteral("inputFormCard"));
    // The card's shadow is painted by the form below it: a shadow effect would render the
    // whole card again offscreen for every changed field, some 60 ms for a spin step.
    restyle(m_card, "card", true);
    const LocaleStore& locale = context.locale();

    m_title->setObjectName(QStringLiteral("simulationTitleLabel"));
    m_title->setProperty("heading", 2);
    m_headingRow->setObjectName(QStringLiteral("inputFormHeading"));
    m_planControlsSlot->setObjectName(QStringLiteral("planControlsSlot"));
    auto* slotLayout = new QHBoxLayout(m_planControlsSlot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    m_headingLayout->setSpacings(rem(2), rem(2));
    m_headingLayout->setLastItemAtEnd(true);
    m_headingLayout->addWidget(m_title);
    m_headingLayout->addWidget(m_planControlsSlot);
    // Hides the still-empty slot from the start.
    updatePlanControlsSlot();

    // Read once to build the sections; later changes arrive through applyViewport.
    const bool wide = context.viewport().fromSm();
    m_capital = new ParameterSectionCapital(locale, wide, m_card);
    m_horizon = new ParameterSectionHorizon(locale, wide, m_card);
    m_market = new ParameterSectionMarket(locale, wide, m_card);
    m_errors = new SimulationErrors(m_card);
    m_advanced = new AdvancedSettings(locale, m_card);

    // Kept as a member so applyViewport can change the gap between the sections.
    m_sectionsLayout = new QVBoxLayout;
    m_sectionsLayout->setContentsMargins(0, 0, 0, 0);
    m_sectionsLayout->addWidget(m_capital);
    m_sectionsLayout->addWidget(m_horizon);
    m_sectionsLayout->addWidget(m_market);

    auto* cardLayout = new QVBoxLayout(m_card);
    cardLayout->setContentsMargins(rem(1.5), rem(1.5), rem(1.5), rem(1.5));
    cardLayout->setSpacing(0);
    cardLayout->addWidget(m_headingRow);
    cardLayout->addSpacing(rem(2));
    cardLayout->addLayout(m_sectionsLayout);
    cardLayout->addWidget(m_errors);
    cardLayout->addWidget(m_advanced);
    auto* layout = new QVBoxLayout(this);
    // The bottom margin of ShadowDepth leaves room under the card for the shadow painted in
    // paintEvent.
    layout->setContentsMargins(0, 0, 0, ShadowDepth);
    layout->addWidget(m_card);

    // An empty field is stored as 0.
    const auto updateNumber = [this](std::optional<double> value, ParamField key) {
        m_calculator.updateParam(key, value.value_or(0));
    };
    connect(m_capital, &ParameterSectionCapital::updateNumber, this, updateNumber);
    connect(m_horizon, &ParameterSectionHorizon::updateNumber, this, updateNumber);
    connect(m_market, &ParameterSectionMarket::updatePercent, this,
            [this](std::optional<double> value, ParamField key) {
                // Percent becomes a fraction: 7 is stored as 0.07.
                m_calculator.updateParam(key, value.value_or(0) / 100);
            });
    connect(
        m_capital, &ParameterSectionCapital::updateParam, this,
        [this](ParamField key, const ParamValue& value) { m_calculator.updateParam(key, value); });
    connect(m_advanced, &AdvancedSettings::showChanged, this, &InputForm::setAdvancedVisible);

    connect(&m_calculator, &CalculatorStore::paramsChanged, this, &InputForm::showParams);
    connect(&m_calculator, &CalculatorStore::currencyChanged, this, &InputForm::showCurrency);
    // After the views' own connections, so that their fixed texts are current first.
    connect(&context.locale(), &LocaleStore::localeChanged, this, &InputForm::retranslate);
    connect(&context.viewport(), &ViewportFlags::changed, this, &InputForm::applyViewport);

    // The first fill, in the same order as after opening the advanced settings. The tab chain is
    // ordered last, once every child exists.
    showCurrency();
    retranslate();
    showParams();
    applyViewport();
    orderTabChain();
}

void InputForm::paintEvent(QPaintEvent* event)
{
    // The card's geometry is in the form's coordinates, which is where the shadow is painted.
    const QRect card = m_card->geometry();
    // Only the strip under the card shows the shadow; the card covers the rest.
    if (!event->rect().intersects(
            QRect(card.left(), card.bottom() - rem(0.5), card.width(), ShadowDepth + rem(0.5) + 1)))
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor shade = slate(900);
    // Three layers at offsets 3, 2 and 1 with alpha 0.03, 0.04 and 0.05. The farthest and faintest
    // is drawn first, so the shade deepens towards the card.
    for (int offset = ShadowDepth; offset >= 1; --offset) {
        shade.setAlphaF(0.03f + 0.01f * static_cast<float>(ShadowDepth - offset));
        painter.setBrush(shade);
        painter.drawRoundedRect(QRectF(card).translated(0, offset), rem(0.5), rem(0.5));
    }
}

void InputForm::showParams()
{
    const SimulationParams& params = m_calculator.params();
    m_capital->setParams(params);
    m_horizon->setParams(params);
    m_market->setParams(params);
    // The frequency-dependent texts are rebuilt only when the frequency differs from the one last
    // shown.
    if (m_shownFrequency != params.contributionFrequency) {
        m_shownFrequency = params.contributionFrequency;
        const LocaleCode& locale = m_context.locale().currentLocale();
        m_capital->setContributionIncreaseLabel(
            contributionIncreaseLabel(params.contributionFrequency, locale));
        if (m_contributionPanel) {
            m_contributionPanel->setContributionOverrideFrequency(
                overrideTitleSuffix(params.contributionFrequency, locale));
        }
    }
    // Recomputed on every change, also while validation reports problems.
    m_capital->setInflationCoverageIncrease(referenceContribution(params));
    showErrors();
    showPanels();
}

void InputForm::showErrors()
{
    const std::vector<std::string>& errors = m_calculator.errors();
    // m_errorsShown forces the first display. retranslate clears it, so an unchanged list is still
    // shown in the new language.
    if (m_errorsShown && errors == m_shownErrors)
        return;
    m_errorsShown = true;
    m_shownErrors = errors;
    QStringList texts;
    for (const std::string& text : translatedErrors(errors, m_context.locale().currentLocale()))
        texts.append(QString::fromStdString(text));
    m_errors->setErrors(texts);
}

void InputForm::showCurrency()
{
    const QString& currency = m_calculator.currency();
    // The panels are set only while they exist; opening the advanced settings calls this again for
    // the new ones.
    m_capital->setCurrency(currency);
    if (m_contributionPanel)
        m_contributionPanel->setCurrency(currency);
    if (m_withdrawalPanel)
        m_withdrawalPanel->setCurrency(currency);
    if (m_oneOffsPanel)
        m_oneOffsPanel->setCurrency(currency);
}

void InputForm::retranslate()
{
    const LocaleStore& locale = m_context.locale();
    const LocaleCode& code = locale.currentLocale();
    const Frequency frequency = m_calculator.params().contributionFrequency;
    // Rebuilds every text that depends on the language, including those that also depend on the
    // current contribution frequency.
    m_title->setText(locale.translate("simulation.title"));
    m_capital->setContributionFrequencyOptions(frequencyOptions(code));
    m_capital->setContributionIncreaseLabel(contributionIncreaseLabel(frequency, code));
    if (m_contributionPanel)
        m_contributionPanel->setContributionOverrideFrequency(overrideTitleSuffix(frequency, code));
    if (m_withdrawalPanel)
        m_withdrawalPanel->setWithdrawalFrequencyOptions(frequencyOptions(code));
    m_errorsShown = false;
    showErrors();
}

void InputForm::applyViewport()
{
    const ViewportFlags& viewport = m_context.viewport();
    const bool wide = viewport.fromSm();
    // Narrow viewports switch on the heading layout's reversed stacking.
    m_headingLayout->setStackedReversed(!wide);
    // For example, the sections sit 1.25rem apart on wide viewports and 2rem apart on narrow ones.
    m_sectionsLayout->setSpacing(wide ? rem(1.25) : rem(2));
    for (ParameterSection* section :
         {static_cast<ParameterSection*>(m_capital), static_cast<ParameterSection*>(m_horizon),
          static_cast<ParameterSection*>(m_market)})
        section->setWide(wide);
    m_advanced->setWide(wide);
    // Only the two override panels take both breakpoint flags. The one-offs panel below takes only
    // largerThanSm.
    for (OverridesPanel* panel : {static_cast<OverridesPanel*>(m_contributionPanel.data()),
                                  static_cast<OverridesPanel*>(m_inflationPanel.data())}) {
        if (!panel)
            continue;
        panel->setWide(wide);
        panel->setLargerThanSm(viewport.largerThanSm());
        panel->setSmOrSmaller(viewport.smOrSmaller());
    }
    if (m_withdrawalPanel)
        m_withdrawalPanel->setWide(wide);
    if (m_costsPanel)
        m_costsPanel->setWide(wide);
    if (m_oneOffsPanel) {
        m_oneOffsPanel->setWide(wide);
        m_oneOffsPanel->setLargerThanSm(viewport.largerThanSm());
    }
    if (m_rangePanel)
        m_rangePanel->setWide(wide);
}

void InputForm::setAdvancedVisible(bool visible)
{
    // A repeated signal with the same state neither rebuilds nor discards the panels.
    if (visible == m_advancedVisible)
        return;
    m_advancedVisible = visible;
    m_advanced->setShown(visible);
    if (!visible) {
        // Discarded: every value lives in the calculator, so nothing is lost.
        m_contributionPanel = nullptr;
        m_inflationPanel = nullptr;
        m_withdrawalPanel = nullptr;
        m_costsPanel = nullptr;
        m_oneOffsPanel = nullptr;
        m_rangePanel = nullptr;
        m_advanced->setPanels({});
        return;
    }

    const LocaleStore& locale = m_context.locale();
    // Created without a parent and handed to the advanced settings by setPanels below.
    auto* contribution = new ContributionOverridesPanel(locale);
    auto* inflation = new InflationOverridesPanel(locale);
    auto* withdrawal = new WithdrawalPhasePanel(locale);
    m_contributionPanel = contribution;
    m_inflationPanel = inflation;
    m_withdrawalPanel = withdrawal;
    auto* costs = new CostsPanel(locale);
    auto* oneOffs = new OneOffsPanel(locale);
    m_costsPanel = costs;
    m_oneOffsPanel = oneOffs;
    auto* range = new RangeSettingsPanel(locale);
    m_rangePanel = range;

    // Each connection carries the list it serves, so one set of handlers covers both override
    // lists.
    const auto connectOverrides = [this](OverridesPanel* panel, ParamField list) {
        connect(panel, &OverridesPanel::add, this, [this, list] { addOverride(list); });
        connect(panel, &OverridesPanel::remove, this,
                [this, list](int position) { removeOverride(list, position); });
        connect(panel, &OverridesPanel::updateEntry, this,
                [this, list](int position, OverridePart part, double value) {
                    updateOverride(list, position, part, value);
                });
        // New or removed rows rethread the tab chain so the new inputs take their place in it.
        connect(panel, &OverridesPanel::rowsChanged, this, &InputForm::orderTabChain);
    };
    connectOverrides(contribution, ParamField::ContributionOverrides);
    connectOverrides(inflation, ParamField::InflationOverrides);
    connect(withdrawal, &WithdrawalPhasePanel::enabledChanged, this, &InputForm::enableWithdrawal);
    connect(withdrawal, &WithdrawalPhasePanel::updateField, this, &InputForm::updateWithdrawal);

    connect(costs, &CostsPanel::feeChanged, this,
            [this](double fee) { m_calculator.updateParam(ParamField::AnnualFee, fee); });
    connect(costs, &CostsPanel::taxModeChanged, this,
            [this](TaxMode mode) { m_calculator.updateParam(ParamField::TaxMode, mode); });
    connect(costs, &CostsPanel::taxRateChanged, this,
            [this](double rate) { m_calculator.updateParam(ParamField::TaxRate, rate); });
    connect(oneOffs, &OneOffsPanel::add, this, &InputForm::addOneOff);
    connect(oneOffs, &OneOffsPanel::remove, this, &InputForm::removeOneOff);
    connect(oneOffs, &OneOffsPanel::updateEntry, this, &InputForm::updateOneOff);
    connect(oneOffs, &OneOffsPanel::rowsChanged, this, &InputForm::orderTabChain);
    connect(range, &RangeSettingsPanel::volatilityChanged, this, [this](double volatility) {
        m_calculator.updateParam(ParamField::Volatility, volatility);
    });
    connect(range, &RangeSettingsPanel::seedChanged, this,
            [this](double seed) { m_calculator.updateParam(ParamField::Seed, seed); });

    m_advanced->setPanels({contribution, inflation, withdrawal, costs, oneOffs, range});
    // The new panels are brought up to date in the same order as at construction: currency, texts,
    // viewport, values, tab chain.
    showCurrency();
    retranslate();
    applyViewport();
    showPanels();
    orderTabChain();
}

void InputForm::showPanels()
{
    const SimulationParams& params = m_calculator.params();
    if (m_contributionPanel) {
        m_contributionPanel->setParams(params);
        // Duplicate years are recomputed from the stored list on every change, so the warning
        // follows each edit.
        m_contributionPanel->setDuplicateYears(duplicateYears(params.contributionOverrides));
    }
    if (m_inflationPanel) {
        m_inflationPanel->setParams(params);
        m_inflationPanel->setDuplicateYears(duplicateYears(params.inflationOverrides));
    }
    if (m_withdrawalPanel)
        m_withdrawalPanel->setParams(params);
    if (m_costsPanel)
        m_costsPanel->setParams(params);
    if (m_oneOffsPanel)
        m_oneOffsPanel->setParams(params);
    if (m_rangePanel)
        m_rangePanel->setParams(params);
}

void InputForm::placePlanControls(QWidget* controls)
{
    // The slot's QHBoxLayout from the constructor. Adding the controls to it makes them children
    // of the slot.
    m_planControlsSlot->layout()->addWidget(controls);
    updatePlanControlsSlot();
    orderTabChain();
}

void InputForm::updatePlanControlsSlot()
{
    // Hidden while empty, so that it adds no gap to the heading row.
    m_planControlsSlot->setVisible(
        !m_planControlsSlot->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty());
}

void InputForm::orderTabChain()
{
    // Threaded on after the nearest control before the card: Qt only moves a widget behind
    // another, so without that anchor controls added later (the plan controls, created after
    // the form) would drag the whole form to the end of the window's chain.
    QList<QWidget*> chain;
    // Walks backwards from the card to the nearest tab stop outside it. If the walk comes back to
    // the card without finding one, the chain starts with the card's own contents.
    for (QWidget* before = m_card->previousInFocusChain(); before != m_card;
         before = before->previousInFocusChain()) {
        if ((before->focusPolicy() & Qt::TabFocus) && !m_card->isAncestorOf(before)) {
            chain.append(before);
            break;
        }
    }
    // Appends the card's focusable widgets in layout order after the anchor.
    collectFocusable(m_card->layout(), chain);
    // Only the links that are wrong are set: each setting walks the chain, which holds
    // thousands of widgets with the largest plan, and rows are added a batch at a time.
    for (qsizetype i = 1; i < chain.size(); ++i) {
        // For example, with the chain [anchor, a, b]: if Tab from the anchor already reaches a,
        // nothing is set for that pair; otherwise setTabOrder(anchor, a) is called.
        if (!tabGoesTo(chain[i - 1], chain[i]))
            QWidget::setTabOrder(chain[i - 1], chain[i]);
    }
}

void InputForm::addOverride(ParamField list)
{
    const SimulationParams& params = m_calculator.params();
    // Year 1 is proposed even when it already has an entry; the form warns of duplicates.
    if (list == ParamField::ContributionOverrides) {
        std::vector<ContributionOverride> entries = params.contributionOverrides;
        // The new entry starts from the current recurring contribution, or from the global
        // inflation rate in the other branch.
        entries.push_back({1, params.recurringContribution});
        m_calculator.updateParam(list, std::move(entries));
    } else {
        std::vector<InflationOverride> entries = params.inflationOverrides;
        entries.push_back({1, params.inflationRate});
        m_calculator.updateParam(list, std::move(entries));
    }
}

void InputForm::removeOverride(ParamField list, int position)
{
    const SimulationParams& params = m_calculator.params();
    // Takes the list by value and edits the copy. An out-of-range position returns it unchanged,
    // yet the update is still sent.
    const auto without = [position](auto entries) {
        if (position >= 0 && position < static_cast<int>(entries.size()))
            entries.erase(entries.begin() + position);
        return entries;
    };
    if (list == ParamField::ContributionOverrides)
        m_calculator.updateParam(list, without(params.contributionOverrides));
    else
        m_calculator.updateParam(list, without(params.inflationOverrides));
}

void InputForm::updateOverride(ParamField list, int position, OverridePart part, double value)
{
    const SimulationParams& params = m_calculator.params();
    if (list == ParamField::ContributionOverrides) {
        std::vector<ContributionOverride> entries = params.contributionOverrides;
        replaceEntry(entries, position, part, value);
        m_calculator.updateParam(list, std::move(entries));
    } else {
        std::vector<InflationOverride> entries = params.inflationOverrides;
        replaceEntry(entries, position, part, value);
        m_calculator.updateParam(list, std::move(entries));
    }
}

void InputForm::enableWithdrawal(bool enabled)
{
    // Switched on, the phase starts afresh; switched off, the whole record goes.
    const std::optional<WithdrawalConfig> withdrawal =
        enabled ? std::optional(startingWithdrawal(m_calculator.params())) : std::nullopt;
    m_calculator.updateParam(ParamField::Withdrawal, withdrawal);
}

void InputForm::updateWithdrawal(WithdrawalField field, const WithdrawalValue& value)
{
    const std::optional<WithdrawalConfig>& current = m_calculator.params().withdrawal;
    // Without a withdrawal phase, its field edits are ignored.
    if (!current)
        return;
    WithdrawalConfig next = *current;
    // An empty start year becomes 1 and an empty amount 0. An empty stop year stays empty. A
    // number sent for the frequency, or a frequency sent for another field, changes nothing.
    if (const auto* number = std::get_if<std::optional<double>>(&value)) {
        switch (field) {
        case WithdrawalField::StartYear:
            next.startYear = number->value_or(1);
            break;
        case WithdrawalField::StopYear:
            next.stopYear = *number;
            break;
        case WithdrawalField::Amount:
            next.amount = number->value_or(0);
            break;
        case WithdrawalField::Frequency:
            return;
        }
    } else if (field == WithdrawalField::Frequency) {
        next.frequency = std::get<Frequency>(value);
    } else {
        return;
    }
    m_calculator.updateParam(ParamField::Withdrawal, std::optional<WithdrawalConfig>(next));
}

void InputForm::addOneOff()
{
    const SimulationParams& params = m_calculator.params();
    // A deposit in year 1 of one recurring contribution (1,000 without one), also when
    // year 1 already has an entry: both apply.
    const double contribution = params.recurringContribution;
    std::vector<OneOff> entries = params.oneOffs;
    // For example, a recurring contribution of 250 gives a 250 deposit. Zero, a negative amount or
    // a non-finite one gives 1000.
    entries.push_back({1, std::isfinite(contribution) && contribution > 0 ? contribution : 1000});
    m_calculator.updateParam(ParamField::OneOffs, std::move(entries));
}

void InputForm::removeOneOff(int position)
{
    std::vector<OneOff> entries = m_calculator.params().oneOffs;
    // An out-of-range position sends no update at all.
    if (position < 0 || position >= static_cast<int>(entries.size()))
        return;
    entries.erase(entries.begin() + position);
    m_calculator.updateParam(ParamField::OneOffs, std::move(entries));
}

void InputForm::updateOneOff(int position, OneOffPart part, double value)
{
    std::vector<OneOff> entries = m_calculator.params().oneOffs;
    if (position < 0 || position >= static_cast<int>(entries.size()))
        return;
    // OneOffsPanel::edited builds the changed entry from the old one and the edited part.
    entries[position] = OneOffsPanel::edited(entries[position], part, value);
    m_calculator.updateParam(ParamField::OneOffs, std::move(entries));
}

} // namespace vantorel
