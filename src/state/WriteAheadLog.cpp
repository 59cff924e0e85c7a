/*
 * Ties a SQLite write-ahead log to its database file, and reads the log format to find what SQLite
 * would replay. LogStamp builds each transaction's stamp (first for a new file, next for each
 * later one) and turns it to and from fixed-width hexadecimal text, and inPage finds that text in
 * a raw page. committedFrames checks the log header and walks the frames with SQLite's running
 * checksum, keeping only whole transactions. logContinuesFile compares the stamps in those frames
 * with the file's own stamp, so a foreign or stale log can be told apart before replay.
 */
#include "state/WriteAheadLog.h"

#include <QRandomGenerator>
#include <QtEndian>

namespace vantorel {

namespace {

constexpr QByteArrayView Marker = "vantorel-log-stamp:";
constexpr qsizetype IdDigits = 32;
constexpr qsizetype NumberDigits = 16;
// Marker, a 32-digit id and three 16-digit fields (generation, token, previous): 19 + 32 + 48 = 99
// characters.
constexpr qsizetype TextSize = Marker.size() + IdDigits + 3 * NumberDigits;

constexpr qsizetype LogHeaderSize = 32;
constexpr qsizetype FrameHeaderSize = 24;
// The low bit of the stored magic is masked off before comparing, because it picks the checksum
// byte order (set means big-endian).
constexpr quint32 LogMagic = 0x377f0682;

QByteArray randomDigits(qsizetype digits)
{
    // Draws digits / 2 random bytes, which toHex turns into lowercase digits; an odd count would
    // give one digit fewer.
    QByteArray bytes(digits / 2, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return bytes.toHex();
}

QByteArray numberDigits(quint64 number)
{
    return QByteArray::number(number, 16).rightJustified(NumberDigits, '0');
}

bool isHex(QByteArrayView digits)
{
    for (char digit : digits) {
        if (!((digit >= '0' && digit <= '9') || (digit >= 'a' && digit <= 'f')))
            return false;
    }
    return true;
}

// SQLite's running checksum of a log: pairs of 32-bit words, in the byte order the header's
// magic number names.
struct Checksum {
    quint32 first = 0;
    quint32 second = 0;
    bool bigEndian = true;

    void add(QByteArrayView bytes)
    {
        // A tail shorter than 8 bytes is ignored; every caller here passes 24, 8 or a power-of-two
        // page size of at least 512.
        for (qsizetype offset = 0; offset + 8 <= bytes.size(); offset += 8) {
            const quint32 a = word(bytes.data() + offset);
            const quint32 b = word(bytes.data() + offset + 4);
            // Each sum feeds the other and wraps modulo 2^32, so the order of the words matters.
            first += a + second;
            second += b + first;
        }
    }
    quint32 word(const char* data) const
    {
        return bigEndian ? qFromBigEndian<quint32>(data) : qFromLittleEndian<quint32>(data);
    }
    bool matches(const char* stored) const
    {
        return qFromBigEndian<quint32>(stored) == first &&
               qFromBigEndian<quint32>(stored + 4) == second;
    }
};

} // namespace

LogStamp LogStamp::first()
{
    return {randomDigits(IdDigits), 1, randomDigits(NumberDigits), QByteArray(NumberDigits, '0')};
}

LogStamp LogStamp::next() const
{
    return {fileId, generation + 1, randomDigits(NumberDigits), token};
}

QByteArray LogStamp::text() const
{
    // No separators: fromText relies on the fixed widths, so fileId and token must already hold 32
    // and 16 digits.
    return Marker.toByteArray() + fileId + numberDigits(generation) + token + previous;
}

std::optional<LogStamp> LogStamp::fromText(QByteArrayView text)
{
    // Longer text is accepted and the excess ignored, because inPage passes everything after the
    // marker.
    if (text.size() < TextSize || !text.startsWith(Marker))
        return std::nullopt;
    const QByteArrayView fields = text.sliced(Marker.size(), TextSize - Marker.size());
    // All 80 field characters must be lowercase hex, so damaged or truncated stamps are rejected.
    if (!isHex(fields))
        return std::nullopt;
    LogStamp stamp;
    stamp.fileId = fields.sliced(0, IdDigits).toByteArray();
    stamp.generation = fields.sliced(IdDigits, NumberDigits).toULongLong(nullptr, 16);
    stamp.token = fields.sliced(IdDigits + NumberDigits, NumberDigits).toByteArray();
    stamp.previous = fields.sliced(IdDigits + 2 * NumberDigits, NumberDigits).toByteArray();
    return stamp;
}

std::optional<LogStamp> LogStamp::inPage(QByteArrayView page)
{
    // The stamp's table is the only ordinary table of the file with rowids besides the
    // schema on page 1, so its page is a table leaf (type 13).
    if (page.isEmpty() || page.front() != 13)
        return std::nullopt;
    const qsizetype at = page.indexOf(Marker);
    return at < 0 ? std::nullopt : fromText(page.sliced(at));
}

QList<LogFrame> committedFrames(const QByteArray& log, quint32* pageSize)
{
    QList<LogFrame> frames;
    if (log.size() < LogHeaderSize)
        return frames;
    const char* header = log.constData();
    const quint32 magic = qFromBigEndian<quint32>(header);
    if ((magic & ~1u) != LogMagic)
        return frames;
    const quint32 size = qFromBigEndian<quint32>(header + 8);
    // The page size must be a power of two from 512 to 65536.
    if (size < 512 || size > 65536 || (size & (size - 1)) != 0)
        return frames;
    Checksum checksum;
    checksum.bigEndian = (magic & 1) != 0;
    // The header's first 24 bytes are checked against the pair at bytes 24 to 31, and the same
    // checksum then runs on through the frames.
    checksum.add(QByteArrayView(header, 24));
    if (!checksum.matches(header + 24))
        return frames;
    if (pageSize)
        *pageSize = size;

    qsizetype committed = 0;
    for (qsizetype offset = LogHeaderSize; offset + FrameHeaderSize + size <= log.size();
         offset += FrameHeaderSize + size) {
        const char* frame = log.constData() + offset;
        // A frame of an earlier pass through the log carries other salts.
        if (QByteArrayView(frame + 8, 8) != QByteArrayView(header + 16, 8))
            break;
        // Each frame chains its checksum from the one before, so one bad frame ends the walk.
        checksum.add(QByteArrayView(frame, 8));
        checksum.add(QByteArrayView(frame + FrameHeaderSize, size));
        if (!checksum.matches(frame + 16))
            break;
        // The views point into log, which must outlive the returned list and stay unchanged.
        frames.append(
            {qFromBigEndian<quint32>(frame), QByteArrayView(frame + FrameHeaderSize, size)});
        // A nonzero value at bytes 4 to 7 ends a transaction. Example: if frames 1 to 3 are valid
        // and only frame 2 ends one, two frames are kept.
        if (qFromBigEndian<quint32>(frame + 4) != 0)
            committed = frames.size();
    }
    frames.resize(committed);
    return frames;
}

bool logContinuesFile(const std::optional<LogStamp>& fileStamp, quint32 stampPage,
                      const QList<LogFrame>& frames)
{
    if (frames.isEmpty())
        return true;
    // Committed frames cannot be matched without a file stamp and a known stamp page.
    if (!fileStamp || stampPage == 0)
        return false;
    QList<LogStamp> stamps;
    for (const LogFrame& frame : frames) {
        if (frame.page != stampPage)
            continue;
        const std::optional<LogStamp> stamp = LogStamp::inPage(frame.content);
        // Every transaction of ours writes a stamp: a stamp page without one is not ours.
        if (!stamp)
            return false;
        stamps.append(*stamp);
    }
    if (stamps.isEmpty() || stamps.front().fileId != fileStamp->fileId)
        return false;
    // The log's first transaction follows directly on the file's last one.
    if (stamps.front().previous == fileStamp->token)
        return true;
    // Otherwise a checkpoint may already have copied a later stamp of this log into the file; all
    // four fields must match.
    for (const LogStamp& stamp : stamps) {
        if (stamp == *fileStamp)
            return true;
    }
    return false;
}

} // namespace vantorel
