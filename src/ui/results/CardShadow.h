#pragma once

#include <QGraphicsEffect>

namespace vantorel {

// The small drop shadow of the result cards (two soft shadows, 4 px and 2 px down, black at
// 10 %), drawn from a pre-blurred image cut into nine pieces. Unlike a drop-shadow effect,
// it paints the card itself directly, so a repaint inside the card (a chart's hover)
// repaints only what changed and never the whole card offscreen.
class CardShadow : public QGraphicsEffect {
    Q_OBJECT

public:
    explicit CardShadow(double cornerRadius, QObject* parent = nullptr);

    QRectF boundingRectFor(const QRectF& rect) const override;

    // How far the shadow falls below the card. A widget paints only inside its parent, so
    // the parent keeps this much room under the card for the shadow to show.
    static constexpr int Below = 12;

protected:
    void draw(QPainter* painter) override;

private:
    double m_radius;
};

} // namespace vantorel
