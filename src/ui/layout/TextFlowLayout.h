#pragma once

#include "ui/layout/LineItemsLayout.h"

namespace vantorel {

// Items side by side in their preferred widths, wrapping onto a further line when the
// next one does not fit; unlike the form's FlowLayout, an item wider than a whole line
// gets the line and, when it can, grows taller instead, as wrapping text must.
class TextFlowLayout : public LineItemsLayout {
    Q_OBJECT

public:
    TextFlowLayout(int horizontalSpacing, int verticalSpacing, QWidget* parent = nullptr);

private:
    int arrange(const QRect& rect, bool place) const override;
};

} // namespace vantorel
