#pragma once

#include "ui/layout/ItemListLayout.h"

namespace vantorel {

// Items in rows of equal columns, whatever their content: every column is as wide as the
// next, and every item of a row as tall as the row's tallest. The same spacing separates
// columns and rows.
class EqualColumnsLayout : public ItemListLayout {
    Q_OBJECT

public:
    explicit EqualColumnsLayout(QWidget* parent = nullptr);

    int columnCount() const { return m_columns; }
    void setColumnCount(int columns);
    void insertWidget(int index, QWidget* widget);

    QSize sizeHint() const override;
    QSize minimumSize() const override;

private:
    QList<QLayoutItem*> visibleItems() const;
    int arrange(const QRect& rect, bool place) const override;

    int m_columns = 1;
};

} // namespace vantorel
