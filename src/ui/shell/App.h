#pragma once

#include <QWidget>

class QScrollArea;

namespace vantorel {

class AppContext;

// The page: the header stays at the top while the main area and the footer scroll below
// it. The page's width drives the viewport flags.
//
// Like a document, the page itself holds the focus at the start and after a click on its
// background: Tab goes on to the first control, and the arrow, page and Home/End keys
// scroll it. A wheel over the header scrolls the page too.
class App : public QWidget {
    Q_OBJECT

public:
    explicit App(AppContext& context, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    AppContext& m_context;
    QScrollArea* m_scroll;
};

} // namespace vantorel
