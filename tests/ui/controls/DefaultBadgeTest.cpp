#include "ui/controls/DefaultBadge.h"

#include "ControlWindow.h"
#include "support/Pixels.h"
#include "ui/style/Theme.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QTest>

#include <gmock/gmock.h>

namespace vantorel::test {
namespace {

class DefaultBadgeTest : public testing::Test {
protected:
    void SetUp() override
    {
        window.fill(Qt::white);
        badge = window.add(new DefaultBadge(QStringLiteral("Default")));
        ASSERT_TRUE(window.showExposed());
    }

    ControlWindow window{QBoxLayout::LeftToRight};
    DefaultBadge* badge = nullptr;
};

TEST_F(DefaultBadgeTest, ShowsTheTextInSmallSpacedCapitals)
{
    const QFont font = badge->font();
    EXPECT_EQ(font.pixelSize(), 9);
    EXPECT_EQ(font.weight(), QFont::Medium);
    EXPECT_EQ(font.capitalization(), QFont::AllUppercase);
    EXPECT_EQ(font.letterSpacingType(), QFont::AbsoluteSpacing);
    // 0.08em of 9 px, to the precision fonts keep.
    EXPECT_NEAR(font.letterSpacing(), 0.72, 0.01);
    EXPECT_EQ(badge->text(), QStringLiteral("Default"));
    // Wide enough for the spaced capitals with 6 px of room and a 1-px border on each side.
    const QFontMetrics metrics(font);
    EXPECT_GE(badge->width(), metrics.horizontalAdvance(QStringLiteral("Default")) + 14);
    EXPECT_GE(badge->height(), metrics.height() + 6);
}

TEST_F(DefaultBadgeTest, IsReadAsGivenByAssistiveTechnology)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(badge);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Default"));
}

TEST_F(DefaultBadgeTest, HasALightSlateBorderAndAFadedSlateBackground)
{
    const QImage image = test::render(*badge);
    const int middle = image.height() / 2;
    EXPECT_TRUE(test::near(image.pixelColor(0, middle), slate(200)))
        << image.pixelColor(0, middle).name().toStdString();
    // Slate 100 at 80 % over the white page.
    const QColor s100 = slate(100);
    const QColor faded(qRound(s100.red() * 0.8 + 255 * 0.2), qRound(s100.green() * 0.8 + 255 * 0.2),
                       qRound(s100.blue() * 0.8 + 255 * 0.2));
    EXPECT_TRUE(test::near(image.pixelColor(3, middle), faded))
        << image.pixelColor(3, middle).name().toStdString();
    // Rounded corners leave the very corner to the page.
    EXPECT_TRUE(test::near(image.pixelColor(0, 0), Qt::white, 40));
    // Some text in slate grey.
    EXPECT_GT(test::countPixels(image, slate(600), 16), 0);
}

} // namespace
} // namespace vantorel::test
