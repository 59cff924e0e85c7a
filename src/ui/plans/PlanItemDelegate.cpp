/*
 * Paints each plan entry as a fixed-height row. Whether the row is the delegate's active row, and
 * whether it is hovered or focused, picks the rounded background and the name colour. A default
 * plan gets its badge centred at the right edge. The name and the date text are each elided into
 * the width left of the badge. rowHeight is the one height that sizeHint reports and that the
 * popup sizes its list by, so every entry lines up.
 */
#include "ui/plans/PlanItemDelegate.h"

#include "ui/controls/DefaultBadge.h"
#include "ui/plans/PlanListModel.h"
#include "ui/style/Metrics.h"
#include "ui/style/Theme.h"

#include <QPainter>

namespace vantorel {

namespace {

constexpr int PaddingX = rem(0.75);
constexpr int PaddingY = rem(0.5);
constexpr int NamePixels = rem(0.875);
constexpr int DatePixels = rem(0.75);
// Text lines are 1.5 times as tall as their letters.
constexpr int NameLine = NamePixels * 3 / 2;
constexpr int DateLine = DatePixels * 3 / 2;
constexpr int BadgeGap = rem(0.5);
constexpr qreal Radius = 4;

QFont sized(QFont font, int pixels)
{
    font.setPixelSize(pixels);
    return font;
}

} // namespace

int PlanItemDelegate::rowHeight()
{
    // The date line is counted even when a plan has no date text, so such rows keep the same
    // height.
    return 2 * PaddingY + NameLine + DateLine;
}

QSize PlanItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // Before the view has laid the item out, option.rect can be empty; rem(19) is then the
    // fallback width.
    return {option.rect.width() > 0 ? option.rect.width() : rem(19), rowHeight()};
}

void PlanItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    // Pen, brush, font and antialiasing set below would otherwise leak into the painting of the
    // next item.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const bool active = index.row() == m_activeRow;
    const bool current = option.state & (QStyle::State_MouseOver | QStyle::State_HasFocus);
    const QRect box = option.rect;
    QColor background;
    QColor nameColour = slate(700);
    if (active) {
        background = current ? accent(100) : accent(50);
        nameColour = accent(700);
    } else if (current) {
        background = slate(100);
        nameColour = slate(800);
    }
    // An invalid colour means an idle, inactive row, which gets no background at all.
    if (background.isValid()) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(background);
        painter->drawRoundedRect(QRectF(box), Radius, Radius);
    }

    int textRight = box.right() - PaddingX;
    if (index.data(PlanListModel::IsDefaultRole).toBool()) {
        const QSize badge = DefaultBadge::sizeFor(m_badgeText, option.font);
        // The +1 is needed because QRect::right() is left + width - 1, so the badge's right edge
        // lands exactly on textRight.
        const QPoint topLeft(textRight - badge.width() + 1,
                             box.top() + (box.height() - badge.height()) / 2);
        DefaultBadge::paint(painter, topLeft, m_badgeText, option.font);
        textRight = topLeft.x() - BadgeGap;
    }
    const int textLeft = box.left() + PaddingX;
    // A badge wider than the space left would make this negative; the width is held at zero
    // instead.
    const int textWidth = qMax(0, textRight - textLeft);

    const QFont nameFont = sized(option.font, NamePixels);
    painter->setFont(nameFont);
    painter->setPen(nameColour);
    const QRect nameBox(textLeft, box.top() + PaddingY, textWidth, NameLine);
    painter->drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      QFontMetrics(nameFont).elidedText(index.data(Qt::DisplayRole).toString(),
                                                        Qt::ElideRight, textWidth));

    const QString date = index.data(PlanListModel::DateTextRole).toString();
    if (!date.isEmpty()) {
        const QFont dateFont = sized(option.font, DatePixels);
        painter->setFont(dateFont);
        painter->setPen(gray(500));
        // bottom() is top + height - 1, so +1 starts the date on the first pixel row under the
        // name.
        const QRect dateBox(textLeft, nameBox.bottom() + 1, textWidth, DateLine);
        painter->drawText(dateBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          QFontMetrics(dateFont).elidedText(date, Qt::ElideRight, textWidth));
    }
    painter->restore();
}

} // namespace vantorel
