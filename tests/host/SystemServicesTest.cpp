/*
 * Checks that SystemClock reports the current moment in UTC, rendered by timestampText with
 * millisecond precision and a trailing Z, and that SystemUuidSource yields lowercase version-4
 * UUIDs with no repeats.
 */
#include "host/SystemClock.h"
#include "host/SystemUuidSource.h"

#include <QRegularExpression>
#include <QSet>

#include <gmock/gmock.h>

namespace vantorel {
namespace {

TEST(SystemClock, GivesTheCurrentTimeInUtcAsStoredTimestamps)
{
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const QDateTime now = SystemClock().nowUtc();
    EXPECT_EQ(now.timeSpec(), Qt::UTC);
    // The sample taken just before nowUtc bounds it, so the gap must lie between 0 and 1000 ms.
    EXPECT_LE(before.msecsTo(now), 1000);
    EXPECT_GE(before.msecsTo(now), 0);
    const QRegularExpression stamp(
        QStringLiteral(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z$)"));
    EXPECT_TRUE(stamp.match(timestampText(now)).hasMatch()) << timestampText(now).toStdString();
}

TEST(SystemUuidSource, GivesDistinctLowercaseVersionFourUuids)
{
    // The fixed 4 marks version four, and the [89ab] digit marks the standard variant.
    const QRegularExpression uuid(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    QSet<QString> seen;
    const SystemUuidSource source;
    for (int index = 0; index < 100; ++index) {
        const QString value = source.createUuid();
        EXPECT_TRUE(uuid.match(value).hasMatch()) << value.toStdString();
        seen.insert(value);
    }
    // A set of 100 entries proves that none of the 100 draws repeated.
    EXPECT_EQ(seen.size(), 100);
}

} // namespace
} // namespace vantorel
