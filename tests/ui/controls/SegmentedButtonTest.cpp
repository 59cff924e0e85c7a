/*
 * Tests the two-option SegmentedButton through its public calls and the two QPushButton children
 * it creates, which the tests find by object name. A fixture places the control between two line
 * edits in a shown ControlWindow, so focus order, clicks, arrow keys and accessibility are all
 * checked against one layout. Several tests hold a QSignalSpy on valueChosen to tell user choices,
 * which report the new value, from changes made by code, which stay silent. A separate test with
 * its own host checks how the options stack when the width is too narrow.
 */
#include "ui/controls/SegmentedButton.h"

#include "ControlWindow.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gmock/gmock.h>

namespace vantorel {
namespace {

class SegmentedButtonTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Qt's default tab order follows creation order, so adding the widgets in this order puts
        // one line edit on each side of the control for the Tab test.
        before = window.add(new QLineEdit);
        chart = window.add(new SegmentedButton);
        chart->setObjectName(QStringLiteral("chartSegmentedButton"));
        // Each option is a pair of the label shown on its button and the value reported for it;
        // the first pair starts out chosen.
        chart->setOptions({QStringLiteral("Growth"), QStringLiteral("growth")},
                          {QStringLiteral("Profit"), QStringLiteral("profit")});
        after = window.add(new QLineEdit);
        ASSERT_TRUE(window.showExposed());
        // The buttons are found only after setOptions and show, and setup stops if either name is
        // missing, so no test dereferences a null button.
        first = chart->findChild<QPushButton*>(QStringLiteral("firstOptionPushButton"));
        second = chart->findChild<QPushButton*>(QStringLiteral("secondOptionPushButton"));
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
    }

    ControlWindow window;
    QLineEdit* before = nullptr;
    QLineEdit* after = nullptr;
    SegmentedButton* chart = nullptr;
    QPushButton* first = nullptr;
    QPushButton* second = nullptr;
};

TEST_F(SegmentedButtonTest, StartsOnTheFirstOption)
{
    EXPECT_EQ(chart->value(), QStringLiteral("growth"));
    EXPECT_TRUE(first->isChecked());
    EXPECT_FALSE(second->isChecked());
    EXPECT_EQ(first->text(), QStringLiteral("Growth"));
    EXPECT_EQ(second->text(), QStringLiteral("Profit"));
}

TEST_F(SegmentedButtonTest, AClickOnTheOtherOptionChoosesItAndReportsItsValue)
{
    QSignalSpy spy(chart, &SegmentedButton::valueChosen);
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_EQ(chart->value(), QStringLiteral("profit"));
    EXPECT_TRUE(second->isChecked());
    EXPECT_FALSE(first->isChecked());
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("profit"));
}

TEST_F(SegmentedButtonTest, AClickOnTheChosenOptionKeepsItChosenAndReportsNothing)
{
    QSignalSpy spy(chart, &SegmentedButton::valueChosen);
    QTest::mouseClick(first, Qt::LeftButton);
    // Clicking twice checks that even a repeated click on the checked option neither unchecks it
    // nor emits.
    QTest::mouseClick(first, Qt::LeftButton);
    EXPECT_EQ(chart->value(), QStringLiteral("growth"));
    EXPECT_TRUE(first->isChecked());
    EXPECT_FALSE(second->isChecked());
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(SegmentedButtonTest, ArrowKeysMoveTheChoice)
{
    struct Case {
        const char* name;
        int start;
        Qt::Key key;
        int expected;
    };
    // The last two cases press toward an end that has no further option: the choice stays put and,
    // since start equals expected, no signal is expected.
    const Case cases[] = {
        {"right from the first", 0, Qt::Key_Right, 1},
        {"left from the second", 1, Qt::Key_Left, 0},
        {"down from the first", 0, Qt::Key_Down, 1},
        {"up from the second", 1, Qt::Key_Up, 0},
        {"right from the second", 1, Qt::Key_Right, 1},
        {"left from the first", 0, Qt::Key_Left, 0},
    };
    // Keys go to the control itself, not to a button, since the control takes a single tab stop.
    chart->setFocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets its start with setValue, which is silent, and creates the spy only
        // afterwards, so the spy counts just the key press.
        chart->setValue(c.start == 0 ? QStringLiteral("growth") : QStringLiteral("profit"));
        QSignalSpy spy(chart, &SegmentedButton::valueChosen);
        QTest::keyClick(chart, c.key);
        EXPECT_EQ(chart->currentIndex(), c.expected);
        EXPECT_EQ(first->isChecked(), c.expected == 0);
        EXPECT_EQ(second->isChecked(), c.expected == 1);
        EXPECT_EQ(spy.count(), c.start == c.expected ? 0 : 1);
    }
}

TEST_F(SegmentedButtonTest, TabStopsOnceOnTheControlNotOnEachOption)
{
    // Moving focus with Tab needs an active window, so the test stops if activation fails.
    ASSERT_TRUE(window.activate());
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_TRUE(chart->hasFocus());
    QTest::keyClick(chart, Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
}

TEST_F(SegmentedButtonTest, SetValueFromCodeIsSilentAndIgnoresUnknownValues)
{
    QSignalSpy spy(chart, &SegmentedButton::valueChosen);
    chart->setValue(QStringLiteral("profit"));
    EXPECT_EQ(chart->value(), QStringLiteral("profit"));
    EXPECT_TRUE(second->isChecked());
    chart->setValue(QStringLiteral("nonsense"));
    EXPECT_EQ(chart->value(), QStringLiteral("profit"));
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(SegmentedButtonTest, NewLabelsKeepTheChoiceByValue)
{
    chart->setValue(QStringLiteral("profit"));
    QSignalSpy spy(chart, &SegmentedButton::valueChosen);
    // Changing only the labels keeps "profit" chosen, because the choice is matched by value.
    chart->setOptions({QStringLiteral("Creștere"), QStringLiteral("growth")},
                      {QStringLiteral("Profit"), QStringLiteral("profit")});
    EXPECT_EQ(chart->value(), QStringLiteral("profit"));
    EXPECT_EQ(first->text(), QStringLiteral("Creștere"));
    // Neither new value matches "profit", so the choice falls back to the first option, and that
    // also emits nothing.
    chart->setOptions({QStringLiteral("A"), QStringLiteral("a")},
                      {QStringLiteral("B"), QStringLiteral("b")});
    EXPECT_EQ(chart->value(), QStringLiteral("a"));
    EXPECT_TRUE(first->isChecked());
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(SegmentedButtonTest, ADisabledControlIgnoresClicks)
{
    // On the disabled control the click does not check the button, change the value or emit.
    chart->setEnabled(false);
    QSignalSpy spy(chart, &SegmentedButton::valueChosen);
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_EQ(chart->value(), QStringLiteral("growth"));
    EXPECT_FALSE(second->isChecked());
    EXPECT_EQ(spy.count(), 0);
}

// Narrower than the options side by side, they stack, each as wide as the control, and the
// control asks for the height that takes; given the room again, they stand side by side.
TEST(SegmentedButtonStackingTest, OptionsStackWhenTheWidthCannotHoldThemSideBySide)
{
    QWidget host;
    auto* control = new SegmentedButton(&host);
    control->setOptions({QStringLiteral("Nominal terms"), QStringLiteral("nominal")},
                        {QStringLiteral("Today's money"), QStringLiteral("real")});
    auto* first = control->findChild<QPushButton*>(QStringLiteral("firstOptionPushButton"));
    auto* second = control->findChild<QPushButton*>(QStringLiteral("secondOptionPushButton"));
    host.resize(400, 200);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    // The size hint is the size with both options on one line; heightForWidth at that width
    // returns the same height.
    const QSize line = control->sizeHint();
    ASSERT_TRUE(control->hasHeightForWidth());
    EXPECT_EQ(control->heightForWidth(line.width()), line.height());
    EXPECT_LT(control->minimumSizeHint().width(), line.width());

    // One pixel less than the one-line width is enough to force stacking.
    const int narrow = line.width() - 1;
    const int stackedHeight = control->heightForWidth(narrow);
    EXPECT_GE(stackedHeight, first->sizeHint().height() + second->sizeHint().height());
    control->setGeometry(0, 0, narrow, stackedHeight);
    EXPECT_LE(first->geometry().bottom(), second->geometry().top());
    EXPECT_EQ(first->width(), second->width());
    EXPECT_GE(first->width(), first->sizeHint().width());
    EXPECT_GE(second->width(), second->sizeHint().width());
    // bottom() is top plus height minus one, so with a stacked height of 60 the second button ends
    // at row 56, leaving three rows below it.
    EXPECT_EQ(second->geometry().bottom(), stackedHeight - 4);
    // The segment property follows the arrangement: top and bottom when stacked, first and last
    // side by side.
    EXPECT_EQ(first->property("segment").toString(), QStringLiteral("top"));
    EXPECT_EQ(second->property("segment").toString(), QStringLiteral("bottom"));

    control->setGeometry(0, 0, line.width(), line.height());
    EXPECT_EQ(first->geometry().top(), second->geometry().top());
    // right() plus one equal to left() means the buttons touch with no gap or overlap.
    EXPECT_EQ(first->geometry().right() + 1, second->geometry().left());
    EXPECT_EQ(first->width(), first->sizeHint().width());
    EXPECT_EQ(first->property("segment").toString(), QStringLiteral("first"));
    EXPECT_EQ(second->property("segment").toString(), QStringLiteral("last"));
}

TEST_F(SegmentedButtonTest, AssistiveTechnologySeesANamedGroupOfRadioButtons)
{
    chart->setAccessibleName(QStringLiteral("Visualization"));
    // Assistive tools see the control as one group named by setAccessibleName, and each button as
    // a radio button whose checked state follows setValue.
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(chart);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->text(QAccessible::Name), QStringLiteral("Visualization"));
    QAccessibleInterface* option = QAccessible::queryAccessibleInterface(second);
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->role(), QAccessible::RadioButton);
    EXPECT_EQ(option->text(QAccessible::Name), QStringLiteral("Profit"));
    EXPECT_FALSE(option->state().checked);
    chart->setValue(QStringLiteral("profit"));
    EXPECT_TRUE(option->state().checked);
}

} // namespace
} // namespace vantorel
