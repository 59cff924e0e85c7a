#pragma once

namespace vantorel {

// Layout sizes are given in rem, the base text size, and in px.
inline constexpr int RemPx = 16;

constexpr int rem(double value)
{
    return static_cast<int>(value * RemPx + (value < 0 ? -0.5 : 0.5));
}

// Widths of the window's content at which the layout switches; a rule that switches at a
// breakpoint applies from that width on.
inline constexpr int BreakpointSm = 640;
inline constexpr int BreakpointMd = 768;
inline constexpr int BreakpointLg = 1024;

} // namespace vantorel
