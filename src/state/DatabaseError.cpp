/*
 * Builds the user-facing text of database failures from a translated reason, followed by the
 * system's detail, and lets a failure that has no reason take one later. The error is thrown and
 * copied through Qt's exception interface.
 */
#include "state/DatabaseError.h"

#include <QDir>

namespace vantorel {

// The English message and its UTF-8 bytes are fixed at construction, so the pointer from what()
// lives as long as the error does.
DatabaseError::DatabaseError(Kind kind, std::string reason, TranslationArgs args, QString detail)
    : m_kind(kind)
    , m_reason(std::move(reason))
    , m_args(std::move(args))
    , m_detail(std::move(detail))
    , m_message(message(std::string(FallbackLocale)))
    , m_what(m_message.toUtf8())
{}

QString DatabaseError::message(const LocaleCode& locale) const
{
    if (m_reason.empty())
        return m_detail;
    QString text = QString::fromStdString(translate(locale, m_reason, m_args));
    if (!m_detail.isEmpty())
        text += QStringLiteral(": ") + m_detail;
    return text;
}

DatabaseError DatabaseError::inContext(std::string reason, TranslationArgs args) const
{
    // A reason already given wins, so wrapping an error twice keeps the innermost, more specific
    // one.
    if (!m_reason.empty())
        return *this;
    return {m_kind, std::move(reason), std::move(args), m_detail};
}

DatabaseError DatabaseError::conflict()
{
    return {Kind::Conflict, "database.conflict"};
}

DatabaseError DatabaseError::notFound()
{
    return {Kind::NotFound, "database.notFound"};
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

TranslationValue pathArgument(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdString();
}

} // namespace vantorel
