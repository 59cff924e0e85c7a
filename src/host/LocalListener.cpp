/*
 * Passes single lines between processes of one user over a local stream socket. On Unix, listen
 * binds a socket file readable and writable by its owner only, and a notifier on it drives
 * acceptPeers; each accepted peer gets its own notifier and byte buffer, and readFrom cuts the
 * bytes into newline-ended lines emitted as lineReceived. send is a static client that connects,
 * checks that the peer runs as the same user and writes the whole message before the deadline.
 * Elsewhere QLocalServer and QLocalSocket do the same job with user-only access.
 */
#include "host/LocalListener.h"

#include <QFile>

#if defined(Q_OS_UNIX)
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <set>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#else
#include <QLocalServer>
#include <QLocalSocket>
#endif

namespace vantorel {

namespace {

// A message is one short line: a peer that sends more without ending it is cut off.
constexpr qsizetype MaxLineLength = 256;

} // namespace

#if defined(Q_OS_UNIX)

namespace {

#if defined(MSG_NOSIGNAL)
// Writing to a peer that has closed then returns an error instead of raising SIGPIPE; openSocket
// sets SO_NOSIGPIPE where that option exists.
constexpr int SendFlags = MSG_NOSIGNAL;
#else
constexpr int SendFlags = 0;
#endif

bool toAddress(const QString& path, sockaddr_un& address)
{
    const QByteArray name = QFile::encodeName(path);
    // The path needs room for a terminating zero, so a name as long as sun_path is refused;
    // zeroing the address first supplies that zero.
    if (name.isEmpty() || name.size() >= static_cast<qsizetype>(sizeof(address.sun_path)))
        return false;
    address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
    return true;
}

// Not handed to child processes, and never blocking the event loop.
void makeNonBlocking(int fd)
{
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// A stream socket, close-on-exec and non-blocking; -1 if it cannot be made.
int openSocket()
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    makeNonBlocking(fd);
#if defined(SO_NOSIGPIPE)
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_NOSIGPIPE, &on, sizeof(on));
#endif
    return fd;
}

// Closes the descriptor when it goes out of scope.
class Descriptor {
public:
    // Accepts -1, which the destructor then leaves alone.
    explicit Descriptor(int fd)
        : m_fd(fd)
    {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// The process at the other end runs as this user.
bool peerIsUser(int fd)
{
#if defined(Q_OS_LINUX)
    // On Linux the peer's credentials come from SO_PEERCRED; other systems ask getpeereid; both
    // compare with this process's effective user.
    ucred peer{};
    socklen_t size = sizeof(peer);
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
#else
    uid_t uid = 0;
    gid_t gid = 0;
    return ::getpeereid(fd, &uid, &gid) == 0 && uid == ::geteuid();
#endif
}

bool waitUntilWritable(int fd, const QDeadlineTimer& deadline)
{
    for (;;) {
        pollfd entry{fd, POLLOUT, 0};
        const qint64 left = deadline.remainingTime();
        // A negative remaining time waits without limit; the milliseconds are clamped to what poll
        // takes.
        const int ready =
            ::poll(&entry, 1, left < 0 ? -1 : static_cast<int>(std::min<qint64>(left, INT_MAX)));
        if (ready > 0)
            return (entry.revents & POLLOUT) != 0;
        // An interruption retries with the time recomputed; a timeout or any other error gives up,
        // as does readiness without POLLOUT (an error or hang-up).
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

} // namespace

struct LocalListener::Private {
    explicit Private(LocalListener& owner)
        : owner(owner)
    {}

    ~Private()
    {
        for (const int peer : peers)
            ::close(peer);
        // fd and socketName are set together only after a successful listen, so the file is
        // removed only when this listener created it.
        if (fd >= 0) {
            ::close(fd);
            ::unlink(socketName.constData());
        }
    }

    void acceptPeers()
    {
        for (;;) {
            // The listening socket is non-blocking, so the loop ends when no connection is pending
            // (EAGAIN) or on any other failure.
            const int peer = ::accept(fd, nullptr, nullptr);
            if (peer < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            makeNonBlocking(peer);
            peers.insert(peer);
            // Parented to the owner, so no notifier outlives the listener; each connection keeps
            // its unfinished line in its own captured buffer.
            auto* notifier = new QSocketNotifier(peer, QSocketNotifier::Read, &owner);
            QObject::connect(notifier, &QSocketNotifier::activated, &owner,
                             [this, notifier, peer, buffer = QByteArray()]() mutable {
                                 if (!readFrom(peer, buffer)) {
                                     // Disabled first so a closed descriptor raises no more
                                     // activations, deleted later because its own signal is still
                                     // running, and erased before closing so the destructor does
                                     // not close it again.
                                     notifier->setEnabled(false);
                                     notifier->deleteLater();
                                     peers.erase(peer);
                                     ::close(peer);
                                 }
                             });
        }
    }

    // Hands on each whole line; false once the peer is done with or is to be cut off.
    bool readFrom(int peer, QByteArray& buffer)
    {
        char chunk[MaxLineLength];
        for (;;) {
            const ssize_t got = ::read(peer, chunk, sizeof(chunk));
            if (got < 0 && errno == EINTR)
                continue;
            // Nothing more to read for now: the connection stays open.
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return true;
            // End of file (0) or a real error ends the connection.
            if (got <= 0)
                return false;
            buffer.append(chunk, got);
            for (qsizetype end = buffer.indexOf('\n'); end >= 0; end = buffer.indexOf('\n')) {
                // A line may hold at most 256 bytes, newline included: 255 characters and a
                // newline pass (end 255), 256 characters and a newline are cut off (end 256).
                if (end >= MaxLineLength)
                    return false;
                const QByteArray line = buffer.left(end + 1);
                buffer.remove(0, end + 1);
                Q_EMIT owner.lineReceived(line);
            }
            // An unended remainder longer than the limit can never become an acceptable line.
            if (buffer.size() > MaxLineLength)
                return false;
        }
    }

    LocalListener& owner;
    // -1 until listen succeeds; a second listen is refused while it is set.
    int fd = -1;
    QByteArray socketName;
    std::set<int> peers;
};

LocalListener::LocalListener(QObject* parent)
    : QObject(parent)
    , d(std::make_unique<Private>(*this))
{}

LocalListener::~LocalListener() = default;

bool LocalListener::listen(const QString& path)
{
    sockaddr_un address{};
    if (d->fd >= 0 || !toAddress(path, address))
        return false;
    // Only a socket is taken for one left behind; anything else in its place stays.
    struct stat info {};
    // lstat, not stat, so a symbolic link at the path is not followed.
    if (::lstat(address.sun_path, &info) == 0 && S_ISSOCK(info.st_mode))
        ::unlink(address.sun_path);
    const int fd = openSocket();
    if (fd < 0)
        return false;
    // Nobody can connect before listen(): the socket is the user's alone by then.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return false;
    }
    // Owner-only read and write on the file; on failure the file bind created is removed again.
    if (::chmod(address.sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        ::unlink(address.sun_path);
        return false;
    }
    d->fd = fd;
    d->socketName = QByteArray(address.sun_path);
    // The listening socket turns readable when connections are pending.
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] { d->acceptPeers(); });
    return true;
}

bool LocalListener::send(const QString& path, const QByteArray& message,
                         const QDeadlineTimer& deadline)
{
    sockaddr_un address{};
    if (!toAddress(path, address))
        return false;
    // The socket is closed on every return.
    const Descriptor socket(openSocket());
    if (socket.get() < 0)
        return false;
    // A local connection is made or refused at once; a full queue counts as not reached.
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) !=
            0 ||
        !peerIsUser(socket.get()))
        return false;
    qsizetype sent = 0;
    // Partial sends advance the offset; an interruption retries, a full send buffer waits until
    // writable or the deadline passes, and anything else, a send of 0 bytes included, fails.
    while (sent < message.size()) {
        const ssize_t put = ::send(socket.get(), message.constData() + sent,
                                   static_cast<size_t>(message.size() - sent), SendFlags);
        if (put > 0) {
            sent += put;
            continue;
        }
        const bool again = put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        if ((put < 0 && errno == EINTR) || (again && waitUntilWritable(socket.get(), deadline)))
            continue;
        return false;
    }
    return true;
}

#else

struct LocalListener::Private {
    QLocalServer* server = nullptr;
};

LocalListener::LocalListener(QObject* parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{}

LocalListener::~LocalListener() = default;

bool LocalListener::listen(const QString& path)
{
    if (d->server)
        return false;
    auto* server = new QLocalServer(this);
    // Only this user may connect.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // Removes a server left behind at the path before listening there.
    QLocalServer::removeServer(path);
    if (!server->listen(path)) {
        delete server;
        return false;
    }
    d->server = server;
    connect(server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = d->server->nextPendingConnection()) {
            // Each connection deletes itself once the peer disconnects.
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // Emits every complete line; an unended remainder over the limit aborts the
                // connection.
                while (socket->canReadLine())
                    Q_EMIT lineReceived(socket->readLine());
                if (socket->bytesAvailable() > MaxLineLength)
                    socket->abort();
            });
        }
    });
    return true;
}

bool LocalListener::send(const QString& path, const QByteArray& message,
                         const QDeadlineTimer& deadline)
{
    QLocalSocket socket;
    socket.connectToServer(path);
    const auto left = [&deadline] {
        // At least 1 millisecond, so a deadline already passed (0 remaining) still allows one
        // short wait.
        return static_cast<int>(qMax<qint64>(1, deadline.remainingTime()));
    };
    if (!socket.waitForConnected(left()))
        return false;
    socket.write(message);
    // Succeeds once the bytes are written before the remaining time runs out.
    const bool sent = socket.waitForBytesWritten(left());
    socket.disconnectFromServer();
    return sent;
}

#endif

} // namespace vantorel
