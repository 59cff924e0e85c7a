#pragma once

#include "ui/style/Metrics.h"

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

    // Above sm; at exactly sm the styling is already wide while this is false.
    bool largerThanSm() const { return m_width > BreakpointSm; }
    bool smOrSmaller() const { return m_width <= BreakpointSm; }
    // Width-dependent styling applies from its breakpoint on.
    bool fromSm() const { return m_width >= BreakpointSm; }
    bool fromMd() const { return m_width >= BreakpointMd; }
    bool fromLg() const { return m_width >= BreakpointLg; }

Q_SIGNALS:
    void changed();

private:
    int m_width = 0;
};

} // namespace vantorel
