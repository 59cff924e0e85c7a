#pragma once

#include "state/DatabaseError.h"
#include "state/PlanLimits.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct sqlite3;

namespace vantorel {

// One row of a range listing. A row whose stored text is not a JSON object comes without
// a document, so that damage never hides the rest of the listing.
struct DocumentRow {
    QString id;
    std::optional<QJsonObject> document;
};

// One document's outcome in a bulk write: its new revision, or its own error.
struct BulkWriteResult {
    QString id;
    QString rev;
    std::optional<DatabaseError> error;

    bool ok() const { return !error.has_value(); }
};

// The revisioned JSON document store over one SQLite connection. Blocking and bound to the
// thread that uses it: DocumentDatabase runs it on its worker thread. Every document is a JSON
// object carrying its "_id" and "_rev"; every write runs in its own transaction. Failures
// throw DatabaseError.
class DocumentConnection {
public:
    static constexpr QStringView FileName = u"vantorel-plans.sqlite3";
    // A draft of a first start (FileName, a dot and six letters or digits) that has not been
    // written to for this long is left over from a start that was killed.
    static constexpr int DraftStaleAfterSeconds = 10 * 60;
    // A stored document's text beyond this size is outside input: listed without content,
    // and read as damaged. A larger one is never written.
    static constexpr qsizetype MaxDocumentBytes = MaxPlanDocumentBytes;

    DocumentConnection() = default;
    ~DocumentConnection();
    DocumentConnection(const DocumentConnection&) = delete;
    DocumentConnection& operator=(const DocumentConnection&) = delete;

    // Opens or creates the database file in folder. A file that is not ours, or that cannot
    // be written, is left exactly as it was. After a failure every operation throws the same
    // error.
    void open(const QString& folder);
    void close();
    void ensureOpen() const;
    // What the user should know about an open that succeeded all the same: a log beside the
    // file that did not belong to it was set aside.
    const std::optional<DatabaseError>& notice() const { return m_notice; }

    // Fails with a conflict when a document with this id exists. Returns the stored
    // document with its new "_rev".
    QJsonObject insert(QJsonObject document);
    QJsonObject get(const QString& id);
    // The document names the revision it is based on in "_rev".
    QJsonObject replace(QJsonObject document);
    void remove(const QString& id, const QString& rev);
    // All live documents with first <= id <= last, in ascending code-point order of the ids.
    QList<DocumentRow> listRange(const QString& first, const QString& last);
    // Documents with a "_rev" replace that revision, documents without one are inserted.
    // Conflicts and missing documents are answered per document; only a failure of the
    // request as a whole (an I/O error) throws, and then nothing is written.
    QList<BulkWriteResult> bulkWrite(const QList<QJsonObject>& documents);
    // Inserts every document or, when one of them fails (an id that exists), none: the
    // documents are one write. Returns them stored, with their revisions, in their order.
    QList<QJsonObject> insertAll(const QList<QJsonObject>& documents);

private:
    QJsonObject write(QJsonObject document, bool insert);

    sqlite3* m_db = nullptr;
    std::optional<DatabaseError> m_failure;
    std::optional<DatabaseError> m_notice;
};

} // namespace vantorel
