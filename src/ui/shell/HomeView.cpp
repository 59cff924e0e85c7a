#include "ui/shell/HomeView.h"

#include "localisation/LocaleStore.h"
#include "report/ReportStore.h"
#include "state/CalculatorStore.h"
#include "ui/form/InputForm.h"
#include "ui/layout/FlowLayout.h"
#include "ui/plans/InvestmentPlanControls.h"
#include "ui/results/charts/ChartsSection.h"
#include "ui/results/compare/CompareButton.h"
#include "ui/results/compare/PlanComparison.h"
#include "ui/results/explanations/ExplanationsPanel.h"
#include "ui/results/goal/GoalButton.h"
#include "ui/results/summary/RangeSummary.h"
#include "ui/results/summary/SummaryCards.h"
#include "ui/results/table/ResultsTable.h"
#include "ui/services/AfterFirstFrame.h"
#include "ui/services/AppContext.h"
#include "ui/style/Metrics.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace vantorel {

namespace {

constexpr int BlockSpacing = rem(2);

// A named block of the page that holds one view.
QWidget* section(const char* name, QWidget* parent)
{
    auto* block = new QWidget(parent);
    block->setObjectName(QString::fromLatin1(name));
    return block;
}

} // namespace

HomeView::HomeView(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("homeView"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(BlockSpacing);

    auto* formSection = new QWidget(this);
    formSection->setObjectName(QStringLiteral("inputFormSection"));
    auto* formLayout = new QVBoxLayout(formSection);
    formLayout->setContentsMargins(0, 0, 0, 0);
    m_form = new InputForm(context, formSection);
    formLayout->addWidget(m_form);
    // The plan controls stand in the form's heading row. They read the plans once the window
    // is on screen.
    QWidget* slot = m_form->planControlsSlot();
    m_form->placePlanControls(new InvestmentPlanControls(
        context.plans(), context.locale(), context.viewport(), context.clock(),
        context.saveFileDialog(), context.openFileDialog(), slot));
    m_layout->addWidget(formSection);

    auto* divider = new QFrame(this);
    divider->setObjectName(QStringLiteral("homeDividerFrame"));
    divider->setFixedHeight(1);
    m_divider = divider;
    m_layout->addWidget(m_divider);
    // While the results grow or shrink, the view keeps its old height for a moment: the
    // difference goes here, not into the form, which would be laid out and painted twice.
    m_layout->addStretch(1);

    connect(&context.report(), &ReportStore::resultChanged, this, &HomeView::showResults);
    connect(&context.locale(), &LocaleStore::localeChanged, this, &HomeView::retranslate);
    connect(&context.viewport(), &ViewportFlags::changed, this, &HomeView::applyViewport);
    retranslate();
    applyViewport();
}

HomeView::~HomeView()
{
    // Destroying the focused control hands the focus on; an input of the form that took it
    // would commit into views already torn down.
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
}

void HomeView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_resultsAsked)
        return;
    m_resultsAsked = true;
    // The results lie below the form, out of the first frame's sight: they are built just
    // after it, which brings the window up sooner.
    afterFirstFrame(this, [this] {
        m_firstFrameShown = true;
        showResults();
    });
}

void HomeView::retranslate()
{
    const LocaleStore& locale = m_context.locale();
    m_context.pageHead().set(locale.translate("header.pageTitle"),
                             locale.translate("header.pageDescription"));
    if (m_summaryTitle)
        m_summaryTitle->setText(locale.translate("summary.title"));
}

void HomeView::applyViewport()
{
    m_divider->setVisible(!m_context.viewport().fromSm());
}

void HomeView::showResults()
{
    if (!m_firstFrameShown)
        return;
    const bool present = m_context.report().result() != nullptr;
    if (present == (m_results != nullptr))
        return;
    if (present) {
        m_results = buildResultBlocks();
        m_layout->insertWidget(m_layout->count() - 1, m_results);
        retranslate();
    } else {
        delete m_results;
        m_results = nullptr;
        m_summaryTitle = nullptr;
    }
}

QWidget* HomeView::buildResultBlocks()
{
    auto* blocks = new QWidget(this);
    blocks->setObjectName(QStringLiteral("resultBlocks"));
    auto* layout = new QVBoxLayout(blocks);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(BlockSpacing);

    auto* summary = new QWidget(blocks);
    summary->setObjectName(QStringLiteral("summarySection"));
    auto* summaryLayout = new QVBoxLayout(summary);
    summaryLayout->setContentsMargins(0, 0, 0, 0);
    summaryLayout->setSpacing(rem(1));
    m_summaryTitle = new QLabel(summary);
    m_summaryTitle->setObjectName(QStringLiteral("summaryTitleLabel"));
    m_summaryTitle->setProperty("heading", 2);
    // The heading with the goal dialog's button at its right, or below it when a narrow
    // window cannot hold both on one line.
    auto* summaryHeading = new FlowLayout;
    summaryHeading->setSpacings(rem(1), rem(0.5));
    summaryHeading->setLastItemAtEnd(true);
    summaryHeading->setCentredInLine(true);
    summaryHeading->addWidget(m_summaryTitle);
    summaryHeading->addWidget(
        new GoalButton(m_context.calculator(), m_context.report(), m_context.locale(), summary));
    summaryLayout->addLayout(summaryHeading);
    summaryLayout->addWidget(new SummaryCards(m_context.report(), m_context.calculator(),
                                              m_context.locale(), m_context.viewport(), summary));
    summaryLayout->addWidget(
        new RangeSummary(m_context.range(), m_context.calculator(), m_context.locale(), summary));
    summaryLayout->addWidget(new PlanComparison(
        m_context.report(), m_context.calculator(), m_context.comparison(), m_context.range(),
        m_context.comparedRanges(), m_context.locale(), summary));

    layout->addWidget(summary);
    auto* charts = new ChartsSection(m_context.report(), m_context.range(), m_context.calculator(),
                                     m_context.comparison(), m_context.locale(), blocks);
    connect(charts, &ChartsSection::showRangeChanged, this,
            [this](bool on) { m_context.calculator().updateParam(ParamField::ShowRange, on); });
    charts->addHeadingControl(
        new CompareButton(m_context.plans(), m_context.comparison(), m_context.locale(), charts));
    layout->addWidget(charts);
    auto* tableSection = section("resultsTableSection", blocks);
    auto* tableLayout = new QVBoxLayout(tableSection);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->addWidget(
        new ResultsTable(m_context.report(), m_context.calculator(), &m_context.plans(),
                         &m_context.range(), m_context.locale(), m_context.viewport(),
                         m_context.clock(), m_context.saveFileDialog(), tableSection));
    layout->addWidget(tableSection);
    layout->addWidget(new ExplanationsPanel(m_context.report(), m_context.calculator(),
                                            m_context.locale(), m_context.viewport(), blocks));
    return blocks;
}

} // namespace vantorel
