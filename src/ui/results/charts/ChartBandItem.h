#pragma once

#include "report/ChartConfig.h"
#include "ui/results/charts/ChartFrame.h"

#include <QBrush>
#include <QGraphicsItem>
#include <QPolygonF>

#include <vector>

namespace vantorel {

// The bands of a line chart, beneath its lines. An item of their own with its own cached
// drawing: an edit of the plan redraws its lines, while the bands, unchanged as long as their
// figures and the axes are, are not filled again.
class ChartBandItem : public QGraphicsItem {
public:
    explicit ChartBandItem(QGraphicsItem* parent = nullptr);

    // The bands to draw in frame; redrawn only when either differs from the last.
    void setBands(const std::vector<ChartBand>& bands, const ChartFrame& frame);

    // How many times the bands were computed, for tests.
    int computations() const { return m_computations; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    struct Area {
        std::vector<QPolygonF> polygons;
        QBrush fill;
    };

    std::vector<ChartBand> m_source;
    ChartFrame m_frame;
    std::vector<Area> m_areas;
    QRectF m_bounds;
    int m_computations = 0;
};

} // namespace vantorel
