/*
 * Creates a new UUID with QUuid, written as text without braces.
 */
#include "host/SystemUuidSource.h"

#include <QUuid>

namespace vantorel {

QString SystemUuidSource::createUuid() const
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace vantorel
