#include "ui/layout/SideBySideLayout.h"

#include <QWidget>

#include <gmock/gmock.h>

namespace vantorel::test {
namespace {

// A widget that asks for a given size; a plain QWidget asks for none.
class Hinted : public QWidget {
public:
    explicit Hinted(QSize hint)
        : m_hint(hint)
    {}
    QSize sizeHint() const override { return m_hint; }

private:
    QSize m_hint;
};

// A field that asks for 120 px and may grow, then one of 80 px fixed width; a line of both
// needs 120 + 10 + 80 = 210 px.
class SideBySideLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        layout = new SideBySideLayout(10, 5, &host);
        grows = new Hinted(QSize(120, 20));
        grows->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        fixed = new QWidget;
        fixed->setFixedSize(80, 30);
        layout->addWidget(grows);
        layout->addWidget(fixed);
    }

    void lay(int width) { layout->setGeometry(QRect(0, 0, width, layout->heightForWidth(width))); }

    QWidget host;
    SideBySideLayout* layout = nullptr;
    QWidget* grows = nullptr;
    QWidget* fixed = nullptr;
};

TEST_F(SideBySideLayoutTest, OnOneLineTheFirstItemTakesWhatIsLeftAndNarrowerTheyStack)
{
    lay(300);
    EXPECT_EQ(grows->geometry(), QRect(0, 0, 210, 20));
    EXPECT_EQ(fixed->geometry(), QRect(220, 0, 80, 30));
    EXPECT_EQ(layout->heightForWidth(300), 30);

    lay(210);
    EXPECT_EQ(grows->geometry(), QRect(0, 0, 120, 20));
    EXPECT_EQ(fixed->geometry(), QRect(130, 0, 80, 30));

    // One pixel short of the line: each item on a line of its own, as wide as it may be.
    lay(209);
    EXPECT_EQ(grows->geometry(), QRect(0, 0, 209, 20));
    EXPECT_EQ(fixed->geometry(), QRect(0, 25, 80, 30));
    EXPECT_EQ(layout->heightForWidth(209), 55);
}

TEST_F(SideBySideLayoutTest, ItemsAtTheEndKeepTheirWidthsAndStandRight)
{
    layout->setItemsAtEnd(true);

    lay(300);
    EXPECT_EQ(grows->geometry(), QRect(90, 0, 120, 20));
    EXPECT_EQ(fixed->geometry(), QRect(220, 0, 80, 30));

    lay(150);
    EXPECT_EQ(grows->geometry(), QRect(30, 0, 120, 20));
    EXPECT_EQ(fixed->geometry(), QRect(70, 25, 80, 30));
}

TEST_F(SideBySideLayoutTest, HiddenItemsTakeNoRoom)
{
    grows->hide();
    host.show();
    lay(100);
    EXPECT_EQ(fixed->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(layout->heightForWidth(100), 30);
}

} // namespace
} // namespace vantorel::test
