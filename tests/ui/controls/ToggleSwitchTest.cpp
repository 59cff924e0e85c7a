/*
 * Tests a toggle switch: how Space and clicks change its checked state, that toggledByUser is
 * emitted only for changes made by the user and carries the new state, and how it behaves when
 * disabled, in Tab order, when painted, and to assistive technology. The fixture puts a line edit
 * before two switches, one bare and one with a label, so that Tab order can be followed from a
 * plain field.
 */
#include "ui/controls/ToggleSwitch.h"

#include "ControlWindow.h"
#include "support/Pixels.h"
#include "ui/style/Theme.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gmock/gmock.h>

namespace vantorel::test {
namespace {

class ToggleSwitchTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The theme palette is set so that the rendered track uses accent(500) and slate(300), the
        // colours checked in TheTrackIsInTheAccentColourOnlyWhileOn.
        window.setPalette(themePalette());
        before = window.add(new QLineEdit);
        bare = window.add(new ToggleSwitch);
        labelled = window.add(new ToggleSwitch(QStringLiteral("Show real values")));
        labelled->setObjectName(QStringLiteral("realValuesToggleSwitch"));
        ASSERT_TRUE(window.showExposed());
    }

    ControlWindow window;
    QLineEdit* before = nullptr;
    ToggleSwitch* bare = nullptr;
    ToggleSwitch* labelled = nullptr;
};

TEST_F(ToggleSwitchTest, SpaceTogglesAndReportsEachUserChange)
{
    QSignalSpy spy(bare, &ToggleSwitch::toggledByUser);
    bare->setFocus();
    QTest::keyClick(bare, Qt::Key_Space);
    EXPECT_TRUE(bare->isChecked());
    QTest::keyClick(bare, Qt::Key_Space);
    EXPECT_FALSE(bare->isChecked());
    ASSERT_EQ(spy.count(), 2);
    // The signal's first argument is the new checked state: true after the first Space, false
    // after the second.
    EXPECT_TRUE(spy.at(0).at(0).toBool());
    EXPECT_FALSE(spy.at(1).at(0).toBool());
}

TEST_F(ToggleSwitchTest, AClickOnTheTrackOrOnTheLabelToggles)
{
    // Ten pixels in from the left should land on the track, and ten in from the right on the label
    // text of the labelled switch.
    const int trackX = 10;
    const int labelX = labelled->width() - 10;
    for (const int x : {trackX, labelX}) {
        SCOPED_TRACE(x);
        // The state is read again for each x, because the first click has already flipped it.
        const bool was = labelled->isChecked();
        QSignalSpy spy(labelled, &ToggleSwitch::toggledByUser);
        QTest::mouseClick(labelled, Qt::LeftButton, {}, QPoint(x, labelled->height() / 2));
        EXPECT_NE(labelled->isChecked(), was);
        ASSERT_EQ(spy.count(), 1);
        EXPECT_EQ(spy.at(0).at(0).toBool(), !was);
    }
}

TEST_F(ToggleSwitchTest, ASetFromCodeIsNotReportedAsAUserChange)
{
    QSignalSpy spy(labelled, &ToggleSwitch::toggledByUser);
    // Each call changes the state, yet none of them may emit toggledByUser.
    labelled->setChecked(true);
    labelled->setChecked(false);
    labelled->setChecked(true);
    EXPECT_TRUE(labelled->isChecked());
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(ToggleSwitchTest, ADisabledSwitchIgnoresClicksAndKeys)
{
    // The switch is checked before it is disabled, so an ignored click or key leaves it true.
    labelled->setChecked(true);
    labelled->setEnabled(false);
    QSignalSpy spy(labelled, &ToggleSwitch::toggledByUser);
    QTest::mouseClick(labelled, Qt::LeftButton, {}, QPoint(10, labelled->height() / 2));
    QTest::keyClick(labelled, Qt::Key_Space);
    EXPECT_TRUE(labelled->isChecked());
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(ToggleSwitchTest, TabReachesTheSwitch)
{
    // Tab moves focus only in an active window.
    ASSERT_TRUE(window.activate());
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_TRUE(bare->hasFocus());
    QTest::keyClick(bare, Qt::Key_Tab);
    EXPECT_TRUE(labelled->hasFocus());
}

TEST_F(ToggleSwitchTest, TheTrackIsInTheAccentColourOnlyWhileOn)
{
    const QColor accent500 = accent(500);
    const QColor off = slate(300);

    bare->setChecked(false);
    // The switch is rendered to an image and pixels of the exact colours are counted: off shows
    // slate(300) and no accent, and on reverses both.
    QImage image = test::render(*bare);
    EXPECT_EQ(test::countPixels(image, accent500), 0);
    EXPECT_GT(test::countPixels(image, off), 40);

    bare->setChecked(true);
    image = test::render(*bare);
    EXPECT_GT(test::countPixels(image, accent500), 40);
    EXPECT_EQ(test::countPixels(image, off), 0);
}

TEST_F(ToggleSwitchTest, AssistiveTechnologySeesACheckBoxWithTheLabelOrTheGivenName)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(labelled);
    ASSERT_NE(iface, nullptr);
    // The state is read again from the same interface, so checked must follow setChecked. The bare
    // switch has no label, so its name comes only from setAccessibleName.
    EXPECT_EQ(iface->role(), QAccessible::CheckBox);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Show real values"));
    EXPECT_FALSE(iface->state().checked);
    labelled->setChecked(true);
    EXPECT_TRUE(iface->state().checked);

    bare->setAccessibleName(QStringLiteral("Withdrawals"));
    QAccessibleInterface* bareIface = QAccessible::queryAccessibleInterface(bare);
    ASSERT_NE(bareIface, nullptr);
    EXPECT_EQ(bareIface->text(QAccessible::Name), QStringLiteral("Withdrawals"));
}

} // namespace
} // namespace vantorel::test
