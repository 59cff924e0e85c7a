#include "ui/controls/ComboBox.h"

#include "ui/controls/Icons.h"

#include <QPainter>
#include <QStyleOptionComboBox>

namespace vantorel {

namespace {

// The chevron's side, centred in the drop-down the style sheet places at the right.
constexpr int ChevronSide = 14;

} // namespace

ComboBox::ComboBox(QWidget* parent)
    : QComboBox(parent)
    // In the drawing's own colour, also when disabled: the field's colours show that.
    , m_chevron(icon(IconName::ChevronDown, QColor()))
{}

void ComboBox::paintEvent(QPaintEvent* event)
{
    QComboBox::paintEvent(event);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    QPainter painter(this);
    drawChevron(painter, option);
}

void ComboBox::drawChevron(QPainter& painter, const QStyleOptionComboBox& option) const
{
    const QRect dropDown =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
    const QRect chevron = QStyle::alignedRect(layoutDirection(), Qt::AlignCenter,
                                              QSize(ChevronSide, ChevronSide), dropDown);
    m_chevron.paint(&painter, chevron);
}

} // namespace vantorel
