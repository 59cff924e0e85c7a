/*
 * Builds the chart cards: a white rounded card holding a wrapped heading above a BaseLineChart. A
 * card gets a fresh configuration whenever the report's result, the compared plans or the locale
 * change. ChartCard wires those signals and handles painting and translation, while GrowthChart
 * and ProfitChart supply buildConfig. Each derived class calls rebuild at the end of its own
 * constructor, because the base constructor cannot reach the override. GrowthChart also follows
 * the currency and the outcome range, and skips range changes that would not alter what it draws.
 */
#include "ui/results/charts/ChartCard.h"

#include "localisation/LocaleStore.h"
#include "report/ReportStore.h"
#include "state/CalculatorStore.h"
#include "state/ComparisonStore.h"
#include "state/RangeStore.h"
#include "ui/results/charts/BaseLineChart.h"
#include "ui/style/Metrics.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace vantorel {

namespace {

constexpr double CornerRadius = rem(0.5);

} // namespace

ChartCard::ChartCard(const char* purpose, const char* headingKey, const ReportStore& report,
                     const CalculatorStore& calculator, const ComparisonStore& comparison,
                     const LocaleStore& locale, QWidget* parent)
    : QWidget(parent)
    , m_report(report)
    , m_calculator(calculator)
    , m_comparison(comparison)
    , m_locale(locale)
    , m_headingKey(headingKey)
{
    // purpose prefixes every object name: "growth" gives growthChart, growthChartTitleLabel and
    // growthBaseLineChart.
    const QString name = QString::fromLatin1(purpose);
    setObjectName(name + QStringLiteral("Chart"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(rem(1.5), rem(1.5), rem(1.5), rem(1.5));
    layout->setSpacing(rem(1));
    m_heading = new QLabel(this);
    m_heading->setObjectName(name + QStringLiteral("ChartTitleLabel"));
    m_heading->setProperty("heading", 2);
    // On two lines rather than widening a narrow page.
    m_heading->setWordWrap(true);
    layout->addWidget(m_heading);
    m_chart = new BaseLineChart(calculator, this);
    m_chart->setObjectName(name + QStringLiteral("BaseLineChart"));
    layout->addWidget(m_chart);

    connect(&report, &ReportStore::resultChanged, this, &ChartCard::rebuild);
    connect(&comparison, &ComparisonStore::comparisonChanged, this, &ChartCard::rebuild);
    // Retranslating first means the heading and the accessible name are already in the new
    // language when the chart is rebuilt.
    connect(&locale, &LocaleStore::localeChanged, this, [this] {
        retranslate();
        rebuild();
    });
    retranslate();
}

void ChartCard::rebuild()
{
    std::optional<ChartConfig> config = buildConfig();
    // With no result the card hides, and the chart is handed an empty configuration that clears
    // what it showed.
    setVisible(config.has_value());
    m_chart->setConfig(std::move(config));
}

void ChartCard::retranslate()
{
    m_heading->setText(m_locale.translate(m_headingKey));
    // The accessible name follows the heading text, so it changes with every language change.
    m_chart->setAccessibleName(m_heading->text());
}

void ChartCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // No pen is set, so the card is a filled rounded rectangle with no outline.
    painter.drawRoundedRect(QRectF(rect()), CornerRadius, CornerRadius);
}

GrowthChart::GrowthChart(const ReportStore& report, const RangeStore& range,
                         const CalculatorStore& calculator, const ComparisonStore& comparison,
                         const LocaleStore& locale, QWidget* parent)
    : ChartCard("growth", "chart.growthOverTime", report, calculator, comparison, locale, parent)
    , m_range(range)
{
    // The legend labels carry the currency.
    connect(&calculator, &CalculatorStore::currencyChanged, this, &GrowthChart::rebuild);
    connect(&range, &RangeStore::rangeChanged, this, &GrowthChart::followRange);
    rebuild();
}

void GrowthChart::followRange()
{
    const SimulationResult* result = m_report.result();
    const bool current = m_range.current() != nullptr;
    // A rebuild is skipped only when a result exists and the latest range version and whether a
    // current range exists both match what was last drawn. Without a result, it rebuilds, which
    // hides the card.
    if (result && m_range.latestVersion() == m_drawnVersion && current == m_drawnCurrent)
        return;
    rebuild();
}

std::optional<ChartConfig> GrowthChart::buildConfig() const
{
    const SimulationResult* result = m_report.result();
    if (!result)
        return std::nullopt;
    // Recorded here, in a const method and hence in mutable fields, even when the range is not
    // shown, so followRange compares against the last build.
    m_drawnVersion = m_range.latestVersion();
    m_drawnCurrent = m_range.current() != nullptr;
    const bool hasInflation = m_report.facts().hasInflation;
    ChartConfig config =
        growthChartConfig(*result, hasInflation, m_locale.currentLocale(), m_calculator.currency());
    // The compared lines before the range, so that the median stays beside its bands in the
    // legend and the range reaches across the longest plan's years.
    if (!m_comparison.compared().empty())
        config = withComparedPlans(std::move(config), m_comparison.compared(),
                                   &YearlyResult::portfolioValue, m_locale.currentLocale());
    if (!result->params.showRange)
        return config;
    // Only the range of exactly this result's parameters is current; any other is drawn
    // faded, or not at all before the first run ends, with the legend in place meanwhile.
    static const OutcomeRange none;
    // A null here means the latest range belongs to other parameters, and the shown range is then
    // marked stale.
    const OutcomeRange* current = m_range.currentFor(result->params);
    // Before any range exists, an empty static range is passed, so the legend entries still
    // appear.
    const OutcomeRange& shown = m_range.latestRange() ? *m_range.latestRange() : none;
    return withOutcomeRange(std::move(config), *result, shown, hasInflation, current == nullptr,
                            m_locale.currentLocale());
}

ProfitChart::ProfitChart(const ReportStore& report, const CalculatorStore& calculator,
                         const ComparisonStore& comparison, const LocaleStore& locale,
                         QWidget* parent)
    : ChartCard("profit", "chart.profitAnalysis", report, calculator, comparison, locale, parent)
{
    rebuild();
}

std::optional<ChartConfig> ProfitChart::buildConfig() const
{
    const SimulationResult* result = m_report.result();
    if (!result)
        return std::nullopt;
    ChartConfig config =
        profitChartConfig(*result, m_report.facts().hasInflation, m_locale.currentLocale());
    // With no compared plans, the plan's own configuration is shown unchanged.
    if (m_comparison.compared().empty())
        return config;
    // Beside the plan's own leading line, the annual profit, on the same scale.
    return withComparedPlans(std::move(config), m_comparison.compared(),
                             &YearlyResult::annualProfit, m_locale.currentLocale());
}

} // namespace vantorel
