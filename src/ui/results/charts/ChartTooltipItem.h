#pragma once

#include <QColor>
#include <QFont>
#include <QGraphicsItem>
#include <QString>

#include <vector>

namespace vantorel {

// The box that lists the hovered x position: a bold title and one line per dataset, each
// after a small swatch in the dataset's colours.
class ChartTooltipItem : public QGraphicsItem {
public:
    struct Line {
        QString text;
        QColor lineColour;
        QColor fillColour;

        bool operator==(const Line&) const = default;
    };

    explicit ChartTooltipItem(QGraphicsItem* parent = nullptr);

    // Replaces the content and places the box beside anchor, inside area (both in the
    // parent's coordinates): right of the anchor when it fits there, otherwise left of it.
    void setContent(const QString& title, std::vector<Line> lines, const QPointF& anchor,
                    const QRectF& area);

    const QString& title() const { return m_title; }
    const std::vector<Line>& lines() const { return m_lines; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QString m_title;
    std::vector<Line> m_lines;
    QFont m_titleFont;
    QFont m_bodyFont;
    QSizeF m_size;
};

} // namespace vantorel
