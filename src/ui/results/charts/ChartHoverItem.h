#pragma once

#include "report/ChartConfig.h"
#include "ui/results/charts/ChartFrame.h"

#include <QGraphicsItem>

namespace vantorel {

// The points of every dataset at the hovered x position, drawn at their hover size.
class ChartHoverItem : public QGraphicsItem {
public:
    explicit ChartHoverItem(QGraphicsItem* parent = nullptr);

    // index -1 (or no configuration) draws nothing. The item points into config's datasets,
    // so a new configuration must be followed by a call here before the next paint.
    void setHovered(const ChartConfig* config, const ChartFrame& frame, int index);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    struct Point {
        QPointF centre;
        const ChartDataset* dataset;
    };

    std::vector<Point> m_points;
    QRectF m_bounds;
};

} // namespace vantorel
