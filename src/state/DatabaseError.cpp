#include "state/DatabaseError.h"

namespace vantorel {

DatabaseError::DatabaseError(Kind kind, QString message)
    : m_kind(kind)
    , m_message(std::move(message))
    , m_what(m_message.toUtf8())
{}

DatabaseError DatabaseError::conflict()
{
    return {Kind::Conflict, QStringLiteral("Document update conflict")};
}

DatabaseError DatabaseError::notFound()
{
    return {Kind::NotFound, QStringLiteral("Plan not found")};
}

const char* DatabaseError::what() const noexcept
{
    return m_what.constData();
}

void DatabaseError::raise() const
{
    throw *this;
}

DatabaseError* DatabaseError::clone() const
{
    return new DatabaseError(*this);
}

} // namespace vantorel
