#pragma once

#include <QWidget>

namespace vantorel {

// The header's small shadow over the page: a few rows of fading grey just below the widget
// it follows, passing the pointer through. Painted, not a drop-shadow effect, which would
// render the whole header offscreen and blur it on every repaint of any part of it.
class HeaderShadow : public QWidget {
    Q_OBJECT

public:
    // A sibling of above, stacked over what lies below it.
    explicit HeaderShadow(QWidget* above);

    static constexpr int Depth = 9;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();

    QWidget* m_above;
};

} // namespace vantorel
