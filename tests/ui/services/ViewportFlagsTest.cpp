/*
 * Checks ViewportFlags' breakpoint flags at widths on either side of 640, 768 and 1024. It also
 * checks that changed is emitted only when a new width gives a different set of flags, not on
 * every width change.
 */
#include "ui/services/ViewportFlags.h"

#include <QSignalSpy>

#include <gmock/gmock.h>

namespace vantorel {
namespace {

TEST(ViewportFlags, FollowTheBreakpoints)
{
    struct Case {
        int width;
        bool largerThanSm;
        bool smOrSmaller;
        bool fromSm;
        bool fromMd;
        bool fromLg;
    };
    // 640 is both sm-or-smaller and from-sm, so largerThanSm turns on only at 641, one pixel later
    // than fromSm.
    const Case cases[] = {
        {639, false, true, false, false, false}, {640, false, true, true, false, false},
        {641, true, false, true, false, false},  {767, true, false, true, false, false},
        {768, true, false, true, true, false},   {1023, true, false, true, true, false},
        {1024, true, false, true, true, true},   {1280, true, false, true, true, true},
    };
    // One object is reused through ascending widths, so each case also moves the flags on from the
    // previous case's width.
    ViewportFlags flags;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        flags.setWidth(c.width);
        EXPECT_EQ(flags.width(), c.width);
        EXPECT_EQ(flags.largerThanSm(), c.largerThanSm);
        EXPECT_EQ(flags.smOrSmaller(), c.smOrSmaller);
        EXPECT_EQ(flags.fromSm(), c.fromSm);
        EXPECT_EQ(flags.fromMd(), c.fromMd);
        EXPECT_EQ(flags.fromLg(), c.fromLg);
    }
}

TEST(ViewportFlags, NotifyOnlyWhenABreakpointIsCrossed)
{
    ViewportFlags flags;
    flags.setWidth(300);
    // Spy attached after the first width, so 300 isn't counted. 500 and 639 keep the same flags,
    // 640 turns on fromSm, and 641 flips largerThanSm and smOrSmaller. 1300 crosses both md and lg
    // yet adds one signal.
    QSignalSpy changes(&flags, &ViewportFlags::changed);
    flags.setWidth(500);
    flags.setWidth(639);
    EXPECT_EQ(changes.count(), 0);
    flags.setWidth(640);
    EXPECT_EQ(changes.count(), 1);
    flags.setWidth(641);
    EXPECT_EQ(changes.count(), 2);
    flags.setWidth(700);
    EXPECT_EQ(changes.count(), 2);
    flags.setWidth(1300);
    EXPECT_EQ(changes.count(), 3);
}

} // namespace
} // namespace vantorel
