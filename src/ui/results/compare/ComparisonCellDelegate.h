#pragma once

#include <QStyledItemDelegate>

namespace vantorel {

// Draws a cell of the narrow comparison table: the plan's figure, and below it, in its own
// colour, the difference to the current plan. Cells without a difference draw as usual.
class ComparisonCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // The difference's text and its colour.
    static constexpr int DifferenceRole = Qt::UserRole + 1;
    static constexpr int DifferenceColourRole = Qt::UserRole + 2;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace vantorel
