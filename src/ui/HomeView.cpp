/*
 * Builds the home page's column of blocks: the plan controls, the input form's place, a divider
 * and, while the report store holds a result, the result blocks. showResults adds or deletes the
 * result blocks as the result appears or goes. After building them it calls retranslate so the new
 * summary title gets its text. retranslate also sets the page title and description, and
 * applyViewport shows the divider only below 640 px.
 */
#include "ui/HomeView.h"

#include "localisation/LocaleStore.h"
#include "report/ReportStore.h"
#include "ui/AppContext.h"
#include "ui/Metrics.h"
#include "ui/plans/InvestmentPlanControls.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace vantorel {

namespace {

// Spacing between the home blocks, also used between the result blocks.
constexpr int BlockSpacing = rem(2);

// The place of a block that is not built yet.
QWidget* placeholder(const char* name, QWidget* parent)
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

    // Until the form has its slot for them, the plan controls stand above it.
    m_layout->addWidget(
        new InvestmentPlanControls(context.plans(), context.locale(), context.viewport(), this));
    m_layout->addWidget(placeholder("inputFormSection", this));

    auto* divider = new QFrame(this);
    divider->setObjectName(QStringLiteral("homeDivider"));
    divider->setFixedHeight(1);
    m_divider = divider;
    m_layout->addWidget(m_divider);

    connect(&context.report(), &ReportStore::resultChanged, this, &HomeView::showResults);
    connect(&context.locale(), &LocaleStore::localeChanged, this, &HomeView::retranslate);
    connect(&context.viewport(), &ViewportFlags::changed, this, &HomeView::applyViewport);
    // Runs before retranslate, so a result already present at start has its blocks when the texts
    // are set.
    showResults();
    retranslate();
    applyViewport();
}

void HomeView::retranslate()
{
    const LocaleStore& locale = m_context.locale();
    m_context.pageHead().set(locale.translate("header.pageTitle"),
                             locale.translate("header.pageDescription"));
    // The summary title exists only while the result blocks do.
    if (m_summaryTitle)
        m_summaryTitle->setText(locale.translate("summary.title"));
}

void HomeView::applyViewport()
{
    m_divider->setVisible(!m_context.viewport().fromSm());
}

void HomeView::showResults()
{
    const bool present = m_context.report().result() != nullptr;
    // Nothing changes when the blocks already match whether a result is present, so repeated
    // signals neither rebuild nor delete.
    if (present == (m_results != nullptr))
        return;
    if (present) {
        m_results = buildResultBlocks();
        // Added last, below the divider.
        m_layout->addWidget(m_results);
        retranslate();
    } else {
        // Deleting the blocks also deletes the summary title, their child, so that pointer is
        // cleared as well.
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
    // Kept so that retranslate can set its text; the heading property is for styling.
    m_summaryTitle = new QLabel(summary);
    m_summaryTitle->setObjectName(QStringLiteral("summaryTitleLabel"));
    m_summaryTitle->setProperty("heading", 2);
    summaryLayout->addWidget(m_summaryTitle);
    summaryLayout->addWidget(placeholder("summaryCards", summary));

    layout->addWidget(summary);
    layout->addWidget(placeholder("chartsSection", blocks));
    layout->addWidget(placeholder("resultsTableSection", blocks));
    layout->addWidget(placeholder("explanationsPanel", blocks));
    return blocks;
}

} // namespace vantorel
