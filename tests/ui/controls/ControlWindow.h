#pragma once

#include <QBoxLayout>
#include <QTest>
#include <QWidget>

#include <gmock/gmock.h>

namespace vantorel {

// A window that holds the controls under test in a row or a column, shown and exposed
// (or active) before the test looks at them.
class ControlWindow : public QWidget {
public:
    explicit ControlWindow(QBoxLayout::Direction direction = QBoxLayout::TopToBottom)
        : m_layout(new QBoxLayout(direction, this))
    {}

    // A plain background of one colour, for tests that read pixels.
    void fill(const QColor& colour)
    {
        QPalette plain = palette();
        plain.setColor(QPalette::Window, colour);
        setPalette(plain);
        setAutoFillBackground(true);
    }

    template <typename T>
    T* add(T* widget)
    {
        m_layout->addWidget(widget);
        return widget;
    }

    testing::AssertionResult showExposed()
    {
        show();
        if (!QTest::qWaitForWindowExposed(this))
            return testing::AssertionFailure() << "the window was never exposed";
        return testing::AssertionSuccess();
    }

    testing::AssertionResult activate()
    {
        activateWindow();
        if (!QTest::qWaitForWindowActive(this))
            return testing::AssertionFailure() << "the window never became active";
        return testing::AssertionSuccess();
    }

private:
    QBoxLayout* m_layout;
};

} // namespace vantorel
