#include "ui/results/charts/ChartsSection.h"

#include "localisation/LocaleStore.h"
#include "ui/controls/SegmentedButton.h"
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

ChartsSection::ChartsSection(const ReportStore& report, const CalculatorStore& calculator,
                             const LocaleStore& locale, QWidget* parent)
    : QWidget(parent)
    , m_report(report)
    , m_calculator(calculator)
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
    m_chooser = new SegmentedButton(this);
    m_chooser->setObjectName(QStringLiteral("chartKindSegmentedButton"));
    header->addWidget(m_chooser);
    m_header = header;
    layout->addLayout(header);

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
    // Between the title and the chooser, which stays last and so at the right end.
    QLayoutItem* chooser = m_header->takeAt(m_header->count() - 1);
    m_header->addWidget(control);
    m_header->addItem(chooser);
    // Tab reaches it just before the chooser, as it reads. Qt orders only widgets that take
    // the focus, so the order starts from the last such one before the chooser.
    QWidget* before = m_chooser->previousInFocusChain();
    while (before != m_chooser && before->focusPolicy() == Qt::NoFocus)
        before = before->previousInFocusChain();
    if (before != m_chooser)
        QWidget::setTabOrder(before, control);
    QWidget::setTabOrder(control, m_chooser);
}

void ChartsSection::retranslate()
{
    m_title->setText(m_locale.translate("chart.sectionTitle"));
    m_chooser->setOptions({m_locale.translate("chart.optionGrowth"), Growth},
                          {m_locale.translate("chart.optionProfit"), Profit});
    m_chooser->setAccessibleName(m_title->text());
}

void ChartsSection::choose(const QString& kind)
{
    m_chooser->setValue(kind);
    // The chart that is no longer chosen goes with its widget.
    delete m_chart;
    if (kind == Profit)
        m_chart = new ProfitChart(m_report, m_calculator, m_locale, this);
    else
        m_chart = new GrowthChart(m_report, m_calculator, m_locale, this);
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
