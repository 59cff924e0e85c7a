/*
 * Makes short value-axis labels: non-finite values and those under 1e9 in size go to
 * formatAxisTick, larger ones become a two-decimal mantissa with trailing zeros trimmed, then an
 * exponent.
 */
#include "localisation/AxisTickLabel.h"

#include "localisation/Formatting.h"

#include <cmath>

namespace vantorel {

namespace {

constexpr double CompactLimit = 1e9;

} // namespace

QString axisTickLabel(double value)
{
    if (!std::isfinite(value) || std::abs(value) < CompactLimit)
        return formatAxisTick(value);
    // For 1.5e12: exponent 12, mantissa 1.5, digits "1.50" trimmed to "1.5", label "1.5e12";
    // 9.996e9 becomes "1e10".
    int exponent = static_cast<int>(std::floor(std::log10(std::abs(value))));
    double mantissa = value / std::pow(10.0, exponent);
    // Rounding 9.996 to two decimals makes it 10: one more power of ten instead.
    if (std::abs(std::round(mantissa * 100) / 100) >= 10) {
        ++exponent;
        mantissa /= 10;
    }
    QString digits = QString::number(mantissa, 'f', 2);
    while (digits.endsWith(u'0'))
        digits.chop(1);
    if (digits.endsWith(u'.'))
        digits.chop(1);
    return digits + u'e' + QString::number(exponent);
}

} // namespace vantorel
