/*
 * Mirrors the plans store as a flat list of entries in sortedPlans order, with a hash from id to
 * row. refresh patches rows in place when only update times changed and rebuilds both containers
 * otherwise. Date and accessibility texts are formatted when read, using the current locale, so a
 * locale change only announces DateTextRole as changed for every row.
 */
#include "ui/plans/PlanListModel.h"

#include "localisation/LocaleStore.h"
#include "state/PlansStore.h"
#include "ui/plans/PlanFacts.h"

namespace vantorel {

PlanListModel::PlanListModel(PlansStore& plans, LocaleStore& locale, QObject* parent)
    : QAbstractListModel(parent)
    , m_plans(plans)
    , m_locale(locale)
{
    connect(&plans, &PlansStore::plansChanged, this, &PlanListModel::refresh);
    connect(&locale, &LocaleStore::localeChanged, this, [this] {
        // With no entries, index(rowCount() - 1) would be row -1 and the range invalid.
        if (!m_entries.isEmpty())
            Q_EMIT dataChanged(index(0), index(rowCount() - 1), {DateTextRole});
    });
    refresh();
}

int PlanListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant PlanListModel::data(const QModelIndex& index, int role) const
{
    // A stale index pointing past the entries yields an empty value rather than an out-of-range
    // read.
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const Entry& entry = m_entries[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return entry.name;
    case IdRole:
        return entry.id;
    case IsDefaultRole:
        return entry.isDefault;
    case DateTextRole:
        return planDateText(entry.updatedAt, m_locale.currentLocale());
    case Qt::AccessibleDescriptionRole: {
        const QString date = planDateText(entry.updatedAt, m_locale.currentLocale());
        if (!entry.isDefault)
            return date;
        const QString badge = m_locale.translate("plans.defaultBadge");
        // A default plan is described as the translated badge, a comma and the date; the badge
        // alone when there is no date.
        return date.isEmpty() ? badge : badge + QStringLiteral(", ") + date;
    }
    default:
        return {};
    }
}

int PlanListModel::rowOf(const QString& id) const
{
    return m_rows.value(id, -1);
}

void PlanListModel::refresh()
{
    const QList<InvestmentPlan>& plans = m_plans.plans();
    // Sorting under the collation is what costs; a use record changes neither names nor
    // defaults, so the order stands and only the rows' texts may change.
    bool sameOrder = plans.size() == m_entries.size();
    // The lookup goes through m_rows, so the store's order need not match the sorted order. A
    // renamed plan, a changed default, or an id that is not present ends the check and forces a
    // full reset.
    for (qsizetype index = 0; sameOrder && index < plans.size(); ++index) {
        const InvestmentPlan& plan = plans[index];
        const auto row = m_rows.constFind(plan.id);
        sameOrder = row != m_rows.cend() && m_entries[*row].name == plan.name &&
                    m_entries[*row].isDefault == plan.isDefault;
    }
    if (sameOrder) {
        for (const InvestmentPlan& plan : plans) {
            // Every id was found in the check above, so value() never falls back to its default
            // here.
            const int row = m_rows.value(plan.id);
            if (m_entries[row].updatedAt == plan.updatedAt)
                continue;
            m_entries[row].updatedAt = plan.updatedAt;
            Q_EMIT dataChanged(index(row), index(row));
        }
        return;
    }

    // A reset drops the views' current index and scroll position.
    beginResetModel();
    m_entries.clear();
    m_rows.clear();
    const QList<InvestmentPlan> sorted = m_plans.sortedPlans();
    m_entries.reserve(sorted.size());
    for (const InvestmentPlan& plan : sorted) {
        // The row is recorded before the append, so it equals the new entry's index in m_entries.
        m_rows.insert(plan.id, static_cast<int>(m_entries.size()));
        m_entries.append({plan.id, plan.name, plan.isDefault, plan.updatedAt});
    }
    endResetModel();
}

} // namespace vantorel
