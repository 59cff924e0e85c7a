/*
 * Checks that a focus ring appears around a control when focus arrives by keyboard, that a mouse
 * click on a button gives focus without one, and that the ring follows, moves with and leaves with
 * the focus. Each fixture builds a white window with a line edit, a primary button, a combo box
 * and a toggle switch after calling installFocusRing(). Focus is then moved by Tab, click or
 * setFocus. The result is read either from the rendered window through ringAround or directly
 * through focusRingShown. ringAround reads single pixels just outside a control, so it depends on
 * the white fill and on the layout leaving room around each control.
 */
#include "ui/controls/FocusRing.h"

#include "ControlWindow.h"
#include "support/Pixels.h"
#include "ui/controls/ToggleSwitch.h"
#include "ui/style/Theme.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gmock/gmock.h>

namespace vantorel::test {
namespace {

// Whether the window shows the ring around widget: accent 500 in the pixel 2 px outside
// each side's middle, the page's own colour right outside the control.
testing::AssertionResult ringAround(ControlWindow& window, QWidget* widget)
{
    // The whole window is rendered, because the ring is looked for outside the widget's own
    // rectangle.
    const QImage image = test::render(window);
    // r is the control's rectangle in window coordinates. mapTo also places widgets nested inside
    // other widgets, such as the line edit on a scroll area's page.
    const QRect r(widget->mapTo(&window, QPoint(0, 0)), widget->size());
    // Each probe sits 3 px past an edge at that edge's midpoint. For a control spanning x 16 to
    // 115, the left probe is x 13 and the right probe is x 118.
    const QPoint ring[] = {{r.left() - 3, r.center().y()},
                           {r.right() + 3, r.center().y()},
                           {r.center().x(), r.top() - 3},
                           {r.center().x(), r.bottom() + 3}};
    for (const QPoint& at : ring) {
        // All four probes must match accent 500, so a ring missing on any one side fails. The
        // tolerance of 40 is looser than the gap's 8, so softened ring pixels still count.
        if (!test::near(image.pixelColor(at), accent(500), 40))
            return testing::AssertionFailure() << "no ring at " << at.x() << "," << at.y() << ": "
                                               << image.pixelColor(at).name().toStdString();
    }
    // The pixel right next to the left edge must stay the page's white. A ring drawn flush against
    // the control fails here even when the four probes match.
    const QPoint gap(r.left() - 1, r.center().y());
    if (!test::near(image.pixelColor(gap), Qt::white, 8))
        return testing::AssertionFailure() << "the gap is not clear";
    return testing::AssertionSuccess();
}

class FocusRingTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The ring is installed before any control is created or shown.
        installFocusRing();
        window.fill(Qt::white);
        field = window.add(new QLineEdit);
        button = window.add(new QPushButton(QStringLiteral("Save")));
        styleButton(button, ButtonVariant::Primary);
        combo = window.add(new QComboBox);
        combo->addItems({QStringLiteral("EUR"), QStringLiteral("RON")});
        toggle = window.add(new ToggleSwitch);
        // With 16 px between controls and around the edges, the probes 3 px outside one control
        // land on its own ring's area and not on a neighbouring control.
        window.layout()->setSpacing(16);
        window.layout()->setContentsMargins(16, 16, 16, 16);
        // Both asserts stop the test early, because the focus and key checks below rely on an
        // exposed, active window.
        ASSERT_TRUE(window.showExposed());
        ASSERT_TRUE(window.activate());
    }

    ControlWindow window;
    QLineEdit* field = nullptr;
    QPushButton* button = nullptr;
    QComboBox* combo = nullptr;
    ToggleSwitch* toggle = nullptr;
};

// The Tab order follows the layout order: field, button, combo, toggle.
TEST_F(FocusRingTest, EveryControlReachedByTabShowsTheRing)
{
    field->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(field->hasFocus());
    EXPECT_TRUE(ringAround(window, field));
    // Each pass sends Tab to whatever has focus. It then checks that the next control got the
    // focus, that the ring shows in pixels, and that focusRingShown agrees.
    for (QWidget* next : {static_cast<QWidget*>(button), static_cast<QWidget*>(combo)}) {
        // The key goes to the current focus widget, as a real Tab press would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), next);
        EXPECT_TRUE(ringAround(window, next)) << next->metaObject()->className();
        EXPECT_TRUE(focusRingShown(next));
    }
    // Only one ring at a time.
    EXPECT_FALSE(ringAround(window, field));
    // The ring must have left the earlier controls once focus moved on.
    EXPECT_FALSE(ringAround(window, button));
    // The toggle is checked only through focusRingShown, with no pixel probes around it. Its
    // arrival must clear the combo's ring.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), toggle);
    EXPECT_TRUE(focusRingShown(toggle));
    EXPECT_FALSE(ringAround(window, combo));
}

// As :focus-visible on the web: a click focuses a button quietly, a key then shows where
// the keyboard acts; a text field shows it at once.
TEST_F(FocusRingTest, AClickedButtonShowsTheRingOnlyOnceAKeyIsPressed)
{
    // A mouse click gives the button focus but no ring.
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(button->hasFocus());
    EXPECT_FALSE(ringAround(window, button));
    EXPECT_FALSE(focusRingShown(button));
    // A lone Shift press, which types nothing, is enough to reveal the ring on the clicked button.
    QTest::keyClick(button, Qt::Key_Shift);
    EXPECT_TRUE(ringAround(window, button));

    // A clicked text field shows the ring at once, and the button's ring goes with its focus.
    QTest::mouseClick(field, Qt::LeftButton);
    ASSERT_TRUE(field->hasFocus());
    EXPECT_TRUE(ringAround(window, field));
    EXPECT_FALSE(ringAround(window, button));
}

// In an open pop-up list the current entry shows where the keys act; a button below the
// list (the plan list's "Add new plan") shows the ring like any other.
TEST_F(FocusRingTest, AButtonInAPopupShowsTheRingItsListDoesNot)
{
    // The popup is a top-level Qt::Popup window owned by the test's stack frame. It is hidden at
    // the end, before it goes out of scope.
    QFrame popup(&window, Qt::Popup);
    auto* layout = new QVBoxLayout(&popup);
    auto* list = new QListWidget(&popup);
    list->addItems({QStringLiteral("Main"), QStringLiteral("Other")});
    layout->addWidget(list);
    auto* add = new QPushButton(QStringLiteral("Add new plan"), &popup);
    // The policy is set explicitly so that Tab from the list lands on this button.
    add->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(add);
    // The popup is placed at the window's top-left corner on screen.
    popup.move(window.mapToGlobal(QPoint(0, 0)));
    popup.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
    // Focus given with PopupFocusReason must leave the list without a ring.
    list->setFocus(Qt::PopupFocusReason);
    // Focus inside the popup is polled until it arrives rather than asserted at once.
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->hasFocus(); }));
    EXPECT_FALSE(focusRingShown(list));
    // Tab moves focus from the list to the button inside the same popup, and that button then
    // shows the ring.
    QTest::keyClick(list, Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([add] { return add->hasFocus(); }));
    EXPECT_TRUE(focusRingShown(add));
    popup.hide();
}

TEST_F(FocusRingTest, TheRingFollowsTheControlAndLeavesWithTheFocus)
{
    combo->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(ringAround(window, combo));
    // The window grows by 80 by 60 px, which moves and resizes the combo through the layout. The
    // ring is then polled until it is drawn around the combo's new rectangle.
    window.resize(window.width() + 80, window.height() + 60);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bool(ringAround(window, combo)); }));
    // clearFocus must remove the ring at once; the check right after it does not wait.
    combo->clearFocus();
    EXPECT_FALSE(ringAround(window, combo));
}

// A control scrolled out of a page's view shows no ring over what lies around the page.
TEST_F(FocusRingTest, APageScrolledAwayHidesTheRing)
{
    auto* area = window.add(new QScrollArea);
    // With a height of 60, the area shows only part of the 400 px page. The inner field, at page y
    // 20 to 49, starts out in view.
    area->setFixedHeight(60);
    auto* page = new QWidget;
    page->setFixedSize(200, 400);
    auto* inner = new QLineEdit(page);
    inner->setGeometry(20, 20, 120, 30);
    area->setWidget(page);
    ASSERT_TRUE(QTest::qWaitFor([&] { return area->isVisible(); }));
    inner->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(ringAround(window, inner));
    // Scrolling to 300 puts the field at viewport y 20 − 300 = −280, far above what the area
    // shows.
    area->verticalScrollBar()->setValue(300);
    const QImage image = test::render(window);
    const QRect viewport(area->viewport()->mapTo(&window, QPoint(0, 0)), area->viewport()->size());
    int ringPixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Only pixels outside the viewport are counted, so nothing of the ring may spill onto
            // the rest of the window. The tight tolerance of 10 keeps other colours from counting
            // as the ring.
            if (!viewport.contains(x, y) && test::near(image.pixelColor(x, y), accent(500), 10))
                ++ringPixels;
        }
    }
    EXPECT_EQ(ringPixels, 0);
}

} // namespace
} // namespace vantorel::test
