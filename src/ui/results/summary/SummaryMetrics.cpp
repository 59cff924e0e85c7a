/*
 * Keeps a strip of captioned figures in step with lists of summary and cost metrics. setItems
 * merges both lists into one ordered sequence keyed by a purpose name. It removes the boxes whose
 * purpose is gone, creates boxes for new purposes at their place, and then writes every caption
 * and value. Each box holds a caption and a value in its own flow layout and sits in the strip's
 * outer flow layout. That outer layout is emptied and refilled in order whenever the set of boxes
 * changes.
 */
#include "ui/results/summary/SummaryMetrics.h"

#include "ui/controls/WrappingLabel.h"
#include "ui/layout/TextFlowLayout.h"
#include "ui/style/Metrics.h"

#include <QLabel>

#include <algorithm>

namespace vantorel {

namespace {

// Purpose names become the prefix of each box's object names and are the key that matches boxes
// across calls; Q_UNREACHABLE holds only while every enumerator has a case.
QString purpose(SummaryMetricKind kind)
{
    switch (kind) {
    case SummaryMetricKind::TotalInvested:
        return QStringLiteral("totalInvested");
    case SummaryMetricKind::SimulationPeriod:
        return QStringLiteral("simulationPeriod");
    case SummaryMetricKind::ProfitMargin:
        return QStringLiteral("profitMargin");
    case SummaryMetricKind::InflationRate:
        return QStringLiteral("inflationRate");
    }
    Q_UNREACHABLE();
}

QString purpose(CostMetricKind kind)
{
    switch (kind) {
    case CostMetricKind::FeesPaid:
        return QStringLiteral("feesPaid");
    case CostMetricKind::TaxPaid:
        return QStringLiteral("taxPaid");
    case CostMetricKind::AfterTax:
        return QStringLiteral("afterTax");
    }
    Q_UNREACHABLE();
}

// One entry of the merged list, summary metrics first and cost metrics after them.
struct Shown {
    QString purpose;
    QString label;
    QString value;
};

} // namespace

SummaryMetrics::SummaryMetrics(QWidget* parent)
    : QFrame(parent)
    , m_layout(new TextFlowLayout(rem(1.5), rem(0.5), this))
{
    setObjectName(QStringLiteral("summaryMetrics"));
    m_layout->setContentsMargins(rem(1), rem(1), rem(1), rem(1));
}

SummaryMetrics::Item SummaryMetrics::createItem(const QString& name)
{
    // The box, caption and value are children of the strip, so deleting the box in setItems also
    // deletes its two labels.
    auto* box = new QWidget(this);
    box->setObjectName(name + QLatin1String("Metric"));
    auto* label = new QLabel(box);
    label->setObjectName(name + QLatin1String("CaptionLabel"));
    label->setProperty("metricRole", QStringLiteral("label"));
    auto* value = new WrappingLabel(box);
    value->setObjectName(name + QLatin1String("ValueLabel"));
    value->setProperty("metricRole", QStringLiteral("value"));
    // A value too long for the line (a long simulation period) wraps within it.
    label->setBuddy(value);
    auto* layout = new TextFlowLayout(rem(0.25), 0, box);
    layout->addWidget(label);
    layout->addWidget(value);
    // The purpose stored here is compared with the new list on each later setItems call.
    return {name, box, label, value};
}

void SummaryMetrics::setItems(const std::vector<SummaryMetric>& metrics,
                              const std::vector<CostMetric>& costItems)
{
    std::vector<Shown> items;
    items.reserve(metrics.size() + costItems.size());
    for (const SummaryMetric& item : metrics)
        items.push_back({purpose(item.kind), item.label, item.value});
    for (const CostMetric& item : costItems)
        items.push_back({purpose(item.kind), item.label, item.value});
    const auto wanted = [&](const QString& name) {
        return std::any_of(items.begin(), items.end(),
                           [&name](const Shown& item) { return item.purpose == name; });
    };
    bool changed = false;
    // After this pass m_items holds only purposes still wanted, in their previous order.
    for (auto it = m_items.begin(); it != m_items.end();) {
        if (wanted(it->purpose)) {
            ++it;
            continue;
        }
        m_layout->removeWidget(it->box);
        delete it->box;
        it = m_items.erase(it);
        changed = true;
    }
    // Walks the new list by index: an entry whose purpose already sits at index i is kept, any
    // other is created and inserted there. Example: old [totalInvested, inflationRate], new
    // [totalInvested, simulationPeriod, inflationRate]; i=0 matches, i=1 inserts simulationPeriod,
    // i=2 then finds inflationRate in place.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i < m_items.size() && m_items[i].purpose == items[i].purpose)
            continue;
        // Items keep one fixed order; the flow has no insertion, so rebuild its sequence.
        m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(i),
                       createItem(items[i].purpose));
        changed = true;
    }
    if (changed) {
        // takeAt(0) returns null once the layout is empty; deleting a taken layout item leaves its
        // widget alive, so the boxes are re-added in m_items order.
        while (QLayoutItem* item = m_layout->takeAt(0))
            delete item;
        for (const Item& item : m_items) {
            m_layout->addWidget(item.box);
            // A box created after the strip is already visible stays hidden until shown.
            item.box->show();
        }
    }
    // After both passes m_items[i] carries the purpose of items[i], so the texts line up by index;
    // they are written on every call, changed or not.
    for (std::size_t i = 0; i < items.size(); ++i) {
        m_items[i].label->setText(items[i].label);
        m_items[i].value->setText(items[i].value);
    }
}

} // namespace vantorel
