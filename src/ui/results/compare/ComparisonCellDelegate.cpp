/*
 * Draws a comparison cell in two right-aligned lines: the figure on top and the difference below
 * it, in its verdict colour. sizeHint() makes room for both lines. A cell whose DifferenceRole
 * text is empty is painted and sized by QStyledItemDelegate.
 */
#include "ui/results/compare/ComparisonCellDelegate.h"

#include "ui/style/Metrics.h"

#include <QApplication>
#include <QPainter>

namespace vantorel {

namespace {

// These match the 6px 12px item padding in the table's style sheet.
constexpr int PaddingX = 12;
constexpr int PaddingY = 6;

} // namespace

void ComparisonCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    const QString difference = index.data(DifferenceRole).toString();
    if (difference.isEmpty()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString value = opt.text;
    // The text is cleared so the style draws only the background, selection and focus; both lines
    // are drawn by hand.
    opt.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    // A cell 100 by 40 leaves a 76 by 28 area starting at (12, 6).
    const QRect area = option.rect.adjusted(PaddingX, PaddingY, -PaddingX, -PaddingY);
    const int line = opt.fontMetrics.height();
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(selected ? opt.palette.color(QPalette::HighlightedText)
                             : opt.palette.color(QPalette::Text));
    painter->drawText(QRect(area.left(), area.top(), area.width(), line),
                      Qt::AlignRight | Qt::AlignVCenter, value);
    const QVariant colour = index.data(DifferenceColourRole);
    // The verdict colour is used only when the cell is not selected; otherwise, or without a
    // colour, the first line's pen is kept.
    painter->setPen(colour.isValid() && !selected ? colour.value<QColor>()
                                                  : painter->pen().color());
    painter->drawText(QRect(area.left(), area.top() + line, area.width(), line),
                      Qt::AlignRight | Qt::AlignVCenter, difference);
    painter->restore();
}

QSize ComparisonCellDelegate::sizeHint(const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    const QString difference = index.data(DifferenceRole).toString();
    if (difference.isEmpty())
        return QStyledItemDelegate::sizeHint(option, index);
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QFontMetrics& metrics = opt.fontMetrics;
    const int width =
        qMax(metrics.horizontalAdvance(opt.text), metrics.horizontalAdvance(difference));
    return {width + 2 * PaddingX, 2 * metrics.height() + 2 * PaddingY};
}

} // namespace vantorel
