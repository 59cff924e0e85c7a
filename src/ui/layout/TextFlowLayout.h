#pragma once

#include <QLayout>
#include <QList>

namespace vantorel {

// Items side by side in their preferred widths, wrapping onto a further line when the
// next one does not fit; unlike the form's FlowLayout, an item wider than a whole line
// gets the line and, when it can, grows taller instead, as wrapping text must.
class TextFlowLayout : public QLayout {
    Q_OBJECT

public:
    TextFlowLayout(int horizontalSpacing, int verticalSpacing, QWidget* parent = nullptr);
    ~TextFlowLayout() override;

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
    int arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> m_items;
    int m_horizontalSpacing;
    int m_verticalSpacing;
    mutable int m_cachedWidth = -1;
    mutable int m_cachedHeight = 0;
};

} // namespace vantorel
