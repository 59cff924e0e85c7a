/*
 * Turns chart series into screen geometry. smoothCurve builds Bézier segments through points, and
 * flattenCurve cuts them into short straight pieces. bandArea joins two flattened curves into one
 * closed polygon, as bandAreas does for each run of finite values. dashedLines cuts a polyline
 * into dashes, and valueAxisTicks picks the value axis's range and ticks. labelStep, nearestIndex
 * and indexPosition map between x positions and evenly spaced indices; no function keeps state
 * between calls.
 */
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

// Holding a control point inside the box of a segment's ends stops the curve from overshooting
// them.
QPointF clampedTo(const QPointF& point, const QPointF& a, const QPointF& b)
{
    return {std::clamp(point.x(), std::min(a.x(), b.x()), std::max(a.x(), b.x())),
            std::clamp(point.y(), std::min(a.y(), b.y()), std::max(a.y(), b.y()))};
}

// 1, 2, 5 or 10 times the power of ten of range: the smallest of them not below range.
double niceStep(double range)
{
    // range must be positive and finite for log10. Example: 190 gives magnitude 100 and fraction
    // 1.9, so 200; 0.3 gives 0.1 and 3, so 0.5.
    const double magnitude = std::pow(10.0, std::floor(std::log10(range)));
    const double fraction = range / magnitude;
    const double nice = fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10;
    return nice * magnitude;
}

// The next step of the 1, 2, 5 series above step.
double nextNiceStep(double step)
{
    // 1.5 lies strictly between two neighbours of the series, so the next one up is chosen: 1
    // gives 2, 2 gives 5 (from 3), 5 gives 10 (from 7.5).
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
    // Example: 2500 is 2.5 thousands, so it is not exact, and 1 250 000 is 12.5 units of 100 000,
    // not exact either; 3000 and 1 200 000 are exact. The tolerance scales with the unit count.
    return std::abs(units - std::round(units)) <= 1e-9 * std::max(1.0, std::abs(units));
}

// Decimal places of a step of the 1, 2, 5 series, so ticks can be rounded to them.
int decimalPlaces(double step)
{
    // Example: 0.05 gives ceil(1.301) = 2 places; 0.1 gives ceil(1 − 1e-9) = 1, the offset
    // stopping rounding error from adding a place to a power of ten.
    return step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
}

// Removes the error that multiples of the step carry, e.g. 0.30000000000000004 becomes 0.3.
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
        // At either end the missing neighbour is the point itself, so the end has no control on
        // its outer side and its direction comes from one neighbour.
        const QPointF& previous = i > 0 ? points[i - 1] : current;
        const QPointF& next = i + 1 < count ? points[i + 1] : current;
        const double toPrevious = distance(current, previous);
        const double toNext = distance(next, current);
        const double total = toPrevious + toNext;
        // Coincident neighbours give total 0 and put both controls on the point, avoiding a
        // division by zero.
        const double shareBefore = total > 0 ? toPrevious / total : 0;
        const double shareAfter = total > 0 ? toNext / total : 0;
        const QPointF direction = next - previous;
        // Example: tension 0.3 and equal distances give shares of 0.5, so each control sits 0.15
        // of the neighbour-to-neighbour vector from the point.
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

std::vector<QPointF> flattenCurve(std::span<const CurveSegment> segments, double maxPiece)
{
    std::vector<QPointF> points;
    if (segments.empty())
        return points;
    // Only the first start is added here. Each segment then adds its inner points and its end,
    // which is the next segment's start, so no join appears twice.
    points.push_back(segments.front().start);
    for (const CurveSegment& segment : segments) {
        const double reach = distance(segment.start, segment.control1) +
                             distance(segment.control1, segment.control2) +
                             distance(segment.control2, segment.end);
        // Example: a 10 px control polygon with maxPiece 4 gives ceil(2.5) = 3 pieces, adding the
        // points at t = 1/3 and 2/3; the count stays within 1 to 64.
        const int pieces = std::clamp(static_cast<int>(std::ceil(reach / maxPiece)), 1, 64);
        for (int piece = 1; piece < pieces; ++piece) {
            const double t = static_cast<double>(piece) / pieces;
            const double u = 1 - t;
            points.push_back(u * u * u * segment.start + 3 * u * u * t * segment.control1 +
                             3 * u * t * t * segment.control2 + t * t * t * segment.end);
        }
        points.push_back(segment.end);
    }
    return points;
}

QPolygonF bandArea(std::span<const QPointF> lower, std::span<const QPointF> upper, double tension,
                   double maxPiece)
{
    const std::vector<QPointF> top = flattenCurve(smoothCurve(upper, tension), maxPiece);
    const std::vector<QPointF> bottom = flattenCurve(smoothCurve(lower, tension), maxPiece);
    // The upper curve left to right, then the lower one reversed, so the outline goes round the
    // band without crossing itself.
    QPolygonF area(top.begin(), top.end());
    area.reserve(static_cast<qsizetype>(top.size() + bottom.size()));
    for (auto point = bottom.rbegin(); point != bottom.rend(); ++point)
        area.append(*point);
    return area;
}

std::vector<QLineF> dashedLines(std::span<const QPointF> polyline, std::span<const double> pattern)
{
    std::vector<QLineF> lines;
    if (polyline.size() < 2)
        return lines;
    double patternLength = 0;
    for (double length : pattern)
        patternLength += std::max(length, 0.0);
    // Negative lengths count as zero; a pattern that adds up to nothing could never advance, so it
    // is drawn solid like an empty one.
    if (pattern.empty() || patternLength <= 0) {
        lines.reserve(polyline.size() - 1);
        for (std::size_t i = 1; i < polyline.size(); ++i)
            lines.emplace_back(polyline[i - 1], polyline[i]);
        return lines;
    }

    std::size_t entry = 0;
    // left and entry carry over from one polyline piece to the next, so the pattern runs on
    // through corners instead of restarting.
    double left = pattern[0]; // What remains of the current dash or gap.
    for (std::size_t i = 1; i < polyline.size(); ++i) {
        const QPointF from = polyline[i - 1];
        const QPointF to = polyline[i];
        const double length = distance(from, to);
        double done = 0;
        // A zero-length piece never enters this loop, so done / length never divides by zero.
        while (done < length) {
            const double step = std::min(left, length - done);
            // Even entries are dashes, odd ones gaps. Example: {5, 5} on a 12 px piece gives a
            // dash over 0–5, a gap over 5–10 and a dash over 10–12, with 3 px of that dash left
            // for the next piece.
            if (entry % 2 == 0 && step > 0) {
                lines.emplace_back(from + (to - from) * (done / length),
                                   from + (to - from) * ((done + step) / length));
            }
            done += step;
            left -= step;
            if (left <= 0) {
                entry = (entry + 1) % pattern.size();
                left = std::max(pattern[entry], 0.0);
            }
        }
    }
    return lines;
}

AxisTicks valueAxisTicks(double dataMin, double dataMax, int maxTicks)
{
    // Zero is pulled into the range and a non-finite bound becomes 0; a range of only zero is
    // widened to 0–1.
    double low = std::isfinite(dataMin) ? std::min(dataMin, 0.0) : 0.0;
    double high = std::isfinite(dataMax) ? std::max(dataMax, 0.0) : 0.0;
    if (low > high)
        std::swap(low, high);
    if (low == high)
        high = low + 1;

    const int spaces = std::max(1, maxTicks - 1);
    const double range = high - low;
    // Finite bounds can still be further apart than a double holds, e.g. −1e308 to 1e308.
    if (!std::isfinite(range)) {
        // Beyond what a double can span in equal steps: the ends and zero.
        return {low, high, {low, 0.0, high}};
    }

    // Example: 0 to 950 with maxTicks 6 gives 5 spaces and a step of niceStep(190) = 200, so the
    // ticks run from 0 to 1000 in 5 steps.
    double step = niceStep(range / spaces);
    // Rounding the ends out to the step can need one space too many, so the next step of the
    // series is taken instead.
    if (std::ceil(high / step) - std::floor(low / step) > spaces)
        step = niceStep(step * 1.5);

    AxisTicks ticks;
    // Each try rounds the ends out to the step and checks every tick's label; an inexact label
    // moves on to the next step. Example: 0 to 2500 with 6 ticks tries 500, meets 1500, then 1000
    // gives 0, 1000, 2000, 3000. At most 64 tries are made.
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
            // The top tick is last itself, so it equals ticks.max exactly instead of a sum of
            // steps.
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
    // Example: 11 labels over 500 px lie 50 px apart; 60 px labels with a 10 px gap need 70, so
    // every ceil(1.4) = 2nd label is shown. The result never exceeds count.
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
    // Example: x 60% of the way across with 11 points gives position 6.0, index 6. The clamp maps
    // any x beyond either side to the end point there.
    const double position = (x - left) / (right - left) * (count - 1);
    return static_cast<int>(std::clamp(std::lround(position), 0L, static_cast<long>(count - 1)));
}

double indexPosition(int index, double left, double right, int count)
{
    if (count <= 1)
        return (left + right) / 2;
    return left + (right - left) * index / (count - 1);
}

bool sameFigures(std::span<const double> a, std::span<const double> b)
{
    // Series of different lengths never match; NaN is tested on its own because it never equals
    // itself.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](double x, double y) {
        return x == y || (std::isnan(x) && std::isnan(y));
    });
}

} // namespace vantorel
