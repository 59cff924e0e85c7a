#pragma once

#include "report/ChartConfig.h"

#include <QFont>
#include <QRectF>

class QPainter;

namespace vantorel {

// A line chart painted as vectors onto any painter (a PDF page), with the look of the
// window's chart: the legend of circle markers above, value grid and tick labels at the
// left, year labels below, the smoothed, dashed and filled lines with their points. Lengths
// are in px of the painter's coordinates; font is the labels' font (12 px on screen).
void paintLineChart(QPainter& painter, const ChartConfig& config, const QRectF& box,
                    const QFont& font);

} // namespace vantorel
