#pragma once

#include <QLayout>
#include <QList>

namespace vantorel {

// Lays its items out side by side at their preferred widths, aligned at their tops, and
// starts a further line where the next item would not fit. Hidden items take no room.
// Qt ships no such layout.
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* parent = nullptr);
    ~FlowLayout() override;

    // Space between items of one line, and between lines.
    void setSpacings(int horizontal, int vertical);
    int horizontalSpacing() const { return m_horizontal; }
    int verticalSpacing() const { return m_vertical; }

    // The last item of each line is pushed to the line's right end (left end in
    // right-to-left layouts); an item alone on its line stays at the start.
    void setLastItemAtEnd(bool atEnd);
    // Every item on a line of its own, as wide as the layout, in reverse order: the last
    // item added comes first.
    void setStackedReversed(bool stacked);
    // Items shorter than their line stand in its middle instead of at its top, as a heading
    // beside a taller button does.
    void setCentredInLine(bool centred);

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items within rect when apply is set; answers the height used.
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> m_items;
    int m_horizontal = 0;
    int m_vertical = 0;
    bool m_lastItemAtEnd = false;
    bool m_stackedReversed = false;
    bool m_centredInLine = false;
};

} // namespace vantorel
