/*
 * Turns free text into a part of a file name and builds dated export file names from it.
 * safeFileNamePart walks the text one code point at a time. It folds each run of unsafe characters
 * or whitespace into a single separator, then trims the ends and cuts the result to length.
 * namedFileName puts the fixed prefix, that part, the ISO date and the extension together.
 */
#include "report/FileNames.h"

namespace vantorel {

namespace {

// C0 controls, DEL and the C1 block (0x7f to 0x9f) count as unsafe, as do the listed punctuation
// marks and the Unicode line and paragraph separators.
bool unsafe(char32_t c)
{
    // Control characters, the characters Windows reserves, and the path separators.
    if (c < 0x20 || (c >= 0x7f && c < 0xa0))
        return true;
    switch (c) {
    case U'<':
    case U'>':
    case U':':
    case U'"':
    case U'/':
    case U'\\':
    case U'|':
    case U'?':
    case U'*':
    case U'\u2028':
    case U'\u2029':
        return true;
    default:
        return false;
    }
}

bool trimmable(QChar c)
{
    return c == u'.' || c == u'-' || c.isSpace();
}

} // namespace

QString safeFileNamePart(const QString& text, qsizetype maxLength)
{
    QString safe;
    safe.reserve(text.size());
    bool pendingDash = false;
    bool pendingSpace = false;
    // toUcs4 yields whole code points, so a surrogate pair is tested and copied as one character.
    // A pending separator is written only when a kept character follows it, so a trailing run is
    // dropped: "ab:" gives "ab".
    for (const char32_t c : text.toUcs4()) {
        if (unsafe(c)) {
            pendingDash = true;
            continue;
        }
        if (QChar::isSpace(c)) {
            pendingSpace = true;
            continue;
        }
        // In a mixed run the dash outranks the space: "a / b" sets both flags and gives "a-b".
        if (pendingDash)
            safe += u'-';
        else if (pendingSpace)
            safe += u' ';
        pendingDash = pendingSpace = false;
        safe += QString::fromUcs4(&c, 1);
    }
    // Windows drops trailing dots and spaces, and a leading dot hides a file elsewhere.
    qsizetype start = 0;
    // Leading dots, dashes and spaces go before the length cut, so that they never use up
    // maxLength.
    while (start < safe.size() && trimmable(safe[start]))
        ++start;
    safe = safe.mid(start);
    if (safe.size() > maxLength) {
        qsizetype cut = maxLength;
        // A cut that would end on a high surrogate steps back one unit, so that no half pair is
        // left.
        if (safe[cut - 1].isHighSurrogate())
            --cut;
        safe.truncate(cut);
    }
    // The cut can expose a dot, space or dash at the end, so trailing trimming runs after it.
    while (!safe.isEmpty() && trimmable(safe.back()))
        safe.chop(1);
    return safe;
}

QString namedFileName(const QString& name, const QDate& date, QStringView extension)
{
    const QString part = safeFileNamePart(name);
    QString fileName = QStringLiteral("vantorel-");
    // When nothing of the name survives, no extra dash is written and the name is just the prefix,
    // the date, a dot and the extension.
    if (!part.isEmpty())
        fileName += part + u'-';
    fileName += date.toString(Qt::ISODate);
    fileName += u'.';
    fileName += extension;
    return fileName;
}

} // namespace vantorel
