#pragma once

#include <QLineF>
#include <QPointF>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace vantorel {

// One cubic Bézier piece of a smoothed line, in screen coordinates.
struct CurveSegment {
    QPointF start;
    QPointF control1;
    QPointF control2;
    QPointF end;

    bool operator==(const CurveSegment&) const = default;
};

// The smoothed line through points given in screen coordinates with x increasing: a cardinal
// spline of the given tension, one segment per pair of neighbours. Each segment's control
// points are held within the vertical range of its two end points, so no segment rises above
// or dips below both of its ends: a run of equal values stays a straight line (a portfolio
// emptied to 0 never shows a debt) and the curve never invents a peak between two points.
std::vector<CurveSegment> smoothCurve(std::span<const QPointF> points, double tension);

// Straight pieces of about this many px read as a smooth curve, on screen and in the report.
inline constexpr double CurvePiece = 4;

// The smoothed line as a polyline: each segment cut at equal steps of its parameter into as
// many straight pieces as its control polygon (never shorter than the curve) is long in
// maxPiece px, so the pieces are about maxPiece px long and can be drawn and dashed as lines.
std::vector<QPointF> flattenCurve(std::span<const CurveSegment> segments, double maxPiece);

// The runs of a band: for each stretch of consecutive indices where both lower[i] and
// upper[i] are finite, the area between the two smoothed lines through them, as one closed
// polygon (the upper line left to right, then the lower line right to left). point maps an
// index and a value to screen coordinates; a run of a single index is left out.
template <typename PointFor>
std::vector<QPolygonF> bandAreas(std::span<const double> lower, std::span<const double> upper,
                                 PointFor point, double tension, double maxPiece);

// The area between two smoothed lines through points of equal x, given left to right.
QPolygonF bandArea(std::span<const QPointF> lower, std::span<const QPointF> upper, double tension,
                   double maxPiece);

// The dashes of a polyline for a pattern of dash and gap lengths in px, alternating and
// starting with a dash that begins at the first point; a dash that turns a corner is split
// there. An empty pattern gives the whole polyline, piece by piece.
std::vector<QLineF> dashedLines(std::span<const QPointF> polyline, std::span<const double> pattern);

// The ticks of a value axis, from min to max in equal steps.
struct AxisTicks {
    double min = 0;
    double max = 1;
    std::vector<double> values;

    bool operator==(const AxisTicks&) const = default;
};

// Ticks for values between dataMin and dataMax (non-finite bounds are ignored): the range
// always includes zero, its ends are multiples of a step of 1, 2 or 5 times a power of ten,
// there are at most maxTicks of them, and every tick is a value its axis label writes
// exactly (no two ticks read "2K").
AxisTicks valueAxisTicks(double dataMin, double dataMax, int maxTicks);

// Every how many'th of count evenly spaced labels can be shown when labels labelWidth px
// wide, with gap px between them, share span px: 1 while all fit.
int labelStep(int count, double span, double labelWidth, double gap);

// Whether two series hold the same figures, a gap (a value that is not a number) matching a
// gap: what decides whether a drawing made from one still serves the other.
bool sameFigures(std::span<const double> a, std::span<const double> b);

// The index of the point nearest to x among count points spread evenly from left to right
// (a single point sits in the middle); -1 without points.
int nearestIndex(double x, double left, double right, int count);

// The x position of point index among count points spread evenly from left to right.
double indexPosition(int index, double left, double right, int count);

template <typename PointFor>
std::vector<QPolygonF> bandAreas(std::span<const double> lower, std::span<const double> upper,
                                 PointFor point, double tension, double maxPiece)
{
    std::vector<QPolygonF> areas;
    std::vector<QPointF> low;
    std::vector<QPointF> high;
    const auto close = [&] {
        if (low.size() > 1)
            areas.push_back(bandArea(low, high, tension, maxPiece));
        low.clear();
        high.clear();
    };
    const std::size_t count = std::min(lower.size(), upper.size());
    for (std::size_t index = 0; index < count; ++index) {
        if (!std::isfinite(lower[index]) || !std::isfinite(upper[index])) {
            close();
            continue;
        }
        low.push_back(point(static_cast<int>(index), lower[index]));
        high.push_back(point(static_cast<int>(index), upper[index]));
    }
    close();
    return areas;
}

} // namespace vantorel
