/*
 * Runs every database operation on one worker thread: the constructor starts the thread and queues
 * opening the connection as its first task, each public operation hands a job to run(), and post()
 * queues it on the worker object, so jobs execute in the order they were asked for. The destructor
 * queues the close behind all pending jobs and waits for the thread to end.
 */
#include "state/DocumentDatabase.h"

#include "state/DatabaseError.h"

namespace vantorel {

DocumentDatabase::DocumentDatabase(const QString& folder, std::shared_future<bool> mayOpen)
    : m_worker(new QObject)
    , m_connection(std::make_unique<DocumentConnection>())
{
    m_thread.setObjectName(QStringLiteral("vantorel-plans"));
    m_worker->moveToThread(&m_thread);
    // Deletes the worker, and with it any task that arrives after the close, as the thread ends.
    QObject::connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.start();

    // Held by shared pointer because QPromise cannot be copied and std::function needs a copyable
    // task.
    auto promise = std::make_shared<QPromise<void>>();
    m_opened = promise->future();
    promise->start();
    post([promise, folder, mayOpen](DocumentConnection& connection) {
        try {
            // Blocks the worker until mayOpen is ready, so every job queued in the meantime waits
            // behind the open.
            if (mayOpen.valid() && !mayOpen.get())
                throw DatabaseError(DatabaseError::Kind::Io, "database.notOpen");
            connection.open(folder);
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
}

DocumentDatabase::~DocumentDatabase()
{
    // Queued last, so every earlier job finishes before the close; quit then ends the event loop,
    // and wait() holds the destructor, and with it this object, until the thread is done.
    post([this](DocumentConnection& connection) {
        connection.close();
        m_thread.quit();
    });
    m_thread.wait();
}

QFuture<QJsonObject> DocumentDatabase::insert(const QJsonObject& document)
{
    return run([document](DocumentConnection& connection) { return connection.insert(document); });
}

QFuture<QJsonObject> DocumentDatabase::get(const QString& id)
{
    return run([id](DocumentConnection& connection) { return connection.get(id); });
}

QFuture<QJsonObject> DocumentDatabase::replace(const QJsonObject& document)
{
    return run([document](DocumentConnection& connection) { return connection.replace(document); });
}

QFuture<void> DocumentDatabase::remove(const QString& id, const QString& rev)
{
    return run([id, rev](DocumentConnection& connection) { connection.remove(id, rev); });
}

QFuture<QList<DocumentRow>> DocumentDatabase::listRange(const QString& first, const QString& last)
{
    return run([first, last](DocumentConnection& connection) {
        return connection.listRange(first, last);
    });
}

QFuture<QList<BulkWriteResult>> DocumentDatabase::bulkWrite(const QList<QJsonObject>& documents)
{
    return run(
        [documents](DocumentConnection& connection) { return connection.bulkWrite(documents); });
}

void DocumentDatabase::post(std::function<void(DocumentConnection&)> task)
{
    QMetaObject::invokeMethod(
        m_worker, [connection = m_connection.get(), task = std::move(task)] { task(*connection); },
        Qt::QueuedConnection);
}

} // namespace vantorel
