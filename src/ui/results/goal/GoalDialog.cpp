/*
 * Builds the goal dialog's form: what to solve for, a target amount, a year and a nominal or real
 * measure. Below it, one shared cell shows either the answer with what is reached, or a message. A
 * change to any field runs followPlan, which refills fields the user has not typed into from the
 * plan, then solve, which asks the solver for an outcome, shows its texts and enables Apply only
 * when there is an answer. Each opening runs restart, which clears the typed flags. apply closes
 * the dialog and writes the answer into the calculator.
 */
#include "ui/results/goal/GoalDialog.h"

#include "localisation/Formatting.h"
#include "localisation/LocaleStore.h"
#include "report/ReportStore.h"
#include "state/CalculatorStore.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/NumericInput.h"
#include "ui/controls/SegmentedButton.h"
#include "ui/layout/SideBySideLayout.h"
#include "ui/style/Metrics.h"
#include "ui/style/Theme.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace vantorel {

using namespace Qt::StringLiterals;

namespace {

constexpr int PanelWidth = rem(28);
constexpr int YearInputWidth = rem(7);

// The values the measure buttons carry; measure() compares only against RealValue, so any other
// value counts as nominal.
const QString NominalValue = u"nominal"_s;
const QString RealValue = u"real"_s;

QLabel* fieldLabel(const char* name, QWidget* control, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setProperty("fieldLabel", true);
    // The buddy link lets the label's mnemonic move focus to its control.
    label->setBuddy(control);
    return label;
}

// A label above its control, a quarter rem apart.
QWidget* field(QLabel* label, QWidget* control, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(rem(0.25));
    // The label and control are reparented into the new box, whatever parent they were created
    // with.
    label->setParent(box);
    control->setParent(box);
    layout->addWidget(label);
    layout->addWidget(control);
    return box;
}

// Keeps its place in the layout while hidden, so that the answer and the reason, which
// share one place, never make the panel jump.
void keepSpaceWhenHidden(QWidget* widget)
{
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

} // namespace

GoalDialog::GoalDialog(CalculatorStore& calculator, ReportStore& report, LocaleStore& locale,
                       QWidget* anchor)
    : ModalDialog(anchor)
    , m_calculator(calculator)
    , m_report(report)
    , m_locale(locale)
{
    setObjectName(u"goalDialog"_s);
    setPanelWidth(PanelWidth);

    auto* content = new QWidget;
    content->setObjectName(u"goalContent"_s);

    m_intro = new QLabel(content);
    m_intro->setObjectName(u"goalIntroLabel"_s);
    m_intro->setProperty("muted", true);
    m_intro->setWordWrap(true);

    m_solveFor = new ComboBox(content);
    m_solveFor->setObjectName(u"solveForCombo"_s);
    m_solveForLabel = fieldLabel("solveForLabel", m_solveFor, content);
    QWidget* solveForField = field(m_solveForLabel, m_solveFor, content);

    m_target = new NumericInput(NumericInput::Mode::Money, content);
    m_target->setObjectName(u"targetAmountInput"_s);
    m_target->setMinimum(0);
    // Each spin step moves the target by 1000; it cannot go below 0.
    m_target->setStep(1000);
    m_targetLabel = fieldLabel("targetAmountLabel", m_target, content);
    m_targetField = field(m_targetLabel, m_target, content);

    m_year = new NumericInput(NumericInput::Mode::WholeNumber, content);
    m_year->setObjectName(u"targetYearInput"_s);
    // The year's maximum is not fixed here; followPlan sets it from the plan each time.
    m_year->setMinimum(1);
    m_year->setSpinButtonsVisible(false);
    m_year->setFixedWidth(YearInputWidth);
    m_yearLabel = fieldLabel("targetYearLabel", m_year, content);
    m_yearField = field(m_yearLabel, m_year, content);

    // The amount and its year side by side, the year under the amount where a narrow window
    // would cut the amount; the measure, whose options are long in some languages, on a row
    // of its own.
    auto* targetRow = new SideBySideLayout(rem(1), rem(1));
    targetRow->addWidget(m_targetField);
    targetRow->addWidget(m_yearField);

    m_measure = new SegmentedButton(content);
    m_measure->setObjectName(u"measureSegmentedButton"_s);
    m_measureLabel = fieldLabel("measureLabel", m_measure, content);
    m_measureField = field(m_measureLabel, m_measure, content);

    m_answerFrame = new QFrame(content);
    m_answerFrame->setObjectName(u"goalAnswerFrame"_s);
    auto* answerPage = new QWidget(m_answerFrame);
    auto* answerLayout = new QVBoxLayout(answerPage);
    answerLayout->setContentsMargins(0, 0, 0, 0);
    answerLayout->setSpacing(rem(0.25));
    m_answer = new QLabel(answerPage);
    m_answer->setObjectName(u"goalAnswerLabel"_s);
    m_answer->setWordWrap(true);
    m_reached = new QLabel(answerPage);
    m_reached->setObjectName(u"goalReachedLabel"_s);
    m_reached->setWordWrap(true);
    answerLayout->addWidget(m_answer);
    answerLayout->addWidget(m_reached);
    m_message = new QLabel(m_answerFrame);
    m_message->setObjectName(u"goalMessageLabel"_s);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    keepSpaceWhenHidden(answerPage);
    keepSpaceWhenHidden(m_message);
    // The answer page and the message sit in the same cell (0, 0), and solve shows one of them;
    // both keep their size while hidden, so the frame is always as tall as the taller of the two.
    auto* answerGrid = new QGridLayout(m_answerFrame);
    answerGrid->setContentsMargins(rem(1), rem(0.75), rem(1), rem(0.75));
    answerGrid->addWidget(answerPage, 0, 0);
    answerGrid->addWidget(m_message, 0, 0);

    m_cancel = new QPushButton(content);
    m_cancel->setObjectName(u"cancelButton"_s);
    styleButton(m_cancel, ButtonVariant::Outlined);
    m_apply = new QPushButton(content);
    m_apply->setObjectName(u"applyButton"_s);
    styleButton(m_apply, ButtonVariant::Primary);
    // At the right end; one above the other where a narrow window cannot hold both.
    auto* buttons = new SideBySideLayout(rem(0.5), rem(0.5));
    buttons->setItemsAtEnd(true);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_apply);

    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(rem(1));
    layout->addWidget(m_intro);
    layout->addWidget(solveForField);
    layout->addLayout(targetRow);
    layout->addWidget(m_measureField);
    layout->addWidget(m_answerFrame);
    layout->addSpacing(rem(0.25));
    layout->addLayout(buttons);
    setContent(content);
    // The answer's place holds a two-line message too, so that the panel, centred in the
    // window, does not jump when a longer message replaces the answer.
    m_message->ensurePolished();
    // ensurePolished applies the style first, so lineSpacing comes from the styled font; a line
    // spacing of 20 px gives a minimum of 40 px.
    m_message->setMinimumHeight(2 * m_message->fontMetrics().lineSpacing());

    // One item per entry of GoalUnknowns, holding its index and no text yet; retranslate fills the
    // texts, and unknown() maps the current index back through the same table.
    for (std::size_t index = 0; index < GoalUnknowns.size(); ++index)
        m_solveFor->addItem(QString(), static_cast<int>(index));

    // The unknown decides which fields show and what the plan suggests, so the fields are shown
    // first, then refilled, then solved.
    connect(m_solveFor, &QComboBox::currentIndexChanged, this, [this] {
        showChoices();
        followPlan();
        solve();
    });
    // Typing takes the field out of the plan's hands; the answer follows every keystroke.
    connect(m_target, &QLineEdit::textEdited, this, [this] {
        m_targetTyped = true;
        solve();
    });
    // A spin step is the user's too; leaving the field as the plan filled it is not.
    connect(m_target, &NumericInput::committed, this, [this](std::optional<double> value) {
        // Compares the optionals: committing the value the plan filled in leaves the flag as it
        // was, and any other value sets it, including an emptied field against a plan value. Once
        // set, it stays set until restart.
        m_targetTyped = m_targetTyped || value != m_planTarget;
        solve();
    });
    // The year feeds the suggested target, so followPlan runs before solve to refresh a target
    // that still follows the plan.
    connect(m_year, &QLineEdit::textEdited, this, [this] {
        m_yearTyped = true;
        followPlan();
        solve();
    });
    connect(m_year, &NumericInput::committed, this, [this](std::optional<double> value) {
        m_yearTyped = m_yearTyped || value != m_planYear;
        followPlan();
        solve();
    });
    // The measure changes the suggested target too, so the plan values are refilled before
    // solving.
    connect(m_measure, &SegmentedButton::valueChosen, this, [this] {
        followPlan();
        solve();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(m_apply, &QPushButton::clicked, this, &GoalDialog::apply);
    // Slots run in connection order, so restart runs before showIntro; the intro reads showRange
    // from the current params, which may have changed since the last opening.
    connect(this, &ModalDialog::shown, this, &GoalDialog::restart);
    connect(this, &ModalDialog::shown, this, &GoalDialog::showIntro);

    // A plan applied, or the currency or language changed, while the dialog is open.
    connect(&m_report, &ReportStore::resultChanged, this, [this] {
        if (isOpen()) {
            showChoices();
            followPlan();
            solve();
        }
    });
    connect(&m_calculator, &CalculatorStore::currencyChanged, this, [this] {
        // The currency is set on the target input even while the dialog is closed; the answer
        // waits for the next opening.
        m_target->setCurrency(m_calculator.currency());
        if (isOpen()) {
            followPlan();
            solve();
        }
    });
    connect(&m_locale, &LocaleStore::localeChanged, this, &GoalDialog::retranslate);

    retranslate();
    showChoices();
}

void GoalDialog::showIntro()
{
    // The solver works on the plan's own line; with the range shown, the dialog says so.
    const QString intro = m_locale.translate("goal.intro");
    m_intro->setText(m_calculator.params().showRange
                         ? intro + QLatin1Char(' ') + m_locale.translate("range.goalNote")
                         : intro);
}

// Rewrites every text, including the combo items by index and the measure options, whose values
// stay nominal and real in any language, so measure() reads them the same way. showChoices runs
// again because the year label's key depends on the unknown. solve runs only while open, since the
// answer texts are localised.
void GoalDialog::retranslate()
{
    const auto text = [this](std::string_view key) { return m_locale.translate(key); };
    setTitle(text("goal.title"));
    setCloseAccessibleName(text("goal.close"));
    showIntro();
    m_solveForLabel->setText(text("goal.solveFor"));
    m_solveFor->setAccessibleName(m_solveForLabel->text());
    for (std::size_t index = 0; index < GoalUnknowns.size(); ++index) {
        m_solveFor->setItemText(static_cast<int>(index),
                                goalUnknownLabel(GoalUnknowns[index], m_locale.currentLocale()));
    }
    m_targetLabel->setText(text("goal.targetAmount"));
    m_target->setAccessibleName(m_targetLabel->text());
    m_measureLabel->setText(text("goal.measuredIn"));
    m_measure->setAccessibleName(m_measureLabel->text());
    m_measure->setOptions({text("goal.nominal"), NominalValue}, {text("goal.real"), RealValue});
    m_cancel->setText(text("goal.cancel"));
    m_apply->setText(text("goal.apply"));
    showChoices();
    if (isOpen())
        solve();
}

// Each opening forgets what was typed last time, so both fields start from the plan; the input
// takes the current currency before followPlan fills it.
void GoalDialog::restart()
{
    m_targetTyped = false;
    m_yearTyped = false;
    m_target->setCurrency(m_calculator.currency());
    followPlan();
    solve();
}

// The fields the user has not typed into show the plan's own values.
void GoalDialog::followPlan()
{
    const SimulationParams& params = m_calculator.params();
    // The maximum is set before the default year is written, so the default is checked against
    // this plan's last year.
    m_year->setMaximum(lastGoalYear(params));
    if (!m_yearTyped) {
        m_planYear = defaultGoalYear(unknown(), params);
        m_year->setValue(m_planYear);
    }
    if (m_targetTyped)
        return;
    // When solving for years, the plan's own horizon is the year; otherwise the typed year is
    // used. The guard rejects a missing or non-finite year, or one of 1000 or more, before the
    // cast to int; a year of 30 gets a suggestion, a year of 5000 leaves the target empty.
    const std::optional<double> year =
        unknown() == GoalUnknown::Years ? std::optional<double>(params.years) : typedYear();
    std::optional<double> suggestion;
    if (year && std::isfinite(*year) && std::abs(*year) < 1000) {
        suggestion = suggestedGoalTarget(params, static_cast<int>(*year), measure(),
                                         m_calculator.currency());
    }
    m_planTarget = suggestion;
    m_target->setValue(suggestion);
}

// Solving for the withdrawal amount hides the target and the measure. The year field shows unless
// solving for years, and when solving for the withdrawal amount it shows only if the plan has a
// withdrawal phase. Its label switches between the lasts-until text and the target-year text.
void GoalDialog::showChoices()
{
    const GoalUnknown solvedFor = unknown();
    const bool withdrawal = solvedFor == GoalUnknown::WithdrawalAmount;
    m_targetField->setVisible(!withdrawal);
    m_measureField->setVisible(!withdrawal);
    // The horizon is the year itself; without a withdrawal phase there is nothing to ask.
    m_yearField->setVisible(solvedFor != GoalUnknown::Years &&
                            (!withdrawal || m_calculator.params().withdrawal));
    m_yearLabel->setText(
        m_locale.translate(withdrawal ? "goal.lastsUntilYear" : "goal.targetYear"));
    m_year->setAccessibleName(m_yearLabel->text());
}

// Reads the fields as typed, not the plan's values, and keeps the request and the outcome for
// apply. With an answer, the answer page shows and Apply is enabled; without one, the message
// takes the same place and Apply is disabled.
void GoalDialog::solve()
{
    const GoalChoices choices{unknown(), typedTarget(), typedYear(), measure()};
    const SimulationParams& params = m_calculator.params();
    m_request = goalRequest(choices, m_calculator.currency());
    m_outcome = solveGoal(params, m_request);
    const GoalTexts texts =
        goalTexts(params, m_request, *m_outcome, m_calculator.currency(), m_locale.currentLocale());
    const bool answered = m_outcome->answer.has_value();
    m_answer->setText(texts.answer);
    m_reached->setText(texts.reached);
    m_message->setText(texts.message);
    m_answer->parentWidget()->setVisible(answered);
    m_message->setVisible(!answered);
    m_apply->setEnabled(answered);
}

// Does nothing without an answer. It applies the last solved request, so the field matches the
// answer shown. The dialog closes before updateParam, so if the update leads to resultChanged, the
// handler finds the dialog closed and does not re-solve.
void GoalDialog::apply()
{
    if (!m_outcome || !m_outcome->answer)
        return;
    const GoalUpdate update =
        goalUpdate(m_calculator.params(), m_request.unknown, m_outcome->answer->value);
    close();
    m_calculator.updateParam(update.field, update.value);
}

// Handles only Enter or Return with no modifier other than the keypad one, so Shift+Enter goes on
// to ModalDialog. A focused button is clicked, Cancel included; otherwise Apply is clicked if it
// is enabled. The key is accepted in every case.
void GoalDialog::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Enter presses the focused button, and anywhere else Apply, as a dialog's default
        // button would.
        if (auto* button = qobject_cast<QAbstractButton*>(focusWidget())) {
            button->click();
        } else if (m_apply->isEnabled()) {
            m_apply->click();
        }
        event->accept();
        return;
    }
    ModalDialog::keyPressEvent(event);
}

// A combo with no current item reports -1; std::max maps that to the first unknown instead of
// reading before the table.
GoalUnknown GoalDialog::unknown() const
{
    const int index = std::max(m_solveFor->currentIndex(), 0);
    return GoalUnknowns[static_cast<std::size_t>(index)];
}

GoalMeasure GoalDialog::measure() const
{
    return m_measure->value() == RealValue ? GoalMeasure::Real : GoalMeasure::Nominal;
}

std::optional<double> GoalDialog::typedTarget() const
{
    // Parses the text as it stands rather than a committed value, so the answer follows each
    // keystroke.
    return parseMoneyInput(m_target->text());
}

std::optional<double> GoalDialog::typedYear() const
{
    bool ok = false;
    const double year = m_year->text().trimmed().toDouble(&ok);
    return ok ? std::optional<double>(year) : std::nullopt;
}

} // namespace vantorel
