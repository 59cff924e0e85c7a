/*
 * Checks the icon set: each IconName's resource path exists, and each icon renders at 1× and 2×
 * device pixel ratio in the requested colour and looks faded when disabled. It also checks the
 * logo in its one colour, and that painting through a painter on a 2× image matches a pixmap drawn
 * directly at 48 px. coverage summarises a pixmap as a count of fully opaque pixels, how many of
 * them differ from the expected colour, and the highest alpha seen.
 */
#include "ui/controls/Icons.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gmock/gmock.h>

namespace vantorel {
namespace {

// Only fully opaque pixels are judged for colour. Partly covered edge pixels are left out, so
// antialiasing never counts as a wrong colour.
struct Coverage {
    int opaque = 0;    // fully covered pixels
    int offColour = 0; // covered pixels of another colour than expected
    int maxAlpha = 0;
};

Coverage coverage(const QPixmap& pixmap, const QColor& colour)
{
    // Every pixmap is converted to one known format before its pixels are read.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    Coverage result;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            result.maxAlpha = qMax(result.maxAlpha, pixel.alpha());
            // Pixels with any transparency are skipped after raising maxAlpha, so maxAlpha still
            // sees them.
            if (pixel.alpha() != 255)
                continue;
            ++result.opaque;
            // rgb() leaves out alpha, which is already 255 here, so only the colour is compared.
            if (pixel.rgb() != colour.rgb())
                ++result.offColour;
        }
    }
    return result;
}

class IconsTest : public testing::TestWithParam<IconName> {};

TEST_P(IconsTest, IsFoundInTheLinkedResources)
{
    EXPECT_TRUE(QFile::exists(iconPath(GetParam()))) << iconPath(GetParam()).toStdString();
    EXPECT_FALSE(icon(GetParam()).isNull());
}

TEST_P(IconsTest, RendersCrispInItsColourAtOneAndTwoDevicePixelsPerPixel)
{
    const QColor red(220, 38, 38);
    const QIcon drawn = icon(GetParam(), red);
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        // The pixmap is requested at 24 × 24 logical pixels and the given device pixel ratio.
        const QPixmap pixmap = drawn.pixmap(QSize(24, 24), ratio);
        ASSERT_FALSE(pixmap.isNull());
        // Rendered at the device resolution, not scaled up from 24 px.
        EXPECT_EQ(pixmap.size(), QSize(24, 24) * ratio);
        // At ratio 2 the pixmap holds 48 × 48 device pixels, yet it still reports 24 × 24 logical
        // pixels.
        EXPECT_EQ(pixmap.deviceIndependentSize().toSize(), QSize(24, 24));
        const Coverage drawnPixels = coverage(pixmap, red);
        // The required opaque area grows with the square of the ratio: more than 10 pixels at 1×,
        // more than 40 at 2×.
        EXPECT_GT(drawnPixels.opaque, 10 * ratio * ratio);
        EXPECT_EQ(drawnPixels.offColour, 0);
    }
}

TEST_P(IconsTest, LooksFadedWhenDisabled)
{
    // The disabled mode is requested for an icon drawn in black.
    const QPixmap pixmap = icon(GetParam(), Qt::black).pixmap(QSize(24, 24), 1.0, QIcon::Disabled);
    const Coverage drawnPixels = coverage(pixmap, Qt::black);
    EXPECT_GT(drawnPixels.maxAlpha, 0);
    // The disabled icon must be drawn, but nowhere at half opacity or more: an alpha of 127
    // passes, 128 fails.
    EXPECT_LT(drawnPixels.maxAlpha, 128);
}

// The three parameterised tests run once for each entry of AllIconNames.
INSTANTIATE_TEST_SUITE_P(EveryIcon, IconsTest, testing::ValuesIn(AllIconNames));

TEST(Logo, IsTheBlueRisingLine)
{
    EXPECT_TRUE(QFile::exists(logoPath()));
    // The logo is expected entirely in this single colour, with no opaque pixel of another.
    const QColor blue = QColor::fromRgb(0x2563eb);
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const QPixmap pixmap = logoIcon().pixmap(QSize(24, 24), ratio);
        ASSERT_EQ(pixmap.size(), QSize(24, 24) * ratio);
        const Coverage drawnPixels = coverage(pixmap, blue);
        EXPECT_GT(drawnPixels.opaque, 10 * ratio * ratio);
        EXPECT_EQ(drawnPixels.offColour, 0);
        // The arrow head at the upper right is drawn; the upper-left corner is empty.
        const QImage image = pixmap.toImage();
        // The probe points are given at 24 px and scaled by the ratio. At 2×, (17, 7) becomes (34,
        // 14).
        EXPECT_EQ(image.pixelColor(QPoint(17, 7) * ratio).alpha(), 255);
        EXPECT_EQ(image.pixelColor(QPoint(21, 11) * ratio).alpha(), 255);
        EXPECT_EQ(image.pixelColor(QPoint(3, 3) * ratio).alpha(), 0);
    }
}

TEST(Icons, PaintAtThePainterDevicePixelRatio)
{
    const QIcon star = icon(IconName::Star, Qt::black);
    // A 48 × 48 image with a device pixel ratio of 2 is 24 × 24 logical pixels. The 24 × 24 paint
    // rectangle below therefore covers all 48 device pixels.
    QImage target(48, 48, QImage::Format_ARGB32_Premultiplied);
    target.setDevicePixelRatio(2.0);
    target.fill(Qt::transparent);
    {
        QPainter painter(&target);
        star.paint(&painter, QRect(0, 0, 24, 24));
    }
    // Drawn from the SVG at 48 device pixels, not a 24-pixel drawing blown up.
    QImage crisp = star.pixmap(QSize(48, 48), 1.0).toImage().convertToFormat(target.format());
    // The reference is rendered directly at 48 px, converted to the target's format and given the
    // same ratio, so the two images can be compared pixel for pixel.
    crisp.setDevicePixelRatio(2.0);
    EXPECT_EQ(target, crisp);
}

} // namespace
} // namespace vantorel
