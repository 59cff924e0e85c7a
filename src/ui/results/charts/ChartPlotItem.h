#pragma once

#include "report/ChartConfig.h"
#include "ui/results/charts/ChartFrame.h"

#include <QBrush>
#include <QGraphicsItem>
#include <QPen>
#include <QPixmap>
#include <QPolygonF>

#include <vector>

namespace vantorel {

// The datasets of a line chart drawn over its plot area (and its bands, which ChartBandItem
// draws beneath): the filled areas, the smoothed lines and the points. The curves are computed once
// per configuration and plot size, and the item keeps its drawing cached, so a hover repaints only
// what lies above it. A dataset drawn as before in the same frame keeps its curve: an edit of the
// plan leaves its compared plans' and often its invested amount's lines as they are.
class ChartPlotItem : public QGraphicsItem {
public:
    explicit ChartPlotItem(QGraphicsItem* parent = nullptr);

    // Computes the drawing of config's datasets in frame; nothing without a configuration.
    void setContent(const ChartConfig* config, const ChartFrame& frame);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The line width of every dataset.
    static constexpr double LineWidth = 2;

private:
    struct Shape {
        // The line as straight pieces: a painter draws separate lines far faster than a
        // wide antialiased path, and the pieces are short enough to read as a curve.
        std::vector<QLineF> line;
        std::vector<QPolygonF> areas;
        std::vector<QPointF> points;
        QPen pen;
        QBrush fill;
        bool filled = false;
        QPixmap point;
    };

    // What a shape is computed from, besides the frame.
    struct Source {
        std::vector<double> data;
        QColor lineColour;
        QColor fillColour;
        bool filled = false;
        std::vector<double> dashPattern;
        double tension = 0;
        double pointRadius = 0;

        // Whether dataset is drawn exactly so; gaps (values that are not finite) match alike.
        bool draws(const ChartDataset& dataset) const;
    };

    static Shape shapeOf(const ChartDataset& dataset, const ChartFrame& frame, qreal ratio);

    std::vector<Shape> m_shapes;
    // One per shape, and what they were computed in.
    std::vector<Source> m_sources;
    ChartFrame m_frame;
    qreal m_ratio = 0;
    QRectF m_bounds;
};

// A point of a dataset: a circle outlined in the line colour and filled with the fill colour.
void drawChartPoint(QPainter& painter, const QPointF& centre, double radius,
                    const ChartDataset& dataset);

} // namespace vantorel
