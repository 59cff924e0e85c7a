#include "report/ChartGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vantorel {

namespace {

double distance(const QPointF& a, const QPointF& b)
{
    return std::hypot(b.x() - a.x(), b.y() - a.y());
}

QPointF clampedTo(const QPointF& point, const QPointF& a, const QPointF& b)
{
    return {std::clamp(point.x(), std::min(a.x(), b.x()), std::max(a.x(), b.x())),
            std::clamp(point.y(), std::min(a.y(), b.y()), std::max(a.y(), b.y()))};
}

// 1, 2, 5 or 10 times the power of ten of range: the smallest of them not below range.
double niceStep(double range)
{
    const double magnitude = std::pow(10.0, std::floor(std::log10(range)));
    const double fraction = range / magnitude;
    const double nice = fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10;
    return nice * magnitude;
}

// The next step of the 1, 2, 5 series above step.
double nextNiceStep(double step)
{
    return niceStep(step * 1.5);
}

// Whether an axis label writes value without rounding: millions with one decimal,
// thousands whole; smaller and negative values are written as they are.
bool labelIsExact(double value)
{
    double unit = 0;
    if (value >= 1e6)
        unit = 1e5;
    else if (value >= 1e3)
        unit = 1e3;
    else
        return true;
    const double units = value / unit;
    return std::abs(units - std::round(units)) <= 1e-9 * std::max(1.0, std::abs(units));
}

// Decimal places of a step of the 1, 2, 5 series, so ticks can be rounded to them.
int decimalPlaces(double step)
{
    return step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
}

double roundTo(double value, int decimals)
{
    if (decimals == 0)
        return std::round(value);
    const double factor = std::pow(10.0, decimals);
    return std::round(value * factor) / factor;
}

} // namespace

std::vector<CurveSegment> smoothCurve(std::span<const QPointF> points, double tension)
{
    std::vector<CurveSegment> segments;
    if (points.size() < 2)
        return segments;

    // For each point, the control points before and after it: along the line from its
    // previous to its next neighbour, each side scaled by its share of the two distances.
    const std::size_t count = points.size();
    std::vector<QPointF> before(count);
    std::vector<QPointF> after(count);
    for (std::size_t i = 0; i < count; ++i) {
        const QPointF& current = points[i];
        const QPointF& previous = i > 0 ? points[i - 1] : current;
        const QPointF& next = i + 1 < count ? points[i + 1] : current;
        const double toPrevious = distance(current, previous);
        const double toNext = distance(next, current);
        const double total = toPrevious + toNext;
        const double shareBefore = total > 0 ? toPrevious / total : 0;
        const double shareAfter = total > 0 ? toNext / total : 0;
        const QPointF direction = next - previous;
        before[i] = current - tension * shareBefore * direction;
        after[i] = current + tension * shareAfter * direction;
    }

    segments.reserve(count - 1);
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const QPointF& start = points[i];
        const QPointF& end = points[i + 1];
        segments.push_back(
            {start, clampedTo(after[i], start, end), clampedTo(before[i + 1], start, end), end});
    }
    return segments;
}

AxisTicks valueAxisTicks(double dataMin, double dataMax, int maxTicks)
{
    double low = std::isfinite(dataMin) ? std::min(dataMin, 0.0) : 0.0;
    double high = std::isfinite(dataMax) ? std::max(dataMax, 0.0) : 0.0;
    if (low > high)
        std::swap(low, high);
    if (low == high)
        high = low + 1;

    const int spaces = std::max(1, maxTicks - 1);
    const double range = high - low;
    if (!std::isfinite(range)) {
        // Beyond what a double can span in equal steps: the ends and zero.
        return {low, high, {low, 0.0, high}};
    }

    double step = niceStep(range / spaces);
    if (std::ceil(high / step) - std::floor(low / step) > spaces)
        step = niceStep(step * 1.5);

    AxisTicks ticks;
    for (int attempt = 0; attempt < 64; ++attempt) {
        const int decimals = decimalPlaces(step);
        const double first = roundTo(std::floor(low / step) * step, decimals);
        const double last = roundTo(std::ceil(high / step) * step, decimals);
        const long long steps = std::llround((last - first) / step);
        ticks.min = first;
        ticks.max = last;
        ticks.values.clear();
        bool exact = steps <= spaces;
        for (long long index = 0; index <= steps && exact; ++index) {
            const double value = index == steps ? last : roundTo(first + index * step, decimals);
            exact = labelIsExact(value);
            ticks.values.push_back(value);
        }
        if (exact)
            break;
        step = nextNiceStep(step);
    }
    return ticks;
}

int labelStep(int count, double span, double labelWidth, double gap)
{
    if (count < 2 || span <= 0)
        return 1;
    const double spacing = span / (count - 1);
    const double needed = labelWidth + gap;
    if (needed <= spacing)
        return 1;
    return std::min(count, static_cast<int>(std::ceil(needed / spacing)));
}

int nearestIndex(double x, double left, double right, int count)
{
    if (count <= 0)
        return -1;
    if (count == 1 || right <= left)
        return 0;
    const double position = (x - left) / (right - left) * (count - 1);
    return static_cast<int>(std::clamp(std::lround(position), 0L, static_cast<long>(count - 1)));
}

double indexPosition(int index, double left, double right, int count)
{
    if (count <= 1)
        return (left + right) / 2;
    return left + (right - left) * index / (count - 1);
}

} // namespace vantorel
