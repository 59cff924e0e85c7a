#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QWidget;

namespace vantorel {

// One running application per user and set of plans: two windows on the same plans would
// overwrite each other's saves. The first start holds a lock and listens; a later start with
// the same key asks it to come to the front and ends. Starts with other keys (another user,
// another data folder) never meet.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    // key: what makes two starts the same, the folder of the plan database.
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when an earlier start of the same key runs and was asked to come to the front;
    // this start then ends. False when this start is the first, and also when the earlier
    // one cannot be reached (then both run, and the plans' revisions keep them apart).
    bool handOver();

    // The name both the lock and the local socket are known by.
    QString serverName() const { return m_name; }

Q_SIGNALS:
    // A later start asked this one to come to the front.
    void activationRequested();

private:
    void listen();

    QString m_name;
    QLockFile m_lock;
    QLocalServer* m_server = nullptr;
};

// Shows the window in front of the others, restored when it was minimised.
void bringToFront(QWidget& window);

} // namespace vantorel
