/*
 * Paints a line chart into a box on a QPainter. Entries are first laid out in centred legend rows
 * at the top. The value range comes from every finite dataset and band value, and the plot height
 * left under the legend sets how many value ticks fit. The side margins are sized to the widest
 * tick label and to half the outer year labels. Then legend, grid, year labels, bands and datasets
 * are painted in that order. The order of the steps matters: the plot height depends on the
 * legend's height, and the left margin depends on the chosen ticks.
 */
#include "report/ChartPainting.h"

#include "localisation/Formatting.h"
#include "report/ChartGeometry.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vantorel {

namespace {

// The window chart's measures, in px.
const QColor LabelColour(0x66, 0x66, 0x66);
const QColor GridColour(0, 0, 0, 25);
constexpr double LegendSpacing = 20;
constexpr double LegendRowGap = 8;
constexpr double MarkerRadius = 5;
constexpr double MarkerGap = 8;
constexpr double SideMargin = 6;
constexpr double LabelGap = 8;
constexpr double TickLength = 5;
constexpr double XLabelGap = 12;
constexpr double YTickSpacing = 28;
constexpr int MaxYTicks = 11;
constexpr double LineWidth = 2;

// Positions are the top-left corners of the entries relative to the box's top-left, in entry
// order; height includes LegendSpacing below the last row and is 0 when there are no entries.
struct Legend {
    std::vector<QPointF> positions;
    double rowHeight = 0;
    double height = 0;
};

// Greedy rows of entries, each row centred.
Legend layoutLegend(const std::vector<ChartLegendEntry>& entries, const QFontMetricsF& metrics,
                    double width)
{
    Legend legend;
    // A row is tall enough for either a line of text or a marker's diameter, whichever is larger.
    legend.rowHeight = std::max(metrics.height(), 2 * MarkerRadius);
    std::vector<double> widths;
    for (const ChartLegendEntry& entry : entries)
        widths.push_back(2 * MarkerRadius + MarkerGap + metrics.horizontalAdvance(entry.label));
    legend.positions.resize(widths.size());
    double y = 0;
    std::size_t first = 0;
    while (first < widths.size()) {
        std::size_t last = first;
        double used = widths[first];
        // The row's first entry is always taken, even when wider than width; later ones join while
        // they fit with spacing. With width 300 and three entries of 100, the first row holds two
        // (100 + 20 + 100 = 220, and adding the third would give 340), and the third goes on a row
        // of its own.
        while (last + 1 < widths.size() && used + LegendSpacing + widths[last + 1] <= width) {
            ++last;
            used += LegendSpacing + widths[last];
        }
        // Centres the row; an entry wider than the box starts at 0 rather than at a negative x. In
        // the example above, the first row starts at (300 - 220) / 2 = 40.
        double x = std::max(0.0, (width - used) / 2);
        for (std::size_t index = first; index <= last; ++index) {
            legend.positions[index] = QPointF(x, y);
            x += widths[index] + LegendSpacing;
        }
        first = last + 1;
        // The row gap is added only between rows, not after the last one.
        y += legend.rowHeight + (first < widths.size() ? LegendRowGap : 0);
    }
    legend.height = widths.empty() ? 0 : y + LegendSpacing;
    return legend;
}

// Widens [low, high] by every finite value; NaN and infinities are skipped, so with no finite
// values low stays +infinity and high -infinity.
void includeValues(const std::vector<double>& values, double& low, double& high)
{
    for (double value : values) {
        if (std::isfinite(value)) {
            low = std::min(low, value);
            high = std::max(high, value);
        }
    }
}

// The runs of consecutive finite values, as points; a value that is not finite is a gap.
std::vector<std::vector<QPointF>> runs(const ChartDataset& dataset, double left, double right,
                                       int count, double yMin, double yMax, const QRectF& plot)
{
    // Starts with one open run, which collects points until a gap closes it.
    std::vector<std::vector<QPointF>> result(1);
    for (int index = 0; index < static_cast<int>(dataset.data.size()); ++index) {
        const double value = dataset.data[static_cast<std::size_t>(index)];
        if (!std::isfinite(value)) {
            // A new run is opened only after a non-empty one, so consecutive gaps or a leading gap
            // add no empty runs.
            if (!result.back().empty())
                result.emplace_back();
            continue;
        }
        // The x position comes from the value's index among count slots, so data[i] lines up with
        // the i-th year label.
        result.back().emplace_back(indexPosition(index, left, right, count),
                                   plot.bottom() - (value - yMin) / (yMax - yMin) * plot.height());
    }
    // A trailing empty run is dropped; data that is empty or all gaps gives no runs at all.
    if (result.back().empty())
        result.pop_back();
    return result;
}

} // namespace

void paintLineChart(QPainter& painter, const ChartConfig& config, const QRectF& box,
                    const QFont& font)
{
    // Measured for the painter's device, so text widths match the output's resolution.
    const QFontMetricsF metrics(font, painter.device());
    const std::vector<ChartLegendEntry> entries = legendEntries(config);
    const Legend legend = layoutLegend(entries, metrics, box.width());
    const int count = static_cast<int>(config.xLabels.size());

    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    for (const ChartDataset& dataset : config.datasets)
        includeValues(dataset.data, low, high);
    for (const ChartBand& band : config.bands) {
        includeValues(band.lower, low, high);
        includeValues(band.upper, low, high);
    }
    // Room below the plot for one line of year labels plus half the label gap above them.
    const double bottomMargin = metrics.height() + LabelGap / 2;
    const double plotHeight = box.height() - legend.height - bottomMargin;
    // One tick per YTickSpacing of plot height plus one, kept within 2..MaxYTicks; a 200 px plot
    // gives 200 / 28 = 7, plus 1, so 8 ticks at most.
    const int maxTicks = std::clamp(static_cast<int>(plotHeight / YTickSpacing) + 1, 2, MaxYTicks);
    const AxisTicks ticks = valueAxisTicks(low, high, maxTicks);

    // The value labels stand left of the plot; the first and last year labels are centred
    // on its ends, so the sides keep room for their halves.
    double valueLabels = 0;
    for (double value : ticks.values)
        valueLabels = std::max(valueLabels, metrics.horizontalAdvance(formatAxisTick(value)));
    double firstHalf = 0;
    double lastHalf = 0;
    if (count > 1) {
        firstHalf = metrics.horizontalAdvance(config.xLabels.front()) / 2;
        lastHalf = metrics.horizontalAdvance(config.xLabels.back()) / 2;
    }
    // The left side must hold the widest tick label with its gap, and also the left half of the
    // first year label.
    const double leftMargin = std::max({SideMargin, valueLabels + LabelGap, firstHalf});
    const double rightMargin = std::max(SideMargin, lastHalf + 1);
    const QRectF plot(box.left() + leftMargin, box.top() + legend.height,
                      box.width() - leftMargin - rightMargin, plotHeight);
    // Returning before save() leaves the painter's state untouched when the box is too small for
    // any plot.
    if (plot.width() <= 0 || plot.height() <= 0)
        return;
    // Maps ticks.min to the plot's bottom edge and ticks.max to its top edge, linearly in between.
    const auto yFor = [&](double value) {
        return plot.bottom() - (value - ticks.min) / (ticks.max - ticks.min) * plot.height();
    };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font);

    // Legend.
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const ChartLegendEntry& entry = entries[index];
        const QPointF origin = box.topLeft() + legend.positions[index];
        painter.setPen(QPen(entry.lineColour, 1.5));
        painter.setBrush(entry.fillColour);
        // Shrinking the radius by half the 1.5 px pen width keeps the stroked circle within
        // MarkerRadius.
        painter.drawEllipse(origin + QPointF(MarkerRadius, legend.rowHeight / 2),
                            MarkerRadius - 0.75, MarkerRadius - 0.75);
        painter.setPen(LabelColour);
        // The baseline centres a line of text vertically within the legend row.
        painter.drawText(
            QPointF(origin.x() + 2 * MarkerRadius + MarkerGap,
                    origin.y() + (legend.rowHeight - metrics.height()) / 2 + metrics.ascent()),
            entry.label);
    }

    // Value grid, its tick labels and the two axis lines.
    painter.setBrush(Qt::NoBrush);
    for (double value : ticks.values) {
        const double y = yFor(value);
        painter.setPen(QPen(GridColour, 1));
        // Each grid line starts TickLength left of the plot, so its first stretch also serves as
        // the tick mark.
        painter.drawLine(QPointF(plot.left() - TickLength, y), QPointF(plot.right(), y));
        const QString label = formatAxisTick(value);
        painter.setPen(LabelColour);
        // Tick labels are right-aligned LabelGap left of the plot and vertically centred on their
        // grid line.
        painter.drawText(QPointF(plot.left() - LabelGap - metrics.horizontalAdvance(label),
                                 y - metrics.height() / 2 + metrics.ascent()),
                         label);
    }
    painter.setPen(QPen(GridColour, 1));
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());

    // Year labels, skipped evenly where they do not fit side by side.
    double widest = 0;
    // Only the last three labels (or fewer) are measured to estimate the widest label.
    for (int index = std::max(0, count - 3); index < count; ++index)
        widest = std::max(
            widest, metrics.horizontalAdvance(config.xLabels[static_cast<std::size_t>(index)]));
    const int step = labelStep(count, plot.width(), widest, XLabelGap);
    painter.setPen(LabelColour);
    // Labels are drawn from index 0, then every step-th one after it.
    for (int index = 0; index < count; index += step) {
        const QString& label = config.xLabels[static_cast<std::size_t>(index)];
        const double x = indexPosition(index, plot.left(), plot.right(), count);
        painter.drawText(QPointF(x - metrics.horizontalAdvance(label) / 2,
                                 plot.bottom() + LabelGap / 2 + metrics.ascent()),
                         label);
    }

    // The bands beneath, then the datasets, the first one last so that it lies on top.
    painter.setClipRect(plot.adjusted(-MarkerRadius, -MarkerRadius, MarkerRadius, MarkerRadius));
    // Uses the same x and y mapping as the lines, so bands and lines agree; all of this is drawn
    // inside the clip set above, which reaches MarkerRadius beyond the plot so point markers on
    // its edges stay whole.
    const auto point = [&](int index, double value) {
        return QPointF(indexPosition(index, plot.left(), plot.right(), count), yFor(value));
    };
    painter.setPen(Qt::NoPen);
    for (const ChartBand& band : config.bands) {
        painter.setBrush(band.fillColour);
        for (const QPolygonF& area :
             bandAreas(band.lower, band.upper, point, band.tension, CurvePiece))
            painter.drawPolygon(area);
    }
    // Filled areas reach down to the y of value 0; where 0 lies outside the tick range, the clip
    // cuts the area off.
    const double zero = yFor(0);
    // The datasets are drawn in reverse, so the first one in the config is painted last and lies
    // on top of the others.
    for (auto dataset = config.datasets.rbegin(); dataset != config.datasets.rend(); ++dataset) {
        // Dashed lines get flat caps so each dash keeps its drawn length; solid lines get square
        // caps.
        const QPen pen(dataset->lineColour, LineWidth, Qt::SolidLine,
                       dataset->dashPattern.empty() ? Qt::SquareCap : Qt::FlatCap, Qt::RoundJoin);
        const std::vector<std::vector<QPointF>> lineRuns =
            runs(*dataset, plot.left(), plot.right(), count, ticks.min, ticks.max, plot);
        for (const std::vector<QPointF>& run : lineRuns) {
            // A single-point run is not smoothed and becomes a polyline of one point.
            const std::vector<QPointF> curve =
                run.size() > 1 ? flattenCurve(smoothCurve(run, dataset->tension), CurvePiece) : run;
            // Only runs of two or more points whose fill colour is not fully transparent are
            // filled, down to the zero line.
            if (dataset->filled && run.size() > 1 && dataset->fillColour.alpha() > 0) {
                QPolygonF area(curve.begin(), curve.end());
                area << QPointF(curve.back().x(), zero) << QPointF(curve.front().x(), zero);
                painter.setPen(Qt::NoPen);
                painter.setBrush(dataset->fillColour);
                painter.drawPolygon(area);
            }
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            if (dataset->dashPattern.empty()) {
                painter.drawPolyline(curve.data(), static_cast<int>(curve.size()));
            } else {
                const std::vector<QLineF> dashes = dashedLines(curve, dataset->dashPattern);
                painter.drawLines(dashes.data(), static_cast<int>(dashes.size()));
            }
        }
        // Point markers are drawn after all of this dataset's lines, so they cover its own line; a
        // pointRadius of 0 draws none.
        painter.setPen(QPen(dataset->lineColour, 1));
        painter.setBrush(dataset->fillColour);
        for (const std::vector<QPointF>& run : lineRuns) {
            for (const QPointF& centre : run) {
                if (dataset->pointRadius > 0)
                    painter.drawEllipse(centre, dataset->pointRadius, dataset->pointRadius);
            }
        }
    }
    // Undoes the antialiasing, font, pen, brush and clip changes made above.
    painter.restore();
}

} // namespace vantorel
