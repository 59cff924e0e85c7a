#include "ui/controls/PopupShadow.h"

#include "ui/controls/ControlWindow.h"

#include <QFrame>
#include <QImage>
#include <QTest>

#include <gmock/gmock.h>

namespace vantorel {
namespace {

// A pop-up window is drawn by the window system apart from the window beneath; its shadow
// is painted on that window, around where the pop-up lies, and only while it is open.
TEST(PopupShadow, PaintsAroundTheOpenPopupOnTheWindowBeneath)
{
    ControlWindow window;
    window.fill(Qt::white);
    window.resize(400, 300);
    auto* popup = new QFrame(&window, Qt::Popup);
    auto* shadow = new PopupShadow(popup);
    ASSERT_TRUE(window.showExposed());

    const auto pixelAt = [&](QPoint at) { return window.grab().toImage().pixelColor(at); };
    const QPoint topLeft(100, 60);
    popup->setGeometry(QRect(window.mapToGlobal(topLeft), QSize(150, 80)));
    popup->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shadow->isVisible(); }));

    EXPECT_EQ(shadow->parentWidget(), &window);
    EXPECT_EQ(shadow->mapTo(&window, shadow->box().topLeft()), topLeft);
    EXPECT_EQ(shadow->box().size(), QSize(150, 80));
    EXPECT_TRUE(shadow->geometry().contains(QRect(topLeft, QSize(150, 80))));
    // Darker just below the pop-up, the page's own white far from it.
    const QPoint below(175, 60 + 80 + 3);
    EXPECT_LT(pixelAt(below).lightness(), 250) << pixelAt(below).name().toStdString();
    EXPECT_EQ(pixelAt(QPoint(20, 280)), QColor(Qt::white));

    // It follows the pop-up.
    popup->move(window.mapToGlobal(QPoint(200, 100)));
    const QRect moved(200, 100, 150, 80);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return shadow->geometry().contains(moved) && !shadow->geometry().contains(below); }));
    EXPECT_EQ(shadow->mapTo(&window, shadow->box().topLeft()), moved.topLeft());
    EXPECT_EQ(pixelAt(below), QColor(Qt::white));

    popup->hide();
    EXPECT_FALSE(shadow->isVisible());
    EXPECT_EQ(pixelAt(QPoint(275, 100 + 80 + 3)), QColor(Qt::white));

    // Gone with the pop-up.
    QPointer<PopupShadow> watched(shadow);
    delete popup;
    EXPECT_TRUE(QTest::qWaitFor([&] { return watched.isNull(); }));
}

} // namespace
} // namespace vantorel
