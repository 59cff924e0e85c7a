#include "ui/controls/BoxShadow.h"

#include <QImage>
#include <QPainter>

#include <gmock/gmock.h>

namespace vantorel {
namespace {

// A box larger than the computed shadow: the shadow is pieced together around it. Each
// straight edge casts the same shade all along, left matches right, and nothing is painted
// under the box.
TEST(BoxShadow, PiecesTheShadowAroundALargeBoxAndLeavesTheBoxAlone)
{
    QImage canvas(420, 320, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    const QRect box(60, 40, 300, 220);
    BoxShadow shadow(8);
    {
        QPainter painter(&canvas);
        shadow.paint(painter, box);
    }
    const auto grey = [&](int x, int y) { return qGray(canvas.pixel(x, y)); };

    for (int y = box.top() + 8; y <= box.bottom() - 8; ++y)
        for (int x = box.left() + 8; x <= box.right() - 8; ++x)
            ASSERT_EQ(canvas.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;

    // Below the box, away from its rounded corners.
    constexpr int Straight = 24;
    EXPECT_LT(grey(box.center().x(), box.bottom() + 3), 250);
    for (int y = box.bottom() + 1; y <= box.bottom() + BoxShadow::ReachBelow; ++y)
        for (int x = box.left() + Straight; x <= box.right() - Straight; ++x)
            ASSERT_EQ(grey(x, y), grey(box.center().x(), y)) << x << "," << y;
    // Beside it, the same down each side.
    for (int x = box.left() - 8; x < box.left(); ++x)
        for (int y = box.top() + Straight; y <= box.bottom() - Straight; ++y)
            ASSERT_EQ(grey(x, y), grey(x, box.center().y())) << x << "," << y;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < box.left(); ++x)
            ASSERT_NEAR(grey(x, y), grey(box.left() + box.right() - x, y), 1) << x << "," << y;
}

} // namespace
} // namespace vantorel
