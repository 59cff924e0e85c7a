#include "host/SingleInstance.h"

#include "host/LocalListener.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QWidget>

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace vantorel {

namespace {

const QByteArray ActivateMessage = QByteArrayLiteral("activate\n");
// How long a later start keeps trying to reach the first, which may still be starting.
constexpr int HandOverTimeoutMs = 3000;
const QString LockName = QStringLiteral("vantorel.lock");

// Short and free of path characters; the same for every way of naming the folder.
QString nameFor(const QString& dataFolder)
{
    const QString canonical = QFileInfo(dataFolder).canonicalFilePath();
    const QString key = canonical.isEmpty() ? QDir::cleanPath(dataFolder) : canonical;
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("vantorel-") + QString::fromLatin1(hash.toHex().left(24));
}

#if defined(Q_OS_UNIX)
enum class Kind { Directory, File, Socket };

// The path is what kind says, belongs to this user and no one else may write there. Links
// are followed only for folders: a link planted in place of the lock or socket counts as
// foreign.
bool ownedByUser(const QString& path, Kind kind)
{
    struct stat info {};
    const QByteArray name = QFile::encodeName(path);
    const int status = kind == Kind::Directory ? ::stat(name.constData(), &info)
                                               : ::lstat(name.constData(), &info);
    if (status != 0 || info.st_uid != ::geteuid())
        return false;
    switch (kind) {
    case Kind::Directory:
        return S_ISDIR(info.st_mode) && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
    case Kind::File:
        return S_ISREG(info.st_mode);
    case Kind::Socket:
        return S_ISSOCK(info.st_mode);
    }
    return false;
}

// A runtime folder must be the user's alone (mode 0700), as the session manager makes it.
bool privateFolder(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

bool fitsSocketAddress(const QString& path)
{
    return QFile::encodeName(path).size() < static_cast<qsizetype>(sizeof(sockaddr_un::sun_path));
}

#endif

} // namespace

SingleInstance::SingleInstance(const QString& dataFolder, QObject* parent)
    : SingleInstance(dataFolder, qEnvironmentVariable("XDG_RUNTIME_DIR"), parent)
{}

SingleInstance::SingleInstance(const QString& dataFolder, const QString& runtimeFolder,
                               QObject* parent)
    : QObject(parent)
    , m_dataFolder(QDir::cleanPath(dataFolder))
    , m_runtimeFolder(runtimeFolder)
{
    setObjectName(QStringLiteral("singleInstance"));
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::lockPath() const
{
    return QDir(m_dataFolder).filePath(LockName);
}

QStringList SingleInstance::socketCandidates() const
{
#if defined(Q_OS_UNIX)
    QStringList folders;
    if (QDir::isAbsolutePath(m_runtimeFolder))
        folders.append(QDir::cleanPath(m_runtimeFolder));
#if defined(Q_OS_LINUX)
    // Where the session manager puts it: a start from a shell without the variable still
    // finds a window started from the desktop.
    const QString sessionFolder = QStringLiteral("/run/user/%1").arg(::geteuid());
    if (!folders.contains(sessionFolder))
        folders.append(sessionFolder);
#endif
    QStringList candidates;
    for (const QString& folder : std::as_const(folders)) {
        if (privateFolder(folder))
            candidates.append(QDir(folder).filePath(m_name));
    }
    // The data folder itself, which only its owner may write to.
    candidates.append(QDir(m_dataFolder).filePath(m_name));
    candidates.removeIf([](const QString& path) { return !fitsSocketAddress(path); });
    return candidates;
#else
    return {m_name};
#endif
}

bool SingleInstance::prepareDataFolder()
{
    // Only its owner may look into the folder of the plans; another start may create it at
    // the same moment.
    const QFileInfo info(m_dataFolder);
    if (!info.exists()) {
        QDir().mkpath(info.absolutePath());
        QDir().mkdir(m_dataFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    if (!QFileInfo(m_dataFolder).isDir()) {
        m_problem = QStringLiteral("the data folder %1 cannot be created").arg(m_dataFolder);
        return false;
    }
    m_name = nameFor(m_dataFolder);
#if defined(Q_OS_UNIX)
    if (!ownedByUser(m_dataFolder, Kind::Directory)) {
        m_problem = QStringLiteral("the data folder %1 belongs to another user or others may "
                                   "write to it")
                        .arg(m_dataFolder);
        return false;
    }
    if (QFileInfo(lockPath()).exists() || QFileInfo(lockPath()).isSymLink()) {
        if (!ownedByUser(lockPath(), Kind::File)) {
            m_problem = QStringLiteral("the lock %1 is not a file of this user").arg(lockPath());
            return false;
        }
    }
#endif
    return true;
}

bool SingleInstance::handOver()
{
    const Claim claimed = claim();
    if (claimed == Claim::Held)
        listen();
    return claimed == Claim::HandedOver;
}

SingleInstance::Claim SingleInstance::claim()
{
    m_problem.clear();
    if (!prepareDataFolder())
        return Claim::Unguarded;
    m_lock = std::make_unique<QLockFile>(lockPath());
    // Only a lock whose process has ended is stale, however long the first start runs.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return Claim::Held;
    if (m_lock->error() != QLockFile::LockFailedError) {
        m_problem = QStringLiteral("the lock %1 cannot be created").arg(lockPath());
        return Claim::Unguarded;
    }
    if (reachRunningStart())
        return Claim::HandedOver;
    m_problem = QStringLiteral("the running start that holds %1 does not answer").arg(lockPath());
    return Claim::Unguarded;
}

bool SingleInstance::reachRunningStart()
{
    // The first start may hold the lock and not listen yet.
    const QDeadlineTimer deadline(HandOverTimeoutMs);
    while (!deadline.hasExpired()) {
        for (const QString& path : socketCandidates()) {
#if defined(Q_OS_UNIX)
            // Someone else's socket is never spoken to.
            if (!ownedByUser(path, Kind::Socket))
                continue;
#endif
            if (LocalListener::send(path, ActivateMessage, deadline))
                return true;
        }
        QThread::msleep(50);
    }
    return false;
}

void SingleInstance::listen()
{
    m_listener = new LocalListener(this);
    for (const QString& path : socketCandidates()) {
        // The lock says no one else listens, and the folder is the user's own: a socket
        // there was left by a start that died.
        if (m_listener->listen(path)) {
            m_socketPath = path;
            break;
        }
    }
    connect(m_listener, &LocalListener::lineReceived, this, [this](const QByteArray& line) {
        if (line == ActivateMessage)
            Q_EMIT activationRequested();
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
