#include "host/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QWidget>

namespace vantorel {

namespace {

const QByteArray ActivateMessage = QByteArrayLiteral("activate\n");
// How long a later start keeps trying to reach the first, which may still be starting.
constexpr int HandOverTimeoutMs = 3000;

QString nameFor(const QString& key)
{
    // Short and free of path characters, as local socket names must be.
    const QByteArray hash =
        QCryptographicHash::hash(QDir::cleanPath(key).toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("vantorel-") + QString::fromLatin1(hash.toHex().left(24));
}

} // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : QObject(parent)
    , m_name(nameFor(key))
    , m_lock(QDir(QDir::tempPath()).filePath(m_name + QStringLiteral(".lock")))
{
    setObjectName(QStringLiteral("singleInstance"));
    // Only a lock whose process has ended is stale, however long the first start runs.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::handOver()
{
    if (m_lock.tryLock(0)) {
        listen();
        return false;
    }
    if (m_lock.error() != QLockFile::LockFailedError)
        return false;
    // The first start may hold the lock and not listen yet.
    const QDeadlineTimer deadline(HandOverTimeoutMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(m_name);
        if (socket.waitForConnected(qMax<qint64>(1, deadline.remainingTime()))) {
            socket.write(ActivateMessage);
            const bool sent = socket.waitForBytesWritten(
                static_cast<int>(qMax<qint64>(1, deadline.remainingTime())));
            socket.disconnectFromServer();
            if (sent)
                return true;
        }
        QThread::msleep(50);
    }
    return false;
}

void SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    // Only the same user may ask the window to come to the front.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left by a start that died; the lock says no one else is listening.
    QLocalServer::removeServer(m_name);
    m_server->listen(m_name);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->canReadLine() && socket->readLine() == ActivateMessage)
                    Q_EMIT activationRequested();
            });
        }
    });
}

void bringToFront(QWidget& window)
{
    window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace vantorel
