#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QString>

#include <memory>

namespace vantorel {

// One-line messages between starts of the application on this machine, over a local socket
// that only this user may reach. On Unix it speaks to the socket directly: the network module
// would cost every start a few milliseconds of loading before the window can appear.
class LocalListener : public QObject {
    Q_OBJECT

public:
    explicit LocalListener(QObject* parent = nullptr);
    ~LocalListener() override;

    // Listens at path, in place of a socket a start that died left there; false when it
    // cannot.
    bool listen(const QString& path);

    // Sends message (one line, ending in a newline) to the start that listens at path; true
    // once it is handed over within the deadline. A listener run by another user is never
    // spoken to.
    static bool send(const QString& path, const QByteArray& message,
                     const QDeadlineTimer& deadline);

Q_SIGNALS:
    // A whole line arrived, its newline included.
    void lineReceived(const QByteArray& line);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vantorel
