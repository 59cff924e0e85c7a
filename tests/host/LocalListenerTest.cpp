/*
 * Exercises LocalListener over a real Unix-domain socket inside a temporary folder: the socket
 * file's permissions and removal, taking over a socket left behind, refusing to replace a file
 * that is not a socket, and splitting a byte stream into lines. RawClient talks to the socket with
 * plain POSIX calls, so each test decides exactly how the bytes are cut into writes. Lines are
 * only seen through the lineReceived signal, which is delivered from the event loop, so the tests
 * pump events or wait with QSignalSpy and QTest::qWaitFor.
 */
#include "host/LocalListener.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace vantorel::test {
namespace {

using namespace Qt::StringLiterals;

// A client that writes raw pieces, as a confused or hostile program might.
class RawClient {
public:
    // Connects in the constructor; a failed socket or connect is only recorded in m_connected, so
    // callers must check connected() before writing.
    explicit RawClient(const QString& path)
        : m_fd(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        // sockaddr_un is zero-initialised, so the copied path stays terminated as long as it is
        // shorter than sun_path.
        std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
        m_connected =
            ::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    }
    ~RawClient() { close(); }

    bool connected() const { return m_connected; }
    void write(const QByteArray& piece)
    {
        // A failing ASSERT here returns only from write, not from the calling test, but still
        // marks the test failed.
        ASSERT_EQ(::write(m_fd, piece.constData(), static_cast<size_t>(piece.size())),
                  piece.size());
    }
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        // Resetting to -1 makes close harmless to repeat, so the destructor after an explicit
        // close does nothing.
        m_fd = -1;
    }
    // The listener hung up: a read sees the end of the stream.
    bool hungUp()
    {
        char byte = 0;
        // MSG_DONTWAIT returns at once: 0 means end of stream, while a byte or -1 with no data yet
        // both count as not hung up.
        return ::recv(m_fd, &byte, 1, MSG_DONTWAIT) == 0;
    }

private:
    int m_fd;
    bool m_connected = false;
};

class LocalListenerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }
    // Inside the temporary folder, so every test gets its own path and the folder goes with the
    // test.
    QString socketPath() const { return m_folder.filePath(u"listener"_s); }

    QTemporaryDir m_folder;
};

TEST_F(LocalListenerTest, TheSocketIsTheUsersAloneAndGoesWithTheListener)
{
    {
        LocalListener listener;
        ASSERT_TRUE(listener.listen(socketPath()));
        struct stat info {};
        ASSERT_EQ(::lstat(QFile::encodeName(socketPath()).constData(), &info), 0);
        EXPECT_TRUE(S_ISSOCK(info.st_mode));
        // Only the owner's read and write bits may be set.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        // A listener that already listens refuses a second listen, even on another path.
        EXPECT_FALSE(listener.listen(m_folder.filePath(u"second"_s)));
    }
    // Leaving the scope destroys the listener, which must remove the socket file.
    EXPECT_FALSE(QFile::exists(socketPath()));
}

// A start that died left its socket: the next one listens in its place. A file that is no
// socket is never removed.
TEST_F(LocalListenerTest, ALeftSocketIsReplacedAndAnythingElseIsLeftAlone)
{
    {
        // Bound and closed without listening: the file stays, as after a crash.
        const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(socketPath());
        std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
        // Binding creates the socket file; with no listen and the descriptor closed, send finds
        // nobody and fails within its one-second deadline.
        ASSERT_EQ(::bind(stale, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        ::close(stale);
        ASSERT_TRUE(QFile::exists(socketPath()));
        EXPECT_FALSE(LocalListener::send(socketPath(), "hello\n", QDeadlineTimer(1000)));
    }
    LocalListener next;
    // listen takes over the stale socket file, and the line sent next proves the new socket works.
    EXPECT_TRUE(next.listen(socketPath()));
    QSignalSpy lines(&next, &LocalListener::lineReceived);
    EXPECT_TRUE(LocalListener::send(socketPath(), "hello\n", QDeadlineTimer(10000)));
    ASSERT_TRUE(lines.wait(10000));

    const QString plain = m_folder.filePath(u"plain"_s);
    {
        QFile file(plain);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("data");
    }
    LocalListener refused;
    // A regular file at the path makes listen fail, and its content must be left intact.
    EXPECT_FALSE(refused.listen(plain));
    QFile file(plain);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "data");
}

struct Delivery {
    const char* name;
    QList<QByteArray> pieces;
    QList<QByteArray> lines;
};

TEST_F(LocalListenerTest, WholeLinesArriveHoweverTheyAreCutAndOverlongOnesAreRefused)
{
    // 300 bytes is past the 256-byte size used below to tell an overlong line from a short
    // unfinished one.
    const QByteArray overlong = QByteArray(300, 'x');
    const QList<Delivery> cases = {
        {"one line", {"activate\n"}, {"activate\n"}},
        {"cut in three", {"act", "iv", "ate\n"}, {"activate\n"}},
        {"two in one piece", {"a\nb\n"}, {"a\n", "b\n"}},
        {"no end of line", {"activate"}, {}},
        {"too long before its end", {overlong, "\n"}, {}},
    };
    LocalListener listener;
    ASSERT_TRUE(listener.listen(socketPath()));
    // One listener serves all cases; each opens a fresh connection and its own signal connection,
    // disconnected at the end so later cases do not append to this list.
    for (const Delivery& delivery : cases) {
        SCOPED_TRACE(delivery.name);
        QList<QByteArray> received;
        const QMetaObject::Connection connection =
            QObject::connect(&listener, &LocalListener::lineReceived,
                             [&received](const QByteArray& line) { received.append(line); });
        RawClient client(socketPath());
        ASSERT_TRUE(client.connected());
        for (const QByteArray& piece : delivery.pieces) {
            client.write(piece);
            // Each piece on its own read, where the listener can take it apart.
            QCoreApplication::processEvents();
        }
        if (delivery.lines.isEmpty()) {
            // The listener drops an overlong peer; a short unfinished line waits for more.
            if (delivery.pieces.first().size() > 256) {
                EXPECT_TRUE(QTest::qWaitFor([&client] { return client.hungUp(); }, 10000));
            }
            // Closing ends the stream, and the pumped events let any late line arrive so the
            // comparison below would catch an unfinished or overlong line wrongly handed on.
            client.close();
            // Whatever is still on its way is handed on before the next case.
            for (int turn = 0; turn < 10; ++turn)
                QCoreApplication::processEvents();
        } else {
            // Waits until as many lines arrived as expected; extra lines are caught by the exact
            // comparison after.
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return received.size() >= delivery.lines.size(); }, 10000));
        }
        EXPECT_EQ(received, delivery.lines);
        QObject::disconnect(connection);
    }
}

TEST_F(LocalListenerTest, NothingListeningIsNotReached)
{
    EXPECT_FALSE(LocalListener::send(socketPath(), "activate\n", QDeadlineTimer(1000)));
    // A 200-character name inside the folder is longer than sun_path can hold, so both listen and
    // send must refuse it.
    const QString tooLong = m_folder.filePath(QString(200, u'n'));
    LocalListener listener;
    EXPECT_FALSE(listener.listen(tooLong));
    EXPECT_FALSE(LocalListener::send(tooLong, "activate\n", QDeadlineTimer(1000)));
}

} // namespace
} // namespace vantorel::test
