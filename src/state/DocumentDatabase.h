#pragma once

#include "state/DocumentConnection.h"

#include <QFuture>
#include <QPromise>
#include <QThread>

#include <functional>
#include <future>
#include <memory>
#include <type_traits>

namespace vantorel {

// The plan document database, opened once at start-up. One worker thread owns the SQLite
// connection and runs every operation in the order they were asked for; each operation
// returns at once with a QFuture, so the caller never waits for the disk. Failures arrive as
// a failed future carrying a DatabaseError. When opening fails, every later operation fails
// with the same error. The worker runs a Qt event loop, so a QCoreApplication must exist.
class DocumentDatabase {
public:
    // Opens (or creates) the file in folder, in the background. mayOpen, when given, keeps
    // the file shut until it says whether this process may open it at all; when it says no,
    // the file is never touched and opening fails.
    explicit DocumentDatabase(const QString& folder, std::shared_future<bool> mayOpen = {});
    // Lets every operation asked for so far finish, then closes the file.
    ~DocumentDatabase();
    DocumentDatabase(const DocumentDatabase&) = delete;
    DocumentDatabase& operator=(const DocumentDatabase&) = delete;

    // Finishes when the file is open, or fails with the reason it could not be opened.
    QFuture<void> opened() const { return m_opened; }

    QFuture<QJsonObject> insert(const QJsonObject& document);
    QFuture<QJsonObject> get(const QString& id);
    QFuture<QJsonObject> replace(const QJsonObject& document);
    QFuture<void> remove(const QString& id, const QString& rev);
    QFuture<QList<DocumentRow>> listRange(const QString& first, const QString& last);
    QFuture<QList<BulkWriteResult>> bulkWrite(const QList<QJsonObject>& documents);

    // Runs job(connection) on the worker thread, after everything asked for before it. The
    // job's result or exception completes the future.
    template <typename Job>
    auto run(Job job) -> QFuture<std::invoke_result_t<Job&, DocumentConnection&>>
    {
        using Result = std::invoke_result_t<Job&, DocumentConnection&>;
        auto promise = std::make_shared<QPromise<Result>>();
        QFuture<Result> future = promise->future();
        promise->start();
        post([promise, job = std::move(job)](DocumentConnection& connection) mutable {
            try {
                connection.ensureOpen();
                if constexpr (std::is_void_v<Result>)
                    job(connection);
                else
                    promise->addResult(job(connection));
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        });
        return future;
    }

private:
    void post(std::function<void(DocumentConnection&)> task);

    QThread m_thread;
    QObject* m_worker;
    std::unique_ptr<DocumentConnection> m_connection;
    QFuture<void> m_opened;
};

} // namespace vantorel
