#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

namespace vantorel {

// What ties a write-ahead log to its database file. SQLite replays whatever log lies beside a
// file, also one of another file or of an older copy of it; so every write transaction also
// writes a new stamp: the file's own random id, a generation count, a random token for this
// transaction and the token of the one before it. A log continues a file when its first
// stamp follows the file's own, or when the file already holds one of the log's stamps (a
// checkpoint copied part of the log back before the process died).
struct LogStamp {
    QByteArray fileId; // 32 hexadecimal digits
    quint64 generation = 0;
    QByteArray token;    // 16 hexadecimal digits
    QByteArray previous; // the token of the transaction before, or zeros

    bool operator==(const LogStamp&) const = default;

    // The stamp of a new file, and of the transaction after this one.
    static LogStamp first();
    LogStamp next() const;

    // The stored text: a fixed marker and the fields as hexadecimal digits.
    QByteArray text() const;
    static std::optional<LogStamp> fromText(QByteArrayView text);
    // The stamp inside a page of the file or the log that holds the stamp's table.
    static std::optional<LogStamp> inPage(QByteArrayView page);
};

// One page image of a log.
struct LogFrame {
    quint32 page = 0;
    QByteArrayView content;
};

// The frames SQLite would replay from this log, in order: those whose salts and running
// checksum are right, up to the last frame that completes a transaction. A log with a broken
// header has none. The views point into log.
QList<LogFrame> committedFrames(const QByteArray& log, quint32* pageSize = nullptr);

// True when the log may be replayed into a file whose stamp page holds fileStamp: it holds
// no committed transaction, or its stamps continue fileStamp.
bool logContinuesFile(const std::optional<LogStamp>& fileStamp, quint32 stampPage,
                      const QList<LogFrame>& frames);

} // namespace vantorel
