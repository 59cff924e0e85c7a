#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

namespace vantorel {

class LocalListener;

// One running application per set of plans: two windows on the same plans would overwrite
// each other's saves. The first start holds a lock inside the data folder it guards and
// listens on a local socket in the user's runtime folder; a later start on the same data
// folder asks it to come to the front and ends. Nothing lives in the shared temp folder, and
// a lock or socket that belongs to another user is never trusted: the start then runs on its
// own, at once.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    // dataFolder: the folder of the plan database, the one thing that makes two starts the
    // same. The socket goes to $XDG_RUNTIME_DIR when that is private to the user.
    explicit SingleInstance(const QString& dataFolder, QObject* parent = nullptr);
    // runtimeFolder: where the socket goes first (tests); empty for none.
    SingleInstance(const QString& dataFolder, const QString& runtimeFolder,
                   QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when an earlier start on the same data folder runs and was asked to come to the
    // front; this start then ends. False when this start is the first, and also when there
    // is no guard to be had (see problem()): then both run, and the plans' revisions keep
    // them apart.
    bool handOver();

    // handOver() in two steps, for a start that builds its window meanwhile. claim() may run
    // on another thread while nothing else uses this object; listen() follows on this
    // object's thread once the claim is Held.
    enum class Claim {
        Held,       // this start is the first: it listens once listen() is called
        HandedOver, // an earlier start was asked to come to the front; this one ends
        Unguarded,  // no guard to be had (see problem()): both run
    };
    Claim claim();
    void listen();

    // Why this start runs without the guard; empty when it holds it or handed over.
    const QString& problem() const { return m_problem; }

    QString lockPath() const;
    // The socket this start listens on; empty until it does.
    QString socketPath() const { return m_socketPath; }

Q_SIGNALS:
    // A later start asked this one to come to the front.
    void activationRequested();

private:
    // Where the socket may live, best first: folders only the user can enter.
    QStringList socketCandidates() const;
    bool prepareDataFolder();
    bool reachRunningStart();

    QString m_dataFolder;
    QString m_runtimeFolder;
    QString m_name;
    QString m_problem;
    QString m_socketPath;
    std::unique_ptr<QLockFile> m_lock;
    LocalListener* m_listener = nullptr;
};

// Shows the window in front of the others, restored when it was minimised.
void bringToFront(QWidget& window);

} // namespace vantorel
