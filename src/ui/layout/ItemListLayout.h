#pragma once

#include <QLayout>
#include <QList>

namespace vantorel {

// A layout that owns a plain list of items and places them by one arrangement, whose height
// for a width it remembers until something changes. Subclasses say only how they arrange.
class ItemListLayout : public QLayout {
    Q_OBJECT

public:
    using QLayout::QLayout;
    ~ItemListLayout() override;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;
    void invalidate() override;

protected:
    // Lays the items out in rect when place is set; returns the height used, margins included.
    virtual int arrange(const QRect& rect, bool place) const = 0;

    QList<QLayoutItem*> m_items;

private:
    mutable int m_cachedWidth = -1;
    mutable int m_cachedHeight = 0;
};

} // namespace vantorel
