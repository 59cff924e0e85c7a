#include "state/Clock.h"

#include <gmock/gmock.h>

namespace vantorel {
namespace {

TEST(Timestamps, TheEpochIsWrittenWithMillisecondsAndZ)
{
    EXPECT_EQ(timestampText(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC)),
              QStringLiteral("1970-01-01T00:00:00.000Z"));
    // A local time is stored as the same instant in UTC.
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(1'700'000'000'123, Qt::LocalTime);
    EXPECT_EQ(timestampText(local), QStringLiteral("2023-11-14T22:13:20.123Z"));
}

} // namespace
} // namespace vantorel
