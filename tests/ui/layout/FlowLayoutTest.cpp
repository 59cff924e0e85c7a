/*
 * Tests FlowLayout with three fixed 100 px items, 10 px apart in a row and 5 px apart between
 * lines. The middle item is 30 px tall and the others 20 px. The tests cover line wrapping, hidden
 * items, the last item placed at the end, and the reversed stacked mode. Positions are read after
 * laying out at a given width.
 */
#include "ui/layout/FlowLayout.h"

#include <QWidget>

#include <gmock/gmock.h>

namespace vantorel::test {
namespace {

class FlowLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        layout = new FlowLayout(&host);
        layout->setSpacings(10, 5);
        for (const int width : {100, 100, 100}) {
            auto* item = new QWidget;
            item->setFixedSize(width, 20);
            layout->addWidget(item);
            items.append(item);
        }
        // The middle item is taller: a line is as high as its highest item.
        items[1]->setFixedHeight(30);
    }

    // Lays out at the given width with exactly the height that heightForWidth asks for.
    void lay(int width) { layout->setGeometry(QRect(0, 0, width, layout->heightForWidth(width))); }

    QList<QPoint> positions() const
    {
        QList<QPoint> out;
        for (const QWidget* item : items)
            out.append(item->geometry().topLeft());
        return out;
    }

    QWidget host;
    FlowLayout* layout = nullptr;
    QList<QWidget*> items;
};

TEST_F(FlowLayoutTest, ItemsWrapOntoFurtherLinesAlignedAtTheirTops)
{
    // At 320 px all three fit, since 100 + 10 + 100 + 10 + 100 = 320. The line is 30 px high, the
    // height of the tallest item. At 319 px the third item wraps to 30 + 5 = 35, giving a height
    // of 35 + 20 = 55. At 150 px each item sits alone: y 25 is 20 + 5, and y 60 is 25 + 30 + 5.
    lay(320);
    EXPECT_EQ(positions(), (QList<QPoint>{{0, 0}, {110, 0}, {220, 0}}));
    EXPECT_EQ(layout->heightForWidth(320), 30);

    lay(319);
    EXPECT_EQ(positions(), (QList<QPoint>{{0, 0}, {110, 0}, {0, 35}}));
    EXPECT_EQ(layout->heightForWidth(319), 55);

    lay(150);
    EXPECT_EQ(positions(), (QList<QPoint>{{0, 0}, {0, 25}, {0, 60}}));
}

TEST_F(FlowLayoutTest, HiddenItemsTakeNoRoom)
{
    items[0]->hide();
    host.show();
    lay(210);
    EXPECT_EQ(items[1]->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(items[2]->geometry().topLeft(), QPoint(110, 0));
}

TEST_F(FlowLayoutTest, TheLastItemOfALineCanStandAtItsEnd)
{
    layout->setLastItemAtEnd(true);
    // At 500 px the last item moves to 500 − 100 = 400.
    lay(500);
    EXPECT_EQ(positions(), (QList<QPoint>{{0, 0}, {110, 0}, {400, 0}}));
    // Alone on its line it stays at the start.
    lay(215);
    // At 215 px the first two fill 210 px, so the second is pushed to 215 − 100 = 115. The third
    // wraps and stays at the start of its line.
    EXPECT_EQ(positions(), (QList<QPoint>{{0, 0}, {115, 0}, {0, 35}}));
}

TEST_F(FlowLayoutTest, StackedReversedPutsTheLastItemFirstAtFullWidth)
{
    layout->setStackedReversed(true);
    // Reversed, the items stack one per line: item 2 at y 0, item 1 at y 25, item 0 at y 60. The
    // total height is 60 + 20 = 80.
    lay(500);
    EXPECT_EQ(items[2]->geometry(), QRect(0, 0, 100, 20)) << "fixed widths stay";
    EXPECT_EQ(items[1]->geometry().topLeft(), QPoint(0, 25));
    EXPECT_EQ(items[0]->geometry().topLeft(), QPoint(0, 60));
    EXPECT_EQ(layout->heightForWidth(500), 80);
}

} // namespace
} // namespace vantorel::test
