#include "ui/results/summary/SummaryCards.h"

#include "localisation/LocaleStore.h"
#include "report/ReportStore.h"
#include "report/SummaryFigures.h"
#include "state/CalculatorStore.h"
#include "ui/controls/BoxShadow.h"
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
{
    setObjectName(QStringLiteral("summaryCards"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // 1rem between the cards and the strip, part of which the cards' shadows take.
    layout->setSpacing(rem(1) - BoxShadow::ReachBelow);
    layout->addWidget(m_grid);
    layout->addWidget(m_metrics);

    connect(&report, &ReportStore::resultChanged, this, &SummaryCards::render);
    // Emitted on every change of language, once the period label follows it.
    connect(&report, &ReportStore::periodLabelChanged, this, &SummaryCards::render);
    connect(&calculator, &CalculatorStore::currencyChanged, this, &SummaryCards::render);
    render();
}

void SummaryCards::render()
{
    const SimulationResult* result = m_report.result();
    if (!result) {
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
    m_grid->setCards(
        summaryCards(result->summary, currency, facts.hasInflation, facts.hasWithdrawals, locale));
    m_metrics->setItems(summaryMetrics(result->summary.totalInvested, m_report.periodLabel(),
                                       result->params.profitMargin, result->params.inflationRate,
                                       currency, facts.hasInflation, locale));
}

} // namespace vantorel
