/*
 * Tests a split button whose main part emits clicked and whose menu part opens a drop-down of
 * actions, using mouse and keyboard input in a shown window. The fixture builds one button with
 * three items, shows the window, then finds the two inner push buttons by object name so that each
 * test can press them directly. The tests check which inputs work each part, keyboard choice in
 * the open menu including disabled items, disabling the whole control, where the menu is placed at
 * the window's right edge, and the accessible names that remain when the label is hidden. TearDown
 * hides the menu so that a popup left open by one test does not carry over to the next.
 */
#include "ui/controls/SplitButton.h"

#include "ControlWindow.h"
#include "ui/controls/Icons.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gmock/gmock.h>

#include <functional>

namespace vantorel {
namespace {

class SplitButtonTest : public testing::Test {
protected:
    void SetUp() override
    {
        save = window.add(new SplitButton);
        save->setObjectName(QStringLiteral("saveSplitButton"));
        save->setIcon(icon(IconName::Save, Qt::white));
        save->setMenuIcon(icon(IconName::Cog, Qt::white));
        save->setText(QStringLiteral("Save"));
        save->setMenuAccessibleName(QStringLiteral("Plan options"));
        // Items appear in the order they are added: the keyboard tests rely on edit being first
        // and makeDefault being one Down below it.
        edit = save->addItem(icon(IconName::Pencil), QStringLiteral("Edit name"));
        makeDefault = save->addItem(icon(IconName::Star), QStringLiteral("Set as default"));
        remove = save->addItem(icon(IconName::Trash), QStringLiteral("Delete plan"));
        // The focus and key tests need an exposed window. A fatal failure here stops SetUp, and
        // the test body is then not run.
        ASSERT_TRUE(window.showExposed());
        // The parts are found only by these object names. If a name changes inside SplitButton,
        // the ASSERT_NE checks below fail every test.
        main = save->findChild<QPushButton*>(QStringLiteral("actionPushButton"));
        menuPart = save->findChild<QPushButton*>(QStringLiteral("menuPushButton"));
        ASSERT_NE(main, nullptr);
        ASSERT_NE(menuPart, nullptr);
    }

    void TearDown() override { save->menu()->hide(); }

    QMenu* menu() const { return save->menu(); }

    ControlWindow window;
    SplitButton* save = nullptr;
    QPushButton* main = nullptr;
    QPushButton* menuPart = nullptr;
    QAction* edit = nullptr;
    QAction* makeDefault = nullptr;
    QAction* remove = nullptr;
};

// A named way to press a widget, so that one loop body can check every input while SCOPED_TRACE
// reports which one failed.
struct Input {
    const char* name;
    std::function<void(QWidget*)> press;
};

const Input Presses[] = {
    {"click", [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }},
    {"Space", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Space); }},
    {"Enter", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }},
    {"keypad Enter", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Enter, Qt::KeypadModifier); }},
};

TEST_F(SplitButtonTest, TheMainPartRunsOnAClickSpaceOrEnterWithoutOpeningTheMenu)
{
    for (const Input& input : Presses) {
        SCOPED_TRACE(input.name);
        // A new spy for each input starts at zero, so each press must give exactly one clicked.
        QSignalSpy spy(save, &SplitButton::clicked);
        main->setFocus();
        input.press(main);
        EXPECT_EQ(spy.count(), 1);
        EXPECT_FALSE(menu()->isVisible());
    }
}

TEST_F(SplitButtonTest, TheMenuPartOpensTheMenuOnAClickSpaceEnterOrAltDown)
{
    // Alt+Down is added only for the menu part; APlainDownArrowDoesNotOpenTheMenu checks that Down
    // without Alt does not open it.
    std::vector<Input> inputs(std::begin(Presses), std::end(Presses));
    inputs.push_back(
        {"Alt+Down", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Down, Qt::AltModifier); }});
    for (const Input& input : inputs) {
        SCOPED_TRACE(input.name);
        QSignalSpy clicked(save, &SplitButton::clicked);
        menuPart->setFocus();
        input.press(menuPart);
        // The popup may appear only after events are processed. qWaitFor runs the event loop until
        // the menu is visible or its timeout ends.
        EXPECT_TRUE(QTest::qWaitFor([&] { return menu()->isVisible(); }));
        EXPECT_EQ(clicked.count(), 0);
        // Closing the menu makes each input start from a closed menu; otherwise the wait above
        // would pass at once for every later input.
        menu()->hide();
    }
}

TEST_F(SplitButtonTest, APlainDownArrowDoesNotOpenTheMenu)
{
    menuPart->setFocus();
    QTest::keyClick(menuPart, Qt::Key_Down);
    // Processing events lets any deferred opening happen before the check, so a menu that opens
    // late still fails the test.
    QCoreApplication::processEvents();
    EXPECT_FALSE(menu()->isVisible());
}

TEST_F(SplitButtonTest, ItemsAreChosenWithArrowsAndEnter)
{
    QSignalSpy editSpy(edit, &QAction::triggered);
    QSignalSpy defaultSpy(makeDefault, &QAction::triggered);
    menuPart->setFocus();
    QTest::keyClick(menuPart, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu()->isVisible(); }));
    // When the menu is opened with Return, the first item is already active, so one Down reaches
    // the second item.
    EXPECT_EQ(menu()->activeAction(), edit);
    QTest::keyClick(menu(), Qt::Key_Down);
    EXPECT_EQ(menu()->activeAction(), makeDefault);
    QTest::keyClick(menu(), Qt::Key_Return);
    EXPECT_EQ(defaultSpy.count(), 1);
    EXPECT_EQ(editSpy.count(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !menu()->isVisible(); }));
}

TEST_F(SplitButtonTest, DisabledItemsCannotBeChosen)
{
    edit->setEnabled(false);
    makeDefault->setEnabled(false);
    QSignalSpy editSpy(edit, &QAction::triggered);
    QSignalSpy defaultSpy(makeDefault, &QAction::triggered);
    QSignalSpy removeSpy(remove, &QAction::triggered);

    menuPart->setFocus();
    QTest::keyClick(menuPart, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu()->isVisible(); }));
    // Opened from the keyboard, the first item that can run is ready; the arrows pass over
    // the disabled ones.
    EXPECT_EQ(menu()->activeAction(), remove);
    // With only one enabled item, Down and Up both come back to remove.
    QTest::keyClick(menu(), Qt::Key_Down);
    EXPECT_EQ(menu()->activeAction(), remove);
    QTest::keyClick(menu(), Qt::Key_Up);
    EXPECT_EQ(menu()->activeAction(), remove);
    // Clicking a disabled item does nothing and leaves the menu open.
    QTest::mouseClick(menu(), Qt::LeftButton, {}, menu()->actionGeometry(edit).center());
    EXPECT_TRUE(menu()->isVisible());
    EXPECT_EQ(editSpy.count(), 0);
    EXPECT_EQ(defaultSpy.count(), 0);

    // Down still leaves remove active, as shown above, so Return triggers only remove.
    QTest::keyClick(menu(), Qt::Key_Down);
    QTest::keyClick(menu(), Qt::Key_Return);
    EXPECT_EQ(removeSpy.count(), 1);
    EXPECT_EQ(editSpy.count(), 0);
}

TEST_F(SplitButtonTest, DisablingItDisablesBothPartsAndClosesAnOpenMenu)
{
    save->openMenu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu()->isVisible(); }));
    // The open menu must close as a direct result of setEnabled(false); the check below does not
    // wait.
    save->setEnabled(false);
    EXPECT_FALSE(menu()->isVisible());
    EXPECT_FALSE(main->isEnabled());
    EXPECT_FALSE(menuPart->isEnabled());

    // Every route is tried while the control is disabled: a click on either part, Return on the
    // menu part, and openMenu from code. processEvents lets any deferred opening show before the
    // checks.
    QSignalSpy clicked(save, &SplitButton::clicked);
    QTest::mouseClick(main, Qt::LeftButton);
    QTest::mouseClick(menuPart, Qt::LeftButton);
    QTest::keyClick(menuPart, Qt::Key_Return);
    save->openMenu();
    QCoreApplication::processEvents();
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_FALSE(menu()->isVisible());

    save->setEnabled(true);
    EXPECT_TRUE(main->isEnabled());
    EXPECT_TRUE(menuPart->isEnabled());
}

// At the right edge of the window the menu opens leftwards, never past the edge.
TEST_F(SplitButtonTest, TheMenuNeverOpensPastTheWindowsRightEdge)
{
    // Hiding the text makes the button narrower than the menu (asserted below), which is the case
    // where the menu must open leftwards.
    save->setTextVisible(false);
    auto* layout = static_cast<QBoxLayout*>(window.layout());
    layout->setAlignment(save, Qt::AlignRight);
    // With the button right-aligned, a menu opening rightwards from the button's left edge would
    // end at windowRight − buttonWidth + menuWidth, past the edge. The extra 100 pixels leave room
    // for it to open leftwards.
    window.resize(menu()->sizeHint().width() + 100, window.height());
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // QRect::right() is left + width − 1, so a button flush with the right content margin ends
        // at width − 1 − margin.
        return save->geometry().right() >= window.width() - 1 - layout->contentsMargins().right();
    }));
    ASSERT_GT(menu()->sizeHint().width(), save->width());
    save->openMenu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu()->isVisible(); }));
    const int windowRight = window.mapToGlobal(QPoint(window.width(), 0)).x();
    // The +1 turns the inclusive right() into the exclusive edge. The menu's right edge must match
    // the button's right edge, and its top must match the button's bottom.
    EXPECT_LE(menu()->geometry().right() + 1, windowRight);
    EXPECT_EQ(menu()->geometry().right() + 1, save->mapToGlobal(QPoint(save->width(), 0)).x());
    EXPECT_EQ(menu()->geometry().top(), save->mapToGlobal(QPoint(0, save->height())).y());
}

TEST_F(SplitButtonTest, AHiddenLabelStillNamesTheMainPart)
{
    EXPECT_EQ(main->text(), QStringLiteral("Save"));
    // The width with the label is recorded so the test can show that hiding the text shrinks the
    // size hint.
    const int wide = save->sizeHint().width();
    save->setTextVisible(false);
    EXPECT_EQ(main->text(), QString());
    EXPECT_LT(save->sizeHint().width(), wide);
    // The shown text is empty, but the accessible name and the tooltip still give "Save". The menu
    // part takes its name from setMenuAccessibleName.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(main);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Save"));
    EXPECT_EQ(main->toolTip(), QStringLiteral("Save"));

    QAccessibleInterface* menuIface = QAccessible::queryAccessibleInterface(menuPart);
    ASSERT_NE(menuIface, nullptr);
    EXPECT_EQ(menuIface->text(QAccessible::Name), QStringLiteral("Plan options"));
}

} // namespace
} // namespace vantorel
