#include "report/ResultsCsv.h"

#include "report/ResultsColumns.h"

#include <charconv>
#include <cmath>

namespace vantorel {

namespace {

// Room for every double in fixed notation below 10^21 with two decimals, or in exponential form.
constexpr int NumberBuffer = 40;

void appendChars(std::string& out, double value, std::chars_format format, int precision = -1)
{
    char buffer[NumberBuffer];
    const std::to_chars_result written =
        precision < 0 ? std::to_chars(buffer, buffer + NumberBuffer, value, format)
                      : std::to_chars(buffer, buffer + NumberBuffer, value, format, precision);
    out.append(buffer, written.ptr);
}

// An exact tie at two decimals is an odd multiple of 1/8 (x.125, x.375, ...): only those
// doubles are exactly halfway between two hundredths.
bool isTieAtTwoDecimals(double magnitude)
{
    const double eighths = magnitude * 8;
    return eighths == std::floor(eighths) && std::fmod(eighths, 2) == 1;
}

// The tie's three exact decimals, rounded up in the second: 0.125 becomes 0.13. The second
// decimal of a tie is 2 or 7, so nothing carries.
void appendRoundedUpTie(std::string& out, double magnitude)
{
    appendChars(out, magnitude, std::chars_format::fixed, 3);
    out.pop_back();
    ++out.back();
}

void appendLine(std::string& out, const YearlyResult& row,
                const std::vector<ResultsColumn>& columns)
{
    bool first = true;
    for (const ResultsColumn column : columns) {
        if (!first)
            out += ',';
        first = false;
        switch (column) {
        case ResultsColumn::Year: {
            char buffer[NumberBuffer];
            out.append(buffer, std::to_chars(buffer, buffer + NumberBuffer, row.year).ptr);
            break;
        }
        case ResultsColumn::InflationRate:
            appendFixedTwo(out, row.yearInflationRate * 100);
            out += '%';
            break;
        default:
            appendFixedTwo(out, columnValue(row, column));
            break;
        }
    }
}

} // namespace

void appendFixedTwo(std::string& out, double value)
{
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return;
    }
    // Negative zero is written as zero; anything below it keeps its sign, even when it
    // rounds to zero (-0.001 gives -0.00).
    if (value == 0) {
        out += "0.00";
        return;
    }
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e21) {
        appendChars(out, value, std::chars_format::scientific);
        return;
    }
    if (value < 0)
        out += '-';
    // to_chars rounds the exact value correctly but breaks ties to even; here they go away
    // from zero.
    if (isTieAtTwoDecimals(magnitude))
        appendRoundedUpTie(out, magnitude);
    else
        appendChars(out, magnitude, std::chars_format::fixed, 2);
}

QByteArray exportResultsCsv(const SimulationResult& result, const QString& contributionHeader,
                            bool includeInflationColumns, const LocaleCode& locale)
{
    const std::vector<ResultsColumn> columns =
        csvColumns(includeInflationColumns, costColumns(result.params));
    std::string text;
    // About 12 bytes a field covers the header and large amounts alike.
    text.reserve((result.yearlyResults.size() + 1) * columns.size() * 12);

    bool first = true;
    for (const ResultsColumn column : columns) {
        if (!first)
            text += ',';
        first = false;
        text += columnHeader(column, contributionHeader, locale).toStdString();
    }
    for (const YearlyResult& row : result.yearlyResults) {
        text += '\n';
        appendLine(text, row, columns);
    }
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

QString exportFileName(const LocaleCode& locale, const QDateTime& now)
{
    return QString::fromStdString(translate(locale, "table.exportFilePrefix")) + u'-' +
           now.toUTC().date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".csv");
}

} // namespace vantorel
