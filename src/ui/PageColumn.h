#pragma once

#include <QWidget>

namespace vantorel {

class ViewportFlags;

// Holds a row of the page within the common width limit: at most 80rem, centred, with
// 1rem side spacing, 1.5rem from 640 px and 2rem from 1024 px.
class PageColumn : public QWidget {
    Q_OBJECT

public:
    PageColumn(ViewportFlags& viewport, QWidget* content, QWidget* parent = nullptr);

    // Spacing above and below the content, below 640 px and from 640 px.
    void setVerticalSpacing(int narrow, int wide);

private:
    void applyViewport();

    ViewportFlags& m_viewport;
    QWidget* m_content;
    int m_narrowVertical = 0;
    int m_wideVertical = 0;
};

} // namespace vantorel
