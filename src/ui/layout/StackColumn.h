#pragma once

#include <QList>
#include <QWidget>

namespace vantorel {

// A column of child widgets, one under the other at their height for the column's width,
// each as wide as the column allows it, placed without a QLayout. Qt lays out every shown
// ancestor that has a layout at once whenever a child is shown, so showing hundreds of rows
// in a layout one by one lays the whole page out hundreds of times; here a shown or hidden
// child only asks for one placement on the next turn of the event loop.
class StackColumn : public QWidget {
    Q_OBJECT

public:
    explicit StackColumn(QWidget* parent = nullptr);

    void setSpacing(int spacing);
    // widget becomes a child of the column and is placed after the others.
    void addWidget(QWidget* widget);
    void removeWidget(QWidget* widget);
    // The widgets in column order, hidden ones included.
    const QList<QWidget*>& widgets() const { return m_widgets; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    // Something shown, hidden, added or resized: measured and placed again.
    void changed();
    void place();
    // The width a widget takes of a column whose content is width wide, and its height there.
    static int widthIn(QWidget* widget, int width);
    static int heightAt(QWidget* widget, int width);

    QList<QWidget*> m_widgets;
    int m_spacing = 0;
    mutable int m_measuredWidth = -1;
    mutable int m_measuredHeight = 0;
};

} // namespace vantorel
