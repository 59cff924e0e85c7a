#pragma once

#include <QByteArray>
#include <QException>
#include <QString>

namespace vantorel {

// The failure of a document database operation. It travels inside a failed QFuture, so a
// caller on the UI thread reads it with onFailed(this, [](const DatabaseError& error) {...}).
class DatabaseError : public QException {
public:
    enum class Kind {
        Conflict, // the revision named is no longer the current one, or the id exists
        NotFound, // no such document, or it was deleted
        Invalid,  // the request itself is malformed (a document without an id)
        Damaged,  // the stored text of a document is not a JSON object
        Io,       // SQLite or the file system failed; also every failure to open
    };

    DatabaseError(Kind kind, QString message);

    Kind kind() const { return m_kind; }
    const QString& message() const { return m_message; }

    static DatabaseError conflict();
    static DatabaseError notFound();

    const char* what() const noexcept override;
    void raise() const override;
    DatabaseError* clone() const override;

private:
    Kind m_kind;
    QString m_message;
    QByteArray m_what;
};

} // namespace vantorel
