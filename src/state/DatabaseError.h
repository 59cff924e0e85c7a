#pragma once

#include "localisation/Translate.h"

#include <QByteArray>
#include <QException>
#include <QString>

#include <string>

namespace vantorel {

// The failure of a document database operation. It travels inside a failed QFuture, so a
// caller on the UI thread reads it with onFailed(this, [](const DatabaseError& error) {...}).
//
// What the user reads is the catalog text of reason() (a "database.*" key) in the UI
// language, followed by detail(), SQLite's or the system's own words, when there are any.
// A failure without a reason shows its detail alone.
class DatabaseError : public QException {
public:
    enum class Kind {
        Conflict, // the revision named is no longer the current one, or the id exists
        NotFound, // no such document, or it was deleted
        Invalid,  // the request itself is malformed (a document without an id)
        Damaged,  // the stored text of a document is not a JSON object
        Io,       // SQLite or the file system failed; also every failure to open
    };

    DatabaseError(Kind kind, std::string reason, TranslationArgs args = {}, QString detail = {});

    Kind kind() const { return m_kind; }
    const std::string& reason() const { return m_reason; }
    const TranslationArgs& args() const { return m_args; }
    const QString& detail() const { return m_detail; }

    // The message in English, as what() also gives it.
    const QString& message() const { return m_message; }
    // The message in a UI language; a language without a catalog reads English.
    QString message(const LocaleCode& locale) const;

    // A failure that SQLite or the system described but no reason names yet gets this one;
    // one that has a reason keeps it.
    DatabaseError inContext(std::string reason, TranslationArgs args = {}) const;

    static DatabaseError conflict();
    static DatabaseError notFound();

    const char* what() const noexcept override;
    void raise() const override;
    DatabaseError* clone() const override;

private:
    Kind m_kind;
    std::string m_reason;
    TranslationArgs m_args;
    QString m_detail;
    QString m_message;
    QByteArray m_what;
};

// A path as the user's system writes it, for the {file} and {folder} placeholders.
TranslationValue pathArgument(const QString& path);

} // namespace vantorel
