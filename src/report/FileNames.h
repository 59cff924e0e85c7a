#pragma once

#include <QDate>
#include <QString>

namespace vantorel {

// A user's text (a plan name) made safe as part of a file name on every file system:
// characters that Windows, macOS or Linux refuse or treat specially become "-", runs of
// them and of spaces shrink to one, leading and trailing dots, spaces and dashes go, and it
// is cut to at most maxLength characters without splitting a character. May be empty.
QString safeFileNamePart(const QString& text, qsizetype maxLength = 80);

// "vantorel-{name}-{YYYY-MM-DD}.{extension}", or "vantorel-{YYYY-MM-DD}.{extension}" when
// nothing of the name is left.
QString namedFileName(const QString& name, const QDate& date, QStringView extension);

} // namespace vantorel
