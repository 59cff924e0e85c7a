#pragma once

#include <QColor>
#include <QFont>
#include <QGraphicsItem>
#include <QString>

#include <vector>

namespace vantorel {

// The legend above the plot: one entry per dataset, a small circle in the dataset's colours
// before its label, entries centred in rows that wrap when the width runs short.
class ChartLegendItem : public QGraphicsItem {
public:
    struct Entry {
        QString label;
        QColor lineColour;
        QColor fillColour;
    };

    explicit ChartLegendItem(QGraphicsItem* parent = nullptr);

    // Lays the entries out across width; returns the height taken, the space below included.
    double setEntries(std::vector<Entry> entries, double width);
    // Lays the current entries out again for a new width; returns the height taken.
    double relayout(double width);

    const std::vector<Entry>& entries() const { return m_entries; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    std::vector<Entry> m_entries;
    std::vector<QPointF> m_positions;
    std::vector<double> m_widths;
    QFont m_font;
    QRectF m_bounds;
};

} // namespace vantorel
