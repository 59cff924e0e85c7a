#pragma once

#include <QLayout>
#include <QList>

namespace vantorel {

// Items in rows of equal columns, whatever their content: every column is as wide as the
// next, and every item of a row as tall as the row's tallest. The same spacing separates
// columns and rows.
class EqualColumnsLayout : public QLayout {
    Q_OBJECT

public:
    explicit EqualColumnsLayout(QWidget* parent = nullptr);
    ~EqualColumnsLayout() override;

    int columnCount() const { return m_columns; }
    void setColumnCount(int columns);
    void insertWidget(int index, QWidget* widget);

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;
    void invalidate() override;

private:
    QList<QLayoutItem*> visibleItems() const;
    // Lays the items out in rect; returns the height used, margins included.
    int arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> m_items;
    int m_columns = 1;
    mutable int m_cachedWidth = -1;
    mutable int m_cachedHeight = 0;
};

} // namespace vantorel
