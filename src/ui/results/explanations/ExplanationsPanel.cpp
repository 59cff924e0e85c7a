/*
 * Builds the explanations box: a heading with a show/hide button, and a body with fixed
 * explanation lines, seven numbered steps, an example sentence, optional cost paragraphs and an
 * optional range note. retranslate takes the fixed texts from the locale store. renderExample
 * rebuilds the example, the range note and, through renderCosts, the cost paragraphs from the
 * report's current result, the calculator's currency and the locale. applyDetails uses the
 * viewport flag and m_detailsOpen to decide whether the body and the button show. The panel itself
 * paints only the box's shadow, in a margin kept below the box.
 */
#include "ui/results/explanations/ExplanationsPanel.h"

#include "localisation/LocaleStore.h"
#include "report/Explanation.h"
#include "report/RangeFacts.h"
#include "report/ReportStore.h"
#include "state/CalculatorStore.h"
#include "ui/controls/LeadInParagraph.h"
#include "ui/controls/WrappingLabel.h"
#include "ui/services/Accessibility.h"
#include "ui/services/ViewportFlags.h"
#include "ui/style/Metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantorel {

namespace {

// Makes a wrapping plain-text label tagged with the body role, shared by the fixed lines, the cost
// paragraphs and the range note; plain text keeps translated or computed strings from being read
// as markup.
QLabel* bodyLine(QWidget* parent, const QString& name)
{
    auto* label = new WrappingLabel(parent);
    label->setObjectName(name);
    label->setProperty("explanationRole", QStringLiteral("body"));
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// Builds the widget tree and connects the stores; the three calls at the end fill every text and
// set the fold for the state at construction, before any signal has fired.
ExplanationsPanel::ExplanationsPanel(ReportStore& report, CalculatorStore& calculator,
                                     LocaleStore& locale, ViewportFlags& viewport, QWidget* parent)
    : QWidget(parent)
    , m_report(report)
    , m_calculator(calculator)
    , m_locale(locale)
    , m_viewport(viewport)
    , m_shadow(rem(0.5))
{
    setObjectName(QStringLiteral("explanationsPanel"));
    m_box = new QFrame(this);
    m_box->setObjectName(QStringLiteral("explanationsBox"));

    m_title = new WrappingLabel(m_box);
    m_title->setObjectName(QStringLiteral("explanationsTitleLabel"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setContentsMargins(0, 0, 0, rem(0.5));
    m_title->setProperty("heading", 2);
    installAccessibility();

    m_detailsButton = new QPushButton(m_box);
    m_detailsButton->setObjectName(QStringLiteral("explanationsDetailsButton"));
    // m_detailsOpen starts false, so the button begins in its collapsed state.
    setExpandedState(m_detailsButton, m_detailsOpen);
    m_detailsButton->setFlat(true);
    m_detailsButton->setCursor(Qt::PointingHandCursor);
    // Each click flips the flag and reapplies the fold; nothing else writes m_detailsOpen, so new
    // results, currencies and languages leave it as the user set it.
    connect(m_detailsButton, &QPushButton::clicked, this, [this] {
        m_detailsOpen = !m_detailsOpen;
        applyDetails();
    });

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(rem(1));
    // The title takes the spare width (stretch 1), so the button keeps its own size at the right
    // end.
    header->addWidget(m_title, 1, Qt::AlignTop);
    header->addWidget(m_detailsButton, 0, Qt::AlignTop);

    m_body = new QWidget(m_box);
    m_body->setObjectName(QStringLiteral("explanationsBody"));
    m_realValueColumn = bodyLine(m_body, QStringLiteral("realValueColumnLabel"));
    m_howCalculated = bodyLine(m_body, QStringLiteral("howCalculatedLabel"));
    m_howCalculated->setProperty("explanationRole", QStringLiteral("bold"));
    // Names run from step1Label to step7Label, since i + 1 starts the count at one.
    for (std::size_t i = 0; i < m_steps.size(); ++i)
        m_steps[i] = bodyLine(m_body, QStringLiteral("step%1Label").arg(i + 1));
    // "Example:" in bold runs on into the sentence.
    m_example = new LeadInParagraph(m_body);
    m_example->setObjectName(QStringLiteral("exampleParagraph"));
    m_example->setProperty("explanationRole", QStringLiteral("body"));
    m_costs = new QWidget(m_body);
    m_costs->setObjectName(QStringLiteral("costExplanations"));
    auto* costs = new QVBoxLayout(m_costs);
    // 0.75rem above, part of the box so that it goes with it.
    costs->setContentsMargins(0, rem(0.75), 0, 0);
    costs->setSpacing(rem(0.5));
    // Hidden until renderCosts finds at least one paragraph.
    m_costs->hide();
    m_range = bodyLine(m_body, QStringLiteral("rangeExplanationLabel"));
    // Hidden until renderExample gets a non-empty range text.
    m_range->hide();

    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(m_realValueColumn);
    body->addSpacing(rem(0.75));
    body->addWidget(m_howCalculated);
    for (QLabel* step : m_steps)
        body->addWidget(step);
    body->addSpacing(rem(0.75));
    body->addWidget(m_example);
    body->addWidget(m_costs);
    // Its own spacing, so that nothing is left of it while the range is not shown.
    m_range->setContentsMargins(0, rem(0.75), 0, 0);
    body->addWidget(m_range);

    auto* layout = new QVBoxLayout(m_box);
    // 1.5rem inside the 1 px border.
    const int inset = rem(1.5) + 1;
    layout->setContentsMargins(inset, inset, inset, inset);
    layout->setSpacing(0);
    layout->addLayout(header);
    layout->addWidget(m_body);

    // The box's shadow is drawn here, in room kept below the box.
    auto* outer = new QVBoxLayout(this);
    // The box fills the panel except this bottom margin, so m_box->geometry() in paintEvent gives
    // the box's place in this widget's coordinates.
    outer->setContentsMargins(0, 0, 0, BoxShadow::ReachBelow);
    outer->addWidget(m_box);

    // A new result or currency changes only computed sentences, never the fixed texts, so
    // re-rendering the example is enough.
    connect(&report, &ReportStore::resultChanged, this, &ExplanationsPanel::renderExample);
    connect(&calculator, &CalculatorStore::currencyChanged, this,
            &ExplanationsPanel::renderExample);
    // A language change needs both steps: retranslate for the fixed texts, then renderExample
    // because the example, range and cost sentences are formatted for the locale.
    connect(&locale, &LocaleStore::localeChanged, this, [this] {
        retranslate();
        renderExample();
    });
    // Crossing the width threshold changes only the fold, not any text.
    connect(&viewport, &ViewportFlags::changed, this, &ExplanationsPanel::applyDetails);
    retranslate();
    renderExample();
    applyDetails();
}

// Keys for the steps are built from the index: index 0 gives explanations.step1 and index 6 gives
// explanations.step7. It ends with applyDetails because the show/hide button's text is translated
// there.
void ExplanationsPanel::retranslate()
{
    m_title->setText(m_locale.translate("explanations.title"));
    m_realValueColumn->setText(m_locale.translate("explanations.realValueColumn"));
    m_howCalculated->setText(m_locale.translate("explanations.howCalculatedTitle"));
    for (std::size_t i = 0; i < m_steps.size(); ++i) {
        const std::string key = "explanations.step" + std::to_string(i + 1);
        m_steps[i]->setText(m_locale.translate(key));
    }
    applyDetails();
}

// Without a result it returns early and leaves the earlier example, range and cost paragraphs in
// place. Otherwise it sets the lead-in and sentence, shows the range note only when
// rangeExplanation returns text, and refreshes the cost paragraphs in the same currency.
void ExplanationsPanel::renderExample()
{
    const SimulationResult* result = m_report.result();
    if (!result)
        return;
    const QString sentence =
        explanationExample(*result, m_calculator.currency(), m_locale.currentLocale());
    m_example->setTexts(m_locale.translate("explanations.exampleTitle"), sentence);
    const QString range = rangeExplanation(result->params, m_locale.currentLocale());
    m_range->setText(range);
    m_range->setVisible(!range.isEmpty());
    renderCosts(m_calculator.currency());
}

// Matches the label list to the paragraph list in length, then sets texts by index. For example, 3
// labels and 2 paragraphs delete the last label, while 1 label and 2 paragraphs append one to
// m_costs's layout. A missing result gives an empty list, which deletes every label and hides the
// container.
void ExplanationsPanel::renderCosts(const QString& currency)
{
    const SimulationResult* result = m_report.result();
    const std::vector<QString> paragraphs =
        result ? costExplanations(*result, currency, m_locale.currentLocale())
               : std::vector<QString>{};
    const auto count = static_cast<qsizetype>(paragraphs.size());
    // Paragraphs are reused in place; only a change in their number adds or removes any.
    while (m_costParagraphs.size() > count)
        delete m_costParagraphs.takeLast();
    while (m_costParagraphs.size() < count) {
        QLabel* paragraph = bodyLine(m_costs, QStringLiteral("costExplanationLabel"));
        m_costs->layout()->addWidget(paragraph);
        // A child created after its parent has been shown stays hidden until shown, so each new
        // label is shown itself.
        paragraph->show();
        m_costParagraphs.append(paragraph);
    }
    for (qsizetype i = 0; i < count; ++i)
        m_costParagraphs[i]->setText(paragraphs[static_cast<std::size_t>(i)]);
    // Hiding the container when it is empty also drops its 0.75rem top margin.
    m_costs->setVisible(count > 0);
}

// From the sm breakpoint up, the body always shows and the button is hidden; below it, the button
// shows and the body follows m_detailsOpen. The button's text and expanded state are rewritten
// each time so they match the flag after a click or a language change.
void ExplanationsPanel::applyDetails()
{
    const bool wide = m_viewport.fromSm();
    m_detailsButton->setVisible(!wide);
    m_detailsButton->setText(m_locale.translate(m_detailsOpen ? "explanations.hideDetails"
                                                              : "explanations.showDetails"));
    setExpandedState(m_detailsButton, m_detailsOpen);
    m_body->setVisible(wide || m_detailsOpen);
}

// Paints only the shadow around the box's geometry; the box and its children are painted over it.
void ExplanationsPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_shadow.paint(painter, m_box->geometry());
}

// Repaints the whole panel, so the shadow follows the box's new size rather than only the newly
// exposed area.
void ExplanationsPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    update();
}

} // namespace vantorel
