#pragma once

#include "ui/layout/LineItemsLayout.h"

namespace vantorel {

// Items side by side on one line when it holds each of them at its preferred width, the
// first taking the room the others leave; otherwise each on a line of its own, as wide as
// the layout (or the item's own maximum). Hidden items take no room.
class SideBySideLayout : public LineItemsLayout {
    Q_OBJECT

public:
    SideBySideLayout(int horizontalSpacing, int verticalSpacing, QWidget* parent = nullptr);

    // The items keep their preferred widths and stand at the line's end (start in
    // right-to-left layouts), as a dialog's buttons do, instead of the first one growing.
    void setItemsAtEnd(bool atEnd);

private:
    int arrange(const QRect& rect, bool place) const override;

    bool m_itemsAtEnd = false;
};

} // namespace vantorel
