#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QString>

namespace vantorel {

class LocaleStore;
class PlansStore;

// The plans in the order the selector lists them (the default plan first, then by name), kept
// in step with the plans state. A change that leaves names, defaults and the set of plans as
// they were (the time of last use after a switch) updates the rows in place instead of
// sorting again. Date texts are formatted only for the rows that are drawn.
class PlanListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        IsDefaultRole,
        DateTextRole,
    };

    PlanListModel(PlansStore& plans, LocaleStore& locale, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The row of the plan with this id, or -1.
    int rowOf(const QString& id) const;

private:
    struct Entry {
        QString id;
        QString name;
        bool isDefault = false;
        QString updatedAt;
    };

    void refresh();

    PlansStore& m_plans;
    LocaleStore& m_locale;
    QList<Entry> m_entries;
    QHash<QString, int> m_rows;
};

} // namespace vantorel
