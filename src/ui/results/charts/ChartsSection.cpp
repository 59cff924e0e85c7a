#include "ui/results/charts/ChartsSection.h"

#include "localisation/LocaleStore.h"
#include "state/CalculatorStore.h"
#include "ui/controls/SegmentedButton.h"
#include "ui/controls/ToggleSwitch.h"
#include "ui/layout/FlowLayout.h"
#include "ui/results/charts/ChartCard.h"
#include "ui/style/Metrics.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace vantorel {

namespace {

const QString Growth = QStringLiteral("growth");
const QString Profit = QStringLiteral("profit");

} // namespace

ChartsSection::ChartsSection(const ReportStore& report, const RangeStore& range,
                             const CalculatorStore& calculator, const ComparisonStore& comparison,
                             const LocaleStore& locale, QWidget* parent)
    : QWidget(parent)
    , m_report(report)
    , m_range(range)
    , m_calculator(calculator)
    , m_comparison(comparison)
    , m_locale(locale)
    , m_shadow(rem(0.5))
{
    setObjectName(QStringLiteral("chartsSection"));
    auto* layout = new QVBoxLayout(this);
    // The chart card's shadow is drawn here, in room kept below the card.
    layout->setContentsMargins(0, 0, 0, BoxShadow::ReachBelow);
    layout->setSpacing(rem(1));

    // The chooser at the title's right, or below it when a narrow window cannot hold both.
    auto* header = new FlowLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacings(rem(1), rem(0.5));
    header->setLastItemAtEnd(true);
    header->setCentredInLine(true);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("chartsTitleLabel"));
    m_title->setProperty("heading", 2);
    header->addWidget(m_title);
    // The switch and the chooser stay together at the right, one above the other when even
    // their line cannot hold both.
    auto* controls = new QWidget(this);
    controls->setObjectName(QStringLiteral("chartControls"));
    auto* controlsLayout = new FlowLayout(controls);
    controlsLayout->setSpacings(rem(1), rem(0.5));
    controlsLayout->setCentredInLine(true);
    m_showRange = new ToggleSwitch(controls);
    m_showRange->setObjectName(QStringLiteral("showRangeToggleSwitch"));
    controlsLayout->addWidget(m_showRange);
    m_chooser = new SegmentedButton(controls);
    m_chooser->setObjectName(QStringLiteral("chartKindSegmentedButton"));
    controlsLayout->addWidget(m_chooser);
    header->addWidget(controls);
    m_header = header;
    layout->addLayout(header);

    m_showRange->setChecked(calculator.params().showRange);
    connect(&calculator, &CalculatorStore::paramsChanged, this,
            [this] { m_showRange->setChecked(m_calculator.params().showRange); });
    connect(m_showRange, &ToggleSwitch::toggledByUser, this, &ChartsSection::showRangeChanged);

    connect(m_chooser, &SegmentedButton::valueChosen, this, &ChartsSection::choose);
    connect(&locale, &LocaleStore::localeChanged, this, &ChartsSection::retranslate);
    retranslate();
    choose(Growth);
}

QString ChartsSection::chosen() const
{
    return m_chooser->value();
}

void ChartsSection::addHeadingControl(QWidget* control)
{
    // Between the title and the chart controls, which stay last and so at the right end.
    QLayoutItem* controls = m_header->takeAt(m_header->count() - 1);
    m_header->addWidget(control);
    m_header->addItem(controls);
    // Tab reaches it just before the range switch, as it reads. Qt orders only widgets that
    // take the focus, so the order starts from the last such one before the switch.
    QWidget* before = m_showRange->previousInFocusChain();
    while (before != m_showRange && before->focusPolicy() == Qt::NoFocus)
        before = before->previousInFocusChain();
    if (before != m_showRange)
        QWidget::setTabOrder(before, control);
    QWidget::setTabOrder(control, m_showRange);
    QWidget::setTabOrder(m_showRange, m_chooser);
}

void ChartsSection::retranslate()
{
    m_title->setText(m_locale.translate("chart.sectionTitle"));
    m_chooser->setOptions({m_locale.translate("chart.optionGrowth"), Growth},
                          {m_locale.translate("chart.optionProfit"), Profit});
    m_chooser->setAccessibleName(m_title->text());
    m_showRange->setText(m_locale.translate("range.showRange"));
}

void ChartsSection::choose(const QString& kind)
{
    m_chooser->setValue(kind);
    // The range is drawn on the growth chart only.
    m_showRange->setVisible(kind != Profit);
    // The chart that is no longer chosen goes with its widget.
    delete m_chart;
    if (kind == Profit)
        m_chart = new ProfitChart(m_report, m_calculator, m_comparison, m_locale, this);
    else
        m_chart = new GrowthChart(m_report, m_range, m_calculator, m_comparison, m_locale, this);
    BoxShadow::repaintParentWith(m_chart);
    layout()->addWidget(m_chart);
}

void ChartsSection::paintEvent(QPaintEvent*)
{
    if (!m_chart || !m_chart->isVisible())
        return;
    QPainter painter(this);
    m_shadow.paint(painter, m_chart->geometry());
}

} // namespace vantorel
