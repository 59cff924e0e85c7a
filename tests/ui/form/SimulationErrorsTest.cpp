/*
 * Checks the error list that sits under the form. The list is hidden and takes no height while
 * empty. It shows one bulleted label per message, in the given order, and rebuilds its labels on
 * every setErrors call.
 */
#include "ui/form/SimulationErrors.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <gmock/gmock.h>

namespace vantorel::test {
namespace {

using namespace Qt::StringLiterals;

TEST(SimulationErrors, OneItemPerMessageInOrderAndNoSpaceWhileEmpty)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // With zero spacing and margins, the layout's height hint comes only from the list, so a hint
    // of 0 proves an empty list takes no room.
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* errors = new SimulationErrors(&window);
    layout->addWidget(errors);
    layout->addStretch(1);
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(errors->isVisible());
    EXPECT_EQ(layout->sizeHint().height(), 0);

    errors->setErrors({u"first"_s, u"second"_s, u"third"_s});
    EXPECT_TRUE(errors->isVisible());
    QList<QLabel*> items = errors->findChildren<QLabel*>(u"simulationErrorLabel"_s);
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), u"• first"_s);
    EXPECT_EQ(items[2]->text(), u"• third"_s);
    // The labels' positions are waited for because they settle only once the layout has run.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return items[0]->y() < items[1]->y() && items[1]->y() < items[2]->y(); }));
    // 1rem above the box.
    EXPECT_EQ(errors->findChild<QWidget*>(u"simulationErrorsFrame"_s)->y(), 16);

    // Going from three messages to one must leave a single label, so the old labels are removed
    // rather than hidden.
    errors->setErrors({u"only"_s});
    EXPECT_EQ(errors->findChildren<QLabel*>(u"simulationErrorLabel"_s).size(), 1);
    errors->setErrors({});
    EXPECT_FALSE(errors->isVisible());
    EXPECT_EQ(layout->sizeHint().height(), 0);
}

} // namespace
} // namespace vantorel::test
