#pragma once

#include "state/DatabaseError.h"
#include "state/InvestmentPlan.h"
#include "support/CountingUuids.h"
#include "support/FakeClock.h"
#include "support/QtPrinters.h"

#include <QFuture>
#include <QString>
#include <QStringList>

#include <gmock/gmock.h>

#include <optional>
#include <ostream>

namespace vantorel {

// Readable failure messages for plans.

inline void PrintTo(const InvestmentPlan& plan, std::ostream* out)
{
    *out << "{id " << plan.id.toStdString() << ", name \"" << plan.name.left(40).toStdString()
         << "\", isDefault " << plan.isDefault << ", createdAt " << plan.createdAt.toStdString()
         << ", updatedAt " << plan.updatedAt.toStdString() << ", lastUsedAt "
         << plan.lastUsedAt.value_or(QStringLiteral("-")).toStdString() << ", rev "
         << plan.rev.toStdString() << "}";
}

} // namespace vantorel

namespace vantorel::test {

inline QDateTime utc(const char* text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs).toUTC();
}

inline QStringList namesOf(const QList<InvestmentPlan>& plans)
{
    QStringList names;
    for (const InvestmentPlan& plan : plans)
        names.append(plan.name);
    return names;
}

// Waits for the future and answers its result; a failure ends the test with its message.
template <typename T>
T resultOf(QFuture<T> future)
{
    try {
        if constexpr (std::is_void_v<T>)
            future.waitForFinished();
        else
            return future.result();
    } catch (const DatabaseError& error) {
        ADD_FAILURE() << "operation failed: " << error.what();
        throw;
    }
}

// Waits for the future and answers the error it failed with, or none when it succeeded.
template <typename T>
std::optional<DatabaseError> errorOf(QFuture<T> future)
{
    try {
        future.waitForFinished();
        if constexpr (!std::is_void_v<T>)
            future.result();
    } catch (const DatabaseError& error) {
        return error;
    }
    return std::nullopt;
}

// An error of this kind whose reason is this catalog key ("database.conflict").
MATCHER_P2(IsError, kind, reason, "")
{
    if (!arg) {
        *result_listener << "the operation succeeded";
        return false;
    }
    *result_listener << "kind " << static_cast<int>(arg->kind()) << ", reason " << arg->reason()
                     << ", message \"" << arg->what() << "\"";
    return arg->kind() == kind && arg->reason() == std::string(reason);
}

} // namespace vantorel::test
