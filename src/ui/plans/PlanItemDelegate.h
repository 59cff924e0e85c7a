#pragma once

#include <QStyledItemDelegate>

namespace vantorel {

// One entry of the plan list: the name with its date text under it at the left, the default
// badge at the right. The active plan is marked in the accent's light shade; the entry under
// the pointer or the keyboard in slate.
class PlanItemDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The text of the default badge, in the UI language.
    void setBadgeText(const QString& text) { m_badgeText = text; }
    // The row of the active plan, drawn as selected; -1 for none.
    void setActiveRow(int row) { m_activeRow = row; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Every entry is this tall, whatever its texts.
    static int rowHeight();

private:
    QString m_badgeText;
    int m_activeRow = -1;
};

} // namespace vantorel
