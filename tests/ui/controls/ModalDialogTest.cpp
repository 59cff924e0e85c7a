/*
 * Checks ModalDialog: created with a widget deep in the page as its parent, it opens over the
 * whole top-level window, darkens the page and centres a panel of the set width. It closes by Esc,
 * by its close button, by a click outside the panel or by a content button. It blocks clicks to
 * the page, keeps Tab inside the panel and hands focus back when it closes. The fixture builds a
 * window with a page field, a page button and a view, then attaches the dialog and its content to
 * the view. panel() finds the panel by object name. clickWindowAt sends clicks through the window
 * handle, so they reach whichever widget lies on top at that point.
 */
#include "ui/controls/ModalDialog.h"

#include "support/Pixels.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gmock/gmock.h>

#include <functional>
#include <memory>

namespace vantorel::test {
namespace {

// A window with a field and a button on its page, and a dialog anchored to a widget deep in
// the page (as a view would create it) holding a name field, an error line and a button.
class ModalDialogTest : public testing::Test {
public:
    void SetUp() override
    {
        // The window is owned by the fixture, so it and all its children, the dialog included, go
        // away after each test.
        window = std::make_unique<QWidget>();
        window->resize(800, 600);
        QPalette white = window->palette();
        white.setColor(QPalette::Window, Qt::white);
        window->setPalette(white);
        window->setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(window.get());
        pageField = new QLineEdit(window.get());
        layout->addWidget(pageField);
        pageButton = new QPushButton(QStringLiteral("Page"), window.get());
        layout->addWidget(pageButton);
        auto* view = new QWidget(window.get());
        layout->addWidget(view);

        // The dialog's parent is the view rather than the window. Even so, the tests expect it to
        // cover the whole window and to be deleted with the view.
        dialog = new ModalDialog(view);
        dialog->setTitle(QStringLiteral("Rename Investment Plan"));
        // A panel width of 384 in the 800 px window leaves x 208 to 591 for the panel when it is
        // centred.
        dialog->setPanelWidth(384);
        // The content widget is created without a parent and handed to the dialog by setContent.
        auto* content = new QWidget;
        auto* contentLayout = new QVBoxLayout(content);
        nameField = new QLineEdit(content);
        contentLayout->addWidget(nameField);
        error = new QLabel(QStringLiteral("Plan name is required."), content);
        // The error line starts hidden, so showing it later grows the content.
        error->hide();
        contentLayout->addWidget(error);
        cancel = new QPushButton(QStringLiteral("Cancel"), content);
        contentLayout->addWidget(cancel);
        // Cancel closes the dialog through QWidget::close, one of the ways of closing checked
        // below.
        QObject::connect(cancel, &QPushButton::clicked, dialog, &QWidget::close);
        dialog->setContent(content);

        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // The page field holds focus before the dialog opens, so a later test can check that focus
        // returns there.
        pageField->setFocus();
    }

    QWidget* panel() const
    {
        // This is null if no descendant carries that object name, which is why the tests assert on
        // it before use.
        return dialog->findChild<QWidget*>(QStringLiteral("dialogPanelFrame"));
    }

    // For an 800 × 600 window this is (399, 299), because QRect::center rounds down over 0 to 799.
    QPoint windowCentre() const { return window->rect().center(); }

    // A click as the user makes it: through the window system, at a point of the window.
    void clickWindowAt(const QPoint& point)
    {
        // The click goes through the window system at a point in the window, not to a chosen
        // widget. Whatever is drawn on top at that point receives it.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, point);
    }

    std::unique_ptr<QWidget> window;
    QLineEdit* pageField = nullptr;
    QPushButton* pageButton = nullptr;
    ModalDialog* dialog = nullptr;
    QLineEdit* nameField = nullptr;
    QLabel* error = nullptr;
    QPushButton* cancel = nullptr;
};

TEST_F(ModalDialogTest, OpensAtOnceOverTheWholeWindowWithACentredPanelOfTheGivenWidth)
{
    QSignalSpy shown(dialog, &ModalDialog::shown);
    dialog->open();
    // shown is emitted once, before open returns.
    EXPECT_EQ(shown.count(), 1);
    EXPECT_TRUE(dialog->isOpen());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->window(), window.get());
    // The dialog covers exactly the window's rectangle, although its parent is the view.
    EXPECT_EQ(dialog->geometry(), window->rect());
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->width(), 384);
    // A distance of up to 1 px is allowed for rounding. With x 208 to 591 the panel's centre x is
    // (208 + 591) / 2 = 399, the window's own.
    EXPECT_LE((panel()->geometry().center() - windowCentre()).manhattanLength(), 1);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("titleLabel"))->text(),
              QStringLiteral("Rename Investment Plan"));
}

TEST_F(ModalDialogTest, ClosesByEscByItsCloseButtonAndByAClickOnTheDarkenedPage)
{
    struct Way {
        const char* name;
        std::function<void(ModalDialogTest&)> close;
    };
    // The same dialog is reopened for each way of closing, so every way starts from an open
    // dialog.
    const Way ways[] = {
        {"Esc in the name field",
         [](ModalDialogTest& t) { QTest::keyClick(t.nameField, Qt::Key_Escape); }},
        {"close button",
         [](ModalDialogTest& t) {
             QTest::mouseClick(t.dialog->findChild<QToolButton*>(QStringLiteral("closeToolButton")),
                               Qt::LeftButton);
         }},
        {"click on the page above the panel",
         [](ModalDialogTest& t) { t.clickWindowAt(QPoint(400, 20)); }},
        {"click on the page beside the panel",
         [](ModalDialogTest& t) { t.clickWindowAt(QPoint(20, 300)); }},
        {"a button of the content",
         [](ModalDialogTest& t) { QTest::mouseClick(t.cancel, Qt::LeftButton); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        dialog->open();
        ASSERT_TRUE(dialog->isVisible());
        QSignalSpy closed(dialog, &ModalDialog::closed);
        way.close(*this);
        // Closing is polled for, so it may finish after control returns to the event loop.
        EXPECT_TRUE(QTest::qWaitFor([&] { return closed.count() == 1; }));
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_FALSE(dialog->isOpen());
        // After the pending events run, closed must still have fired just once for this way.
        QCoreApplication::processEvents();
        EXPECT_EQ(closed.count(), 1);
    }
}

TEST_F(ModalDialogTest, AClickInsideThePanelDoesNotCloseIt)
{
    dialog->open();
    QSignalSpy closed(dialog, &ModalDialog::closed);
    const QRect box = panel()->geometry();
    // The three points are a spot 4 px inside the panel's corner, the name field's centre and a
    // spot on the title label, all mapped into window coordinates.
    const QPoint insideCorner = box.topLeft() + QPoint(4, 4);
    const QPoint onField = nameField->mapTo(window.get(), nameField->rect().center());
    const QPoint onTitle =
        dialog->findChild<QLabel*>(QStringLiteral("titleLabel"))->mapTo(window.get(), QPoint(2, 2));
    for (const QPoint& point : {insideCorner, onField, onTitle}) {
        clickWindowAt(point);
        QCoreApplication::processEvents();
    }
    QTest::keyClicks(nameField, QStringLiteral("Retirement"));
    // Return in the name field must not close the dialog either.
    QTest::keyClick(nameField, Qt::Key_Return);
    EXPECT_TRUE(dialog->isOpen());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(closed.count(), 0);
    // The typed text reached the field, so the earlier clicks left the field usable.
    EXPECT_EQ(nameField->text(), QStringLiteral("Retirement"));
}

TEST_F(ModalDialogTest, ThePageBehindGetsNoClickWhileItIsOpen)
{
    QSignalSpy pagePressed(pageButton, &QPushButton::clicked);
    dialog->open();
    // The page button's centre lies outside the panel, so this click closes the dialog without
    // reaching the button.
    clickWindowAt(pageButton->mapTo(window.get(), pageButton->rect().center()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->isOpen(); }));
    EXPECT_EQ(pagePressed.count(), 0);
    // Once closed, the page works again.
    clickWindowAt(pageButton->mapTo(window.get(), pageButton->rect().center()));
    // Once the dialog is closed, the same click reaches the button.
    EXPECT_EQ(pagePressed.count(), 1);
}

TEST_F(ModalDialogTest, DarkensThePageWithBlackAtFortyPercentOnlyWhileOpen)
{
    const QPoint corner(5, 5);
    EXPECT_EQ(test::render(*window).pixelColor(corner), QColor(Qt::white));
    // Corner (5, 5) lies outside the panel, so only the darkening covers it.
    dialog->open();
    // White under black at 40 %: 60 % of 255.
    EXPECT_TRUE(test::near(test::render(*window).pixelColor(corner), QColor(153, 153, 153)))
        << test::render(*window).pixelColor(corner).name().toStdString();
    // Closing must remove the darkening right away; the check after it renders without waiting.
    dialog->close();
    EXPECT_EQ(test::render(*window).pixelColor(corner), QColor(Qt::white));
}

TEST_F(ModalDialogTest, TakesTheFocusKeepsTabInsideAndGivesTheFocusBackOnClosing)
{
    ASSERT_TRUE(pageField->hasFocus());
    dialog->open();
    EXPECT_TRUE(nameField->hasFocus());
    for (int press = 0; press < 6; ++press) {
        SCOPED_TRACE(press);
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        // Even presses send Tab and odd presses Backtab, each followed by a Tab. After every pair,
        // focus must still be inside the panel.
        QTest::keyClick(focused, press % 2 == 0 ? Qt::Key_Tab : Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(panel()->isAncestorOf(QApplication::focusWidget()));
    }
    // Six further Tab presses record every widget they land on. The set must include the name
    // field and Cancel, and neither page widget.
    QSet<QWidget*> visited;
    for (int press = 0; press < 6; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.insert(QApplication::focusWidget());
    }
    EXPECT_TRUE(visited.contains(nameField));
    EXPECT_TRUE(visited.contains(cancel));
    EXPECT_FALSE(visited.contains(pageField));
    EXPECT_FALSE(visited.contains(pageButton));

    // Esc closes the dialog and returns focus to the page field that held it before opening.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(pageField->hasFocus());
}

TEST_F(ModalDialogTest, FollowsTheWindowAndFitsANarrowOne)
{
    dialog->open();
    window->resize(1000, 700);
    // The dialog's geometry is polled until it matches the resized window.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->geometry() == window->rect(); }));
    EXPECT_EQ(panel()->width(), 384);
    EXPECT_LE((panel()->geometry().center() - windowCentre()).manhattanLength(), 1);

    // In a 300 px wide window, the 384 px panel must shrink below 300, stay inside the window and
    // remain centred.
    window->resize(300, 500);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->geometry() == window->rect(); }));
    EXPECT_LT(panel()->width(), 300);
    EXPECT_TRUE(window->rect().contains(panel()->geometry()));
    EXPECT_LE((panel()->geometry().center() - windowCentre()).manhattanLength(), 1);
}

TEST_F(ModalDialogTest, GrowsWhenItsContentGrows)
{
    dialog->open();
    const int before = panel()->height();
    // Showing the error line lengthens the content. The panel must grow taller, keep the line's
    // bottom-right corner inside it and stay centred.
    error->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel()->height() > before; }));
    EXPECT_TRUE(panel()->geometry().contains(error->mapTo(dialog, error->rect().bottomRight())));
    EXPECT_LE((panel()->geometry().center() - windowCentre()).manhattanLength(), 1);
}

TEST_F(ModalDialogTest, StaysOpenWhileItsWindowIsHidden)
{
    dialog->open();
    QSignalSpy closed(dialog, &ModalDialog::closed);
    // Hiding and reshowing the window must neither close the dialog nor emit closed.
    window->hide();
    window->show();
    EXPECT_TRUE(dialog->isOpen());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(closed.count(), 0);
}

TEST_F(ModalDialogTest, AssistiveTechnologySeesADialogNamedAfterItsTitle)
{
    dialog->open();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(dialog);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Dialog);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Rename Investment Plan"));
    // The close button's accessible name is changed after the dialog has opened and must be
    // reported at once.
    dialog->setCloseAccessibleName(QStringLiteral("Schließen"));
    QAccessibleInterface* close = QAccessible::queryAccessibleInterface(
        dialog->findChild<QToolButton*>(QStringLiteral("closeToolButton")));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(QAccessible::Name), QStringLiteral("Schließen"));
}

TEST_F(ModalDialogTest, GoesWithTheViewThatCreatedIt)
{
    QWidget* view = dialog->parentWidget();
    dialog->open();
    dialog->close();
    QPointer<ModalDialog> guard(dialog);
    // Deleting the view must delete the dialog too. The QPointer becomes null when that happens.
    delete view;
    EXPECT_TRUE(guard.isNull());
}

} // namespace
} // namespace vantorel::test
