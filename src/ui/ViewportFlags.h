#pragma once

#include <QObject>

namespace vantorel {

// The page width and what the views derive from it. `changed` fires when a breakpoint is
// crossed, not on every pixel.
class ViewportFlags : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    int width() const { return m_width; }
    void setWidth(int width);

    // Above 640 px; at exactly 640 px the styling is already wide while this is false.
    bool largerThanSm() const { return m_width > 640; }
    bool smOrSmaller() const { return m_width <= 640; }
    // Width-dependent styling applies from its breakpoint on: 640, 768 and 1024 px.
    bool fromSm() const { return m_width >= 640; }
    bool fromMd() const { return m_width >= 768; }
    bool fromLg() const { return m_width >= 1024; }

Q_SIGNALS:
    void changed();

private:
    int m_width = 0;
};

} // namespace vantorel
