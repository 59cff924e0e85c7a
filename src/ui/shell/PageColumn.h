#pragma once

#include <QWidget>

namespace vantorel {

class ViewportFlags;

// Holds a row of the page within the common width limit: at most 80rem, centred, with
// 1rem side spacing, 1.5rem from 640 px and 2rem from 1024 px.
class PageColumn : public QWidget {
    Q_OBJECT

public:
    explicit PageColumn(ViewportFlags& viewport, QWidget* parent = nullptr);

    // The content is best created as a child of the column: a widget moved into another
    // tree has its style sheet worked out again, with every widget below it.
    void setContent(QWidget* content);

    // Spacing above and below the content, below 640 px and from 640 px.
    void setVerticalSpacing(int narrow, int wide);

private:
    void applyViewport();

    ViewportFlags& m_viewport;
    QWidget* m_content = nullptr;
    int m_narrowVertical = 0;
    int m_wideVertical = 0;
};

} // namespace vantorel
