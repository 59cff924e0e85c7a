#pragma once

#include <QSize>

#include <array>
#include <cstddef>

class QEvent;

namespace vantorel {

// The heights a wrapped text took at its last few widths. Layouts ask a wrapped text for its
// height at several widths on every pass (the page, the scroll area with and without its bar,
// the size hints), more than Qt keeps, and each answer lays the whole text out again: a new
// figure on one card would re-measure every paragraph of the page.
class WrapHeights {
public:
    WrapHeights() { clear(); }

    // The height at width, measured by measure(width) when not known.
    template <typename Measure>
    int at(int width, Measure&& measure)
    {
        for (const QSize& entry : m_heights) {
            if (entry.width() == width)
                return entry.height();
        }
        const int height = measure(width);
        m_heights[m_next] = QSize(width, height);
        m_next = (m_next + 1) % m_heights.size();
        return height;
    }

    void clear();

    // Whether event changes how a text wraps (its font, its style or its margins), so that the
    // heights known before no longer hold.
    static bool changedBy(const QEvent* event);

private:
    std::array<QSize, 8> m_heights;
    std::size_t m_next = 0;
};

} // namespace vantorel
