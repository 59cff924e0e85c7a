#pragma once

#include "ui/layout/ItemListLayout.h"

namespace vantorel {

// An item list laid out in lines: neighbours apart by a horizontal spacing, lines by a vertical
// one. It would like every shown item on one line, and needs at least the widest item's
// minimum; heightForWidth gives the height a width needs. Hidden items take no room.
class LineItemsLayout : public ItemListLayout {
    Q_OBJECT

public:
    QSize sizeHint() const override;
    QSize minimumSize() const override;

protected:
    LineItemsLayout(int horizontalSpacing, int verticalSpacing, QWidget* parent);

    int m_horizontalSpacing;
    int m_verticalSpacing;
};

} // namespace vantorel
