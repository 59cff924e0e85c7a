#pragma once

#include <QColor>
#include <QFont>
#include <QGraphicsItem>
#include <QStaticText>
#include <QString>

#include <vector>

namespace vantorel {

// The value ticks and the tick labels of both axes: a grid line per value tick across the
// plot, its label right-aligned left of it, and the x labels centred under their positions.
// Drawn here rather than by the chart's axes, which take no formatter and lay out a rich
// text label for every tick on every change, visible or not.
class ChartAxesItem : public QGraphicsItem {
public:
    struct Label {
        QString text;
        // The label's anchor: the y of a value label, the x of an x label.
        double position = 0;

        bool operator==(const Label&) const = default;
    };

    explicit ChartAxesItem(QGraphicsItem* parent = nullptr);

    const QFont& font() const { return m_font; }

    // Places the grid and labels around plot; the caller keeps the labels within the chart's
    // margins.
    void setLabels(std::vector<Label> valueLabels, std::vector<Label> xLabels, const QRectF& plot);

    const std::vector<Label>& valueLabels() const { return m_valueLabels; }
    const std::vector<Label>& xLabels() const { return m_xLabels; }
    // How often the labels were placed anew, which repaints the item.
    int placements() const { return m_placements; }

    // Pixels between a value label and the plot, and between the plot and an x label.
    static constexpr double Gap = 8;
    // How far a grid line reaches left of the plot, as a tick mark.
    static constexpr double TickLength = 5;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    struct Placed {
        QStaticText text;
        QPointF topLeft;
        double width = 0;
    };

    std::vector<Label> m_valueLabels;
    std::vector<Label> m_xLabels;
    std::vector<Placed> m_placed;
    // One pixel row per grid line.
    std::vector<QRectF> m_grid;
    QFont m_font;
    QRectF m_plot;
    QRectF m_bounds;
    int m_placements = 0;
};

} // namespace vantorel
