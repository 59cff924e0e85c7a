#pragma once

#include "engine/SimulationResult.h"
#include "localisation/Translate.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <string>

namespace vantorel {

inline constexpr char CsvContentType[] = "text/csv;charset=utf-8;";

// The yearly results as a spreadsheet file: UTF-8 without a byte-order mark, one header line
// in the UI language, one line per year, fields joined by commas, lines by LF, no line end
// after the last. Eight columns, eleven with includeInflationColumns; the cost columns the
// result's plan uses follow at the end.
QByteArray exportResultsCsv(const SimulationResult& result, const QString& contributionHeader,
                            bool includeInflationColumns, const LocaleCode& locale);

// "vantorel-simulation-2025-03-14.csv": the prefix of the UI language and the date in UTC,
// whatever the time zone of now.
QString exportFileName(const LocaleCode& locale, const QDateTime& now);

// Appends a number the way the file writes it: the exact double rounded to two decimals,
// ties away from zero, "." as decimal point, no grouping; from 10^21 on the shortest
// exponential form (1e+21). Also the form of a rate times 100.
void appendFixedTwo(std::string& out, double value);

} // namespace vantorel
