/*
 * Shows the range-of-outcomes lines while the range store is active, and re-renders whenever the
 * range, the currency or the locale changes. render uses the latest finished range if there is
 * one, otherwise a single pending line. It fades the frame while that range no longer matches the
 * current parameters. Labels are added as the line count grows, and hidden rather than deleted
 * when it shrinks.
 */
#include "ui/results/summary/RangeSummary.h"

#include "localisation/LocaleStore.h"
#include "report/RangeFacts.h"
#include "state/CalculatorStore.h"
#include "state/RangeStore.h"
#include "ui/controls/WrappingLabel.h"
#include "ui/style/Metrics.h"

#include <QGraphicsOpacityEffect>
#include <QVBoxLayout>

namespace vantorel {

RangeSummary::RangeSummary(const RangeStore& range, const CalculatorStore& calculator,
                           const LocaleStore& locale, QWidget* parent)
    : QFrame(parent)
    , m_range(range)
    , m_calculator(calculator)
    , m_locale(locale)
    , m_layout(new QVBoxLayout(this))
    , m_fade(new QGraphicsOpacityEffect(this))
{
    // The effect is built once and switched on only while the lines are stale.
    m_fade->setOpacity(0.45);
    m_fade->setEnabled(false);
    setGraphicsEffect(m_fade);
    setObjectName(QStringLiteral("rangeSummary"));
    m_layout->setContentsMargins(rem(1), rem(0.75), rem(1), rem(0.75));
    m_layout->setSpacing(rem(0.25));
    connect(&range, &RangeStore::rangeChanged, this, &RangeSummary::render);
    connect(&calculator, &CalculatorStore::currencyChanged, this, &RangeSummary::render);
    connect(&locale, &LocaleStore::localeChanged, this, &RangeSummary::render);
    render();
}

QStringList RangeSummary::lines() const
{
    QStringList texts;
    for (const QLabel* line : m_lines) {
        if (!line->isHidden())
            texts.append(line->text());
    }
    return texts;
}

void RangeSummary::render()
{
    // While inactive, it hides and returns early, and the labels keep their old texts.
    setVisible(m_range.active());
    if (!m_range.active())
        return;
    const OutcomeRange* current = m_range.current();
    const OutcomeRange* shown = m_range.latestRange();
    const QString pending = m_locale.translate("range.summaryPending");
    std::vector<QString> texts;
    if (shown)
        texts = rangeSummaryLines(*shown, m_calculator.currency(), m_locale.currentLocale());
    else
        texts.push_back(pending);
    // Stale means a range is shown but none matches the current parameters; before the first run
    // shown is null, so the pending line appears unfaded.
    m_stale = shown && !current;
    m_fade->setEnabled(m_stale);
    // The pending text goes into the accessible description only while faded, so the fading also
    // reaches assistive technology.
    setAccessibleDescription(m_stale ? pending : QString());
    // Labels are kept and relabelled; only a longer list adds some.
    while (m_lines.size() < texts.size()) {
        auto* label = new WrappingLabel(this);
        label->setObjectName(QStringLiteral("rangeSummaryLine%1Label").arg(m_lines.size() + 1));
        label->setProperty("metricRole", QStringLiteral("value"));
        m_layout->addWidget(label);
        m_lines.push_back(label);
    }
    // With 3 labels and 2 texts, the first two get their texts and the third is hidden; lines()
    // skips hidden labels.
    for (std::size_t index = 0; index < m_lines.size(); ++index) {
        const bool used = index < texts.size();
        if (used)
            m_lines[index]->setText(texts[index]);
        m_lines[index]->setVisible(used);
    }
}

} // namespace vantorel
