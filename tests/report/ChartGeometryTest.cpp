#include "report/ChartGeometry.h"

#include "localisation/Formatting.h"
#include "support/QtPrinters.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <set>

inline void PrintTo(const QPointF& point, std::ostream* out)
{
    *out << '(' << point.x() << ", " << point.y() << ')';
}

inline void PrintTo(const QLineF& line, std::ostream* out)
{
    *out << '(' << line.x1() << ", " << line.y1() << ")-(" << line.x2() << ", " << line.y2() << ')';
}

namespace vantorel::test {
namespace {

using ::testing::ElementsAre;

// The point at parameter t of a cubic Bézier segment.
QPointF at(const CurveSegment& segment, double t)
{
    const double u = 1 - t;
    return u * u * u * segment.start + 3 * u * u * t * segment.control1 +
           3 * u * t * t * segment.control2 + t * t * t * segment.end;
}

// Screen points for values: x every dx px, y growing downwards from baseline, scale px per unit.
std::vector<QPointF> screenPoints(const std::vector<double>& values, double dx, double scale)
{
    std::vector<QPointF> points;
    for (std::size_t i = 0; i < values.size(); ++i)
        points.emplace_back(10 + dx * static_cast<double>(i), 300 - values[i] * scale);
    return points;
}

TEST(SmoothCurve, InteriorControlPointsFollowTheCardinalSplineOfTension)
{
    // Three points on one straight line, equally apart: each control point lies on that line,
    // tension times half the distance between the neighbours away from its point.
    const std::vector<QPointF> points{{0, 0}, {10, 10}, {20, 20}};
    const auto segments = smoothCurve(points, 0.3);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0].start, QPointF(0, 0));
    EXPECT_EQ(segments[0].end, QPointF(10, 10));
    EXPECT_EQ(segments[1].end, QPointF(20, 20));
    EXPECT_NEAR(segments[0].control2.x(), 7, 1e-9);
    EXPECT_NEAR(segments[0].control2.y(), 7, 1e-9);
    EXPECT_NEAR(segments[1].control1.x(), 13, 1e-9);
    EXPECT_NEAR(segments[1].control1.y(), 13, 1e-9);
    // An end has no outer neighbour: its handle points along the chord to its one neighbour.
    EXPECT_NEAR(segments[0].control1.x(), 3, 1e-9);
    EXPECT_NEAR(segments[0].control1.y(), 3, 1e-9);
    EXPECT_NEAR(segments[1].control2.x(), 17, 1e-9);
    EXPECT_NEAR(segments[1].control2.y(), 17, 1e-9);
}

TEST(SmoothCurve, UnevenNeighboursShareTheTangentByDistance)
{
    // A peak: the tangent is horizontal-ish and the longer side gets the longer handle.
    const std::vector<QPointF> points{{0, 100}, {10, 0}, {50, 100}};
    const auto segments = smoothCurve(points, 0.3);
    const QPointF before = segments[0].control2;
    const QPointF after = segments[1].control1;
    const double toPrevious = std::hypot(10, 100);
    const double toNext = std::hypot(40, 100);
    const double total = toPrevious + toNext;
    // Unclamped they would be 10 - 0.3 * share * 50 and 10 + 0.3 * share * 50 in x.
    EXPECT_NEAR(before.x(), 10 - 0.3 * toPrevious / total * 50, 1e-9);
    EXPECT_NEAR(after.x(), 10 + 0.3 * toNext / total * 50, 1e-9);
    // Their y would be 0 for both (direction has dy 0), already inside the range.
    EXPECT_NEAR(before.y(), 0, 1e-9);
    EXPECT_NEAR(after.y(), 0, 1e-9);
}

TEST(SmoothCurve, NoSegmentLeavesTheRangeOfItsEnds)
{
    struct Case {
        const char* name;
        std::vector<double> values;
        double dx;
        double scale;
    };
    const Case cases[] = {
        // A withdrawal phase that empties the portfolio, then years at exactly 0.
        {"emptied", {100000, 90000, 5000, 0, 0, 0}, 90, 0.0025},
        {"emptied on a wide plot", {84000, 67200, 49560, 31038, 11589.9, 0}, 200, 0.003},
        {"sharp turn", {0, 0, 100, 0, 0}, 40, 2},
        {"negative profits", {-12000, -12000, 5000, -12000}, 60, 0.01},
        {"dense", {0, 50, 0, 50, 0, 50, 0}, 3, 4},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        const auto points = screenPoints(entry.values, entry.dx, entry.scale);
        const auto segments = smoothCurve(points, 0.3);
        ASSERT_EQ(segments.size(), points.size() - 1);
        for (const CurveSegment& segment : segments) {
            const double low = std::min(segment.start.y(), segment.end.y());
            const double high = std::max(segment.start.y(), segment.end.y());
            for (int step = 0; step <= 50; ++step) {
                const QPointF point = at(segment, step / 50.0);
                EXPECT_GE(point.y(), low - 1e-9);
                EXPECT_LE(point.y(), high + 1e-9);
                EXPECT_GE(point.x(), segment.start.x() - 1e-9);
                EXPECT_LE(point.x(), segment.end.x() + 1e-9);
            }
        }
    }
    // The emptied portfolio: the years at 0 stay exactly on the zero line.
    const auto points = screenPoints(cases[0].values, 90, 0.0025);
    const auto segments = smoothCurve(points, 0.3);
    for (std::size_t i = 3; i < segments.size(); ++i)
        for (int step = 0; step <= 10; ++step)
            EXPECT_DOUBLE_EQ(at(segments[i], step / 10.0).y(), 300);
}

TEST(SmoothCurve, FewerThanTwoPointsGiveNoSegments)
{
    EXPECT_TRUE(smoothCurve(std::vector<QPointF>{}, 0.3).empty());
    EXPECT_TRUE(smoothCurve(std::vector<QPointF>{{5, 5}}, 0.3).empty());
}

TEST(FlattenCurve, PiecesFollowTheCurveAndStayShort)
{
    const std::vector<QPointF> points{{0, 200}, {30, 150}, {60, 190}, {200, 0}};
    const auto segments = smoothCurve(points, 0.3);
    const auto polyline = flattenCurve(segments, 4);
    ASSERT_GE(polyline.size(), points.size());
    EXPECT_EQ(polyline.front(), points.front());
    EXPECT_EQ(polyline.back(), points.back());
    // Every data point is a vertex, and the pieces are about 4 px long.
    for (const QPointF& point : points)
        EXPECT_NE(std::find(polyline.begin(), polyline.end(), point), polyline.end());
    for (std::size_t i = 1; i < polyline.size(); ++i)
        EXPECT_LE(QLineF(polyline[i - 1], polyline[i]).length(), 6);
    // The vertices between two data points lie on their segment at equal parameter steps.
    const auto first = std::find(polyline.begin(), polyline.end(), points[1]);
    const auto last = std::find(polyline.begin(), polyline.end(), points[2]);
    const auto pieces = last - first;
    ASSERT_GT(pieces, 1);
    for (auto vertex = first; vertex <= last; ++vertex) {
        const QPointF expected =
            at(segments[1], static_cast<double>(vertex - first) / static_cast<double>(pieces));
        EXPECT_NEAR(vertex->x(), expected.x(), 1e-9);
        EXPECT_NEAR(vertex->y(), expected.y(), 1e-9);
    }
}

TEST(DashedLines, DashesRunOnAcrossCornersAndGapsAreLeftOut)
{
    const std::vector<QPointF> corner{{0, 0}, {3, 0}, {3, 3}};
    // 2 on, 2 off: a dash on the first leg, the gap turns the corner, a dash on the second.
    EXPECT_THAT(dashedLines(corner, std::vector<double>{2, 2}),
                ElementsAre(QLineF(0, 0, 2, 0), QLineF(3, 1, 3, 3)));
    // 5 on, 5 off: the first dash turns the corner and is split there.
    const std::vector<QPointF> longer{{0, 0}, {3, 0}, {3, 20}};
    EXPECT_THAT(dashedLines(longer, std::vector<double>{5, 5}),
                ElementsAre(QLineF(0, 0, 3, 0), QLineF(3, 0, 3, 2), QLineF(3, 7, 3, 12),
                            QLineF(3, 17, 3, 20)));
    // Solid: the polyline piece by piece.
    EXPECT_THAT(dashedLines(corner, std::vector<double>{}),
                ElementsAre(QLineF(0, 0, 3, 0), QLineF(3, 0, 3, 3)));
    EXPECT_TRUE(dashedLines(std::vector<QPointF>{{1, 1}}, std::vector<double>{5, 5}).empty());
}

TEST(BandAreas, EachRunIsTheUpperLineForwardThenTheLowerLineBack)
{
    const auto point = [](int index, double value) { return QPointF(10.0 * index, 100 - value); };
    const double gap = std::numeric_limits<double>::quiet_NaN();
    // Straight lines (tension 0) keep the corners, so the areas can be read exactly; a gap in
    // either line splits the band, and a run of one index draws nothing.
    const std::vector<double> lower{0, 10, 20, 30, gap, 5, 6};
    const std::vector<double> upper{10, 30, 40, gap, 50, 15, gap};
    const std::vector<QPolygonF> areas = bandAreas(lower, upper, point, 0.0, 100);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_THAT(std::vector<QPointF>(areas[0].begin(), areas[0].end()),
                ElementsAre(QPointF(0, 90), QPointF(10, 70), QPointF(20, 60), QPointF(20, 80),
                            QPointF(10, 90), QPointF(0, 100)));

    // Smoothed, each side is exactly the line drawn through the same values.
    const std::vector<double> low{0, 40, 10, 70};
    const std::vector<double> high{20, 80, 30, 90};
    const std::vector<QPolygonF> smooth = bandAreas(low, high, point, 0.3, 4);
    ASSERT_EQ(smooth.size(), 1u);
    std::vector<QPointF> lowPoints;
    std::vector<QPointF> highPoints;
    for (int i = 0; i < 4; ++i) {
        lowPoints.push_back(point(i, low[i]));
        highPoints.push_back(point(i, high[i]));
    }
    const std::vector<QPointF> top = flattenCurve(smoothCurve(highPoints, 0.3), 4);
    std::vector<QPointF> bottom = flattenCurve(smoothCurve(lowPoints, 0.3), 4);
    std::reverse(bottom.begin(), bottom.end());
    std::vector<QPointF> expected = top;
    expected.insert(expected.end(), bottom.begin(), bottom.end());
    EXPECT_EQ(std::vector<QPointF>(smooth[0].begin(), smooth[0].end()), expected);
}

TEST(ValueAxisTicks, RangeIncludesZeroAndEndsOnTicks)
{
    EXPECT_EQ(valueAxisTicks(12528.37, 1061163.98, 11),
              (AxisTicks{0, 1200000, {0, 200000, 400000, 600000, 800000, 1000000, 1200000}}));
    EXPECT_EQ(valueAxisTicks(-20000, -3000, 11),
              (AxisTicks{-20000,
                         0,
                         {-20000, -18000, -16000, -14000, -12000, -10000, -8000, -6000, -4000,
                          -2000, 0}}));
    EXPECT_EQ(valueAxisTicks(0, 0, 11).min, 0);
    EXPECT_EQ(valueAxisTicks(0, 0, 11).max, 1);
    EXPECT_EQ(valueAxisTicks(0, 0.7, 8),
              (AxisTicks{0, 0.7, {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7}}));
}

TEST(ValueAxisTicks, EveryTickLabelIsExactAndDistinct)
{
    const double maxima[] = {1200, 2500, 2700, 5300, 12528.37, 99000, 1250000, 2700000, 1.5e9};
    for (double maximum : maxima) {
        for (int maxTicks : {4, 6, 11}) {
            SCOPED_TRACE(testing::Message() << maximum << " in " << maxTicks);
            const AxisTicks ticks = valueAxisTicks(-0.1 * maximum, maximum, maxTicks);
            ASSERT_GE(ticks.values.size(), 2u);
            EXPECT_LE(ticks.values.size(), static_cast<std::size_t>(maxTicks));
            EXPECT_LE(ticks.min, -0.1 * maximum);
            EXPECT_GE(ticks.max, maximum);
            EXPECT_EQ(ticks.values.front(), ticks.min);
            EXPECT_EQ(ticks.values.back(), ticks.max);
            std::set<QString> labels;
            for (double value : ticks.values) {
                const QString label = formatAxisTick(value);
                labels.insert(label);
                if (label.endsWith(u'K')) {
                    EXPECT_DOUBLE_EQ(label.chopped(1).toDouble() * 1e3, value) << value;
                } else if (label.endsWith(u'M')) {
                    EXPECT_NEAR(label.chopped(1).toDouble() * 1e6, value, 1e-6 * value) << value;
                }
            }
            EXPECT_EQ(labels.size(), ticks.values.size());
        }
    }
}

TEST(ValueAxisTicks, NonFiniteBoundsAreIgnored)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const AxisTicks ticks = valueAxisTicks(nan, 5000, 11);
    EXPECT_EQ(ticks.min, 0);
    EXPECT_EQ(ticks.max, 5000);
    const AxisTicks huge = valueAxisTicks(-1.7e308, 1.7e308, 11);
    EXPECT_TRUE(std::isfinite(huge.min));
    EXPECT_TRUE(std::isfinite(huge.max));
    EXPECT_FALSE(huge.values.empty());
}

TEST(LabelStep, SkipsEvenlyOnlyWhenLabelsDoNotFit)
{
    EXPECT_EQ(labelStep(25, 1000, 40, 10), 2);  // 41.7 px apart, 50 needed
    EXPECT_EQ(labelStep(25, 1200, 40, 10), 1);  // 50 px apart
    EXPECT_EQ(labelStep(200, 560, 50, 10), 22); // 2.8 px apart
    EXPECT_EQ(labelStep(1, 560, 50, 10), 1);
    EXPECT_EQ(labelStep(2, 30, 50, 10), 2);
}

TEST(NearestIndex, TakesTheClosestPositionAnywhereAcrossThePlot)
{
    // Four points at 100, 200, 300, 400.
    EXPECT_EQ(nearestIndex(100, 100, 400, 4), 0);
    EXPECT_EQ(nearestIndex(149, 100, 400, 4), 0);
    EXPECT_EQ(nearestIndex(151, 100, 400, 4), 1);
    EXPECT_EQ(nearestIndex(390, 100, 400, 4), 3);
    EXPECT_EQ(nearestIndex(20, 100, 400, 4), 0);
    EXPECT_EQ(nearestIndex(900, 100, 400, 4), 3);
    EXPECT_EQ(nearestIndex(350, 100, 400, 1), 0);
    EXPECT_EQ(nearestIndex(350, 100, 400, 0), -1);
    EXPECT_EQ(indexPosition(2, 100, 400, 4), 300);
    EXPECT_EQ(indexPosition(0, 100, 400, 1), 250);
}

} // namespace
} // namespace vantorel::test
