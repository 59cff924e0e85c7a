/*
 * Builds the summary of the current result as a vertical stack of the headline card grid, the
 * metrics strip and a fees line, all filled by render from the report, calculator and locale
 * stores. render runs once in the constructor and again on each new result, period label change
 * and currency change. Each run hands fresh lists to the grid and the strip, which update their
 * widgets in place. With no result the whole widget hides and render returns early, so the
 * children keep their last content until a result comes back.
 */
#include "ui/results/summary/SummaryCards.h"

#include "localisation/LocaleStore.h"
#include "report/ReportStore.h"
#include "report/SummaryFigures.h"
#include "state/CalculatorStore.h"
#include "ui/controls/BoxShadow.h"
#include "ui/controls/WrappingLabel.h"
#include "ui/results/summary/SummaryCardGrid.h"
#include "ui/results/summary/SummaryMetrics.h"
#include "ui/style/Metrics.h"

#include <QVBoxLayout>

namespace vantorel {

SummaryCards::SummaryCards(ReportStore& report, CalculatorStore& calculator, LocaleStore& locale,
                           ViewportFlags& viewport, QWidget* parent)
    : QWidget(parent)
    , m_report(report)
    , m_calculator(calculator)
    , m_locale(locale)
    , m_grid(new SummaryCardGrid(viewport, this))
    , m_metrics(new SummaryMetrics(this))
    , m_feesCost(new WrappingLabel(this))
{
    setObjectName(QStringLiteral("summaryCards"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // 1rem between the cards and the strip, part of which the cards' shadows take.
    layout->setSpacing(rem(1) - BoxShadow::ReachBelow);
    layout->addWidget(m_grid);
    layout->addWidget(m_metrics);
    m_feesCost->setObjectName(QStringLiteral("feesCostLabel"));
    // In the strip's caption style, under its text.
    m_feesCost->setProperty("metricRole", QStringLiteral("label"));
    m_feesCost->setContentsMargins(rem(1), 0, rem(1), 0);
    m_feesCost->setTextFormat(Qt::PlainText);
    // Stays hidden until render finds a fees line; from then on render sets its visibility on each
    // run.
    m_feesCost->hide();
    layout->addWidget(m_feesCost);

    connect(&report, &ReportStore::resultChanged, this, &SummaryCards::render);
    // Emitted on every change of language, once the period label follows it.
    connect(&report, &ReportStore::periodLabelChanged, this, &SummaryCards::render);
    connect(&calculator, &CalculatorStore::currencyChanged, this, &SummaryCards::render);
    // Matches the stores at construction; with no result yet, this call hides the widget.
    render();
}

void SummaryCards::render()
{
    const SimulationResult* result = m_report.result();
    if (!result) {
        // m_empty records the last state, so hide() and show() run only when a result goes or
        // comes, not on every render.
        if (!m_empty) {
            m_empty = true;
            hide();
        }
        return;
    }
    if (m_empty) {
        m_empty = false;
        show();
    }
    const ResultFacts& facts = m_report.facts();
    const CurrencyCode& currency = m_calculator.currency();
    const LocaleCode& locale = m_locale.currentLocale();
    // The facts' inflation and withdrawal flags go to summaryCards, so the list of cards handed to
    // the grid can differ from one result to the next.
    m_grid->setCards(
        summaryCards(result->summary, currency, facts.hasInflation, facts.hasWithdrawals, locale));
    // Captioned as the strip's other items are, with the language's own punctuation.
    std::vector<CostMetric> costItems = costMetrics(*result, currency, locale);
    // Each cost caption is wrapped in the costs.metricCaption text under its label parameter;
    // translate takes its parameters as std::string.
    for (CostMetric& item : costItems)
        item.label =
            m_locale.translate("costs.metricCaption", {{"label", item.label.toStdString()}});
    m_metrics->setItems(summaryMetrics(result->summary.totalInvested, m_report.periodLabel(),
                                       result->params.profitMargin, result->params.inflationRate,
                                       currency, facts.hasInflation, locale),
                        costItems);
    const QString feesCost = feesCostLine(facts, currency, locale);
    m_feesCost->setText(feesCost);
    // An empty line means no fee, and the label then hides instead of holding an empty row under
    // the strip.
    m_feesCost->setVisible(!feesCost.isEmpty());
}

} // namespace vantorel
