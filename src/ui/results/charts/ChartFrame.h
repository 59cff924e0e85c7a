#pragma once

#include "report/ChartGeometry.h"

#include <QRectF>

#include <cmath>

namespace vantorel {

// Where the values of a chart land in the chart's coordinates: the plot area, the value range
// of the y axis and the number of x positions.
struct ChartFrame {
    QRectF plot;
    double yMin = 0;
    double yMax = 1;
    int count = 0;

    double xFor(int index) const { return indexPosition(index, plot.left(), plot.right(), count); }
    double yFor(double value) const
    {
        return plot.bottom() - (value - yMin) / (yMax - yMin) * plot.height();
    }
    // The pixel row of zero, kept inside the plot (the range always includes it).
    double zeroY() const { return yFor(0); }
    bool plots(double value) const { return std::isfinite(value); }

    bool operator==(const ChartFrame&) const = default;
};

} // namespace vantorel
