#include "localisation/Formatting.h"

#include <QDateTime>
#include <QLocale>

#include <unicode/datefmt.h>
#include <unicode/localpointer.h>
#include <unicode/numberformatter.h>
#include <unicode/timezone.h>
#include <unicode/ucurr.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>

namespace vantorel {

namespace {

// A number as the shortest decimal that reads back as it, with the point moved `shift` places
// to the right (2 for a percentage, free of binary error) and then rounded half away from
// zero to `decimals` places. This is the rounding every display of a number follows.
struct Decimal {
    bool negative = false;
    std::string digits; // the integer part, then exactly `decimals` fraction digits
    int decimals = 0;

    std::string_view integerPart() const
    {
        return std::string_view(digits).substr(0, digits.size() - decimals);
    }
    std::string_view fractionPart() const
    {
        return std::string_view(digits).substr(digits.size() - decimals);
    }
};

std::optional<Decimal> roundedDecimal(double value, int decimals, int shift = 0)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // Scientific notation gives the shortest significant digits; fixed notation would
    // spell out every binary digit of a large whole number instead (…376 for …38e1).
    std::array<char, 64> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::scientific);
    if (written.ec != std::errc{})
        return std::nullopt;
    std::string_view text(buffer.data(), written.ptr);
    Decimal result;
    result.negative = text.starts_with('-');
    if (result.negative)
        text.remove_prefix(1);
    const std::size_t e = text.find('e');
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(),
                    exponent);
    std::string significant(1, text.front());
    if (e > 2)
        significant.append(text.substr(2, e - 2));
    // The point stands after exponent + 1 of the significant digits.
    std::string integer;
    std::string fraction;
    const long pointAt = exponent + 1;
    if (pointAt <= 0) {
        integer = "0";
        fraction = std::string(static_cast<std::size_t>(-pointAt), '0') + significant;
    } else if (static_cast<std::size_t>(pointAt) >= significant.size()) {
        integer = significant + std::string(pointAt - significant.size(), '0');
    } else {
        integer = significant.substr(0, pointAt);
        fraction = significant.substr(pointAt);
    }
    const auto places = static_cast<std::size_t>(shift);
    if (fraction.size() < places)
        fraction.append(places - fraction.size(), '0');
    integer += fraction.substr(0, places);
    fraction.erase(0, places);

    const auto kept = static_cast<std::size_t>(decimals);
    const bool up = fraction.size() > kept && fraction[kept] >= '5';
    fraction.resize(kept, '0');
    result.digits = integer + fraction;
    result.decimals = decimals;
    // Add one unit in the last kept place, carrying to the left.
    for (std::size_t i = result.digits.size(); up && i-- > 0;) {
        if (result.digits[i] != '9') {
            ++result.digits[i];
            break;
        }
        result.digits[i] = '0';
        if (i == 0)
            result.digits.insert(result.digits.begin(), '1');
    }
    while (result.digits.size() > kept + 1 && result.digits.front() == '0')
        result.digits.erase(0, 1);
    return result;
}

} // namespace

double roundHalfAwayFromZero(double value, int decimals)
{
    const std::optional<Decimal> decimal = roundedDecimal(value, decimals);
    if (!decimal)
        return value;
    std::string text(decimal->integerPart());
    if (decimals > 0)
        text.append(1, '.').append(decimal->fractionPart());
    double rounded = 0;
    std::from_chars(text.data(), text.data() + text.size(), rounded);
    return decimal->negative ? -rounded : rounded;
}

namespace {

// Romanian conventions written out directly: "." between groups of three from four digits
// on, "," before the decimals, "-" in front. ICU takes about half a microsecond a number,
// which a table of two hundred rows re-rendered on every keystroke cannot afford; the tests
// hold this to ICU's output over many values.
QString romanianText(const Decimal& decimal, QStringView suffix = {})
{
    const std::string_view integer = decimal.integerPart();
    QString text;
    text.reserve(static_cast<qsizetype>(decimal.digits.size() + integer.size() / 3 + 2) +
                 suffix.size());
    if (decimal.negative)
        text.append(u'-');
    for (std::size_t i = 0; i < integer.size(); ++i) {
        if (i > 0 && integer.size() >= 4 && (integer.size() - i) % 3 == 0)
            text.append(u'.');
        text.append(QLatin1Char(integer[i]));
    }
    if (decimal.decimals > 0) {
        text.append(u',');
        for (const char digit : decimal.fractionPart())
            text.append(QLatin1Char(digit));
    }
    text.append(suffix);
    return text;
}

using icu::number::LocalizedNumberFormatter;
using icu::number::Notation;
using icu::number::NumberFormatter;
using icu::number::Precision;
using icu::number::Scale;

// A NUL-terminated upper-case ISO 4217 code, as ICU takes it.
using IsoCode = std::array<char16_t, 4>;

// Three ASCII letters, upper-cased; anything else has no currency to show. ICU itself
// would read the first three characters of "EURO" as EUR, and take "12$" as a code.
std::optional<IsoCode> isoCode(QStringView currency)
{
    if (currency.size() != 3) {
        return std::nullopt;
    }
    IsoCode code{};
    for (qsizetype i = 0; i < 3; ++i) {
        const char16_t c = currency[i].unicode();
        if (c >= u'a' && c <= u'z') {
            code[i] = static_cast<char16_t>(c - u'a' + u'A');
        } else if (c >= u'A' && c <= u'Z') {
            code[i] = c;
        } else {
            return std::nullopt;
        }
    }
    return code;
}

int fractionDigits(const IsoCode& code)
{
    UErrorCode status = U_ZERO_ERROR;
    const int digits = ucurr_getDefaultFractionDigits(code.data(), &status);
    return U_SUCCESS(status) ? digits : 2;
}

enum class Style { Currency, CompactCurrency, Number, Percent, MoneyInput };

struct FormatterKey {
    Style style;
    IsoCode currency; // all zero for no currency
    int decimals;

    auto operator<=>(const FormatterKey&) const = default;
};

LocalizedNumberFormatter build(const FormatterKey& key)
{
    const bool hasCurrency = key.currency[0] != 0;
    UErrorCode status = U_ZERO_ERROR;
    // Without a currency the same conventions apply with no sign at all.
    const icu::CurrencyUnit unit =
        hasCurrency ? icu::CurrencyUnit(key.currency.data(), status) : icu::CurrencyUnit();
    switch (key.style) {
    case Style::Currency: {
        auto formatter = NumberFormatter::withLocale(icu::Locale("ro", "RO"))
                             .precision(Precision::fixedFraction(2))
                             .roundingMode(UNUM_ROUND_HALFUP);
        // Romanian amounts always carry the ISO code, whatever CLDR calls the symbol.
        return hasCurrency ? formatter.unit(unit).unitWidth(UNUM_UNIT_WIDTH_ISO_CODE) : formatter;
    }
    case Style::CompactCurrency: {
        // Only a currency without minor unit drops a zero decimal: ¥1K but €1.0K.
        const bool wholeUnits = hasCurrency && fractionDigits(key.currency) == 0;
        auto formatter =
            NumberFormatter::withLocale(icu::Locale("en", "US"))
                .notation(Notation::compactShort())
                .precision(wholeUnits ? Precision::maxFraction(1) : Precision::fixedFraction(1))
                .roundingMode(UNUM_ROUND_HALFUP)
                .grouping(UNUM_GROUPING_MIN2);
        return hasCurrency ? formatter.unit(unit) : formatter;
    }
    case Style::Number:
        return NumberFormatter::withLocale(icu::Locale("ro", "RO"))
            .precision(Precision::fixedFraction(key.decimals))
            .roundingMode(UNUM_ROUND_HALFUP);
    case Style::Percent:
        // The scale moves the decimal point, so 0.07 is exactly 7 and not 7.000000000000001.
        return NumberFormatter::withLocale(icu::Locale("ro", "RO"))
            .unit(icu::NoUnit::percent())
            .scale(Scale::powerOfTen(2))
            .precision(Precision::fixedFraction(2))
            .roundingMode(UNUM_ROUND_HALFUP);
    case Style::MoneyInput: {
        auto formatter =
            NumberFormatter::withLocale(icu::Locale("de", "DE"))
                .precision(Precision::fixedFraction(hasCurrency ? fractionDigits(key.currency) : 2))
                .roundingMode(UNUM_ROUND_HALFUP);
        return hasCurrency ? formatter.unit(unit) : formatter;
    }
    }
    Q_UNREACHABLE();
}

// ICU formatters are costly to build and cheap to use, and a LocalizedNumberFormatter is
// immutable and safe to share between threads; each one is built once and kept. The map
// only grows by the currencies actually formatted.
class FormatterCache {
public:
    const LocalizedNumberFormatter& get(const FormatterKey& key)
    {
        {
            std::shared_lock lock(m_mutex);
            if (const auto it = m_formatters.find(key); it != m_formatters.end()) {
                return *it->second;
            }
        }
        auto formatter = std::make_unique<LocalizedNumberFormatter>(build(key));
        std::unique_lock lock(m_mutex);
        // Another thread may have built the same one meanwhile; either is fine.
        return *m_formatters.try_emplace(key, std::move(formatter)).first->second;
    }

private:
    std::shared_mutex m_mutex;
    std::map<FormatterKey, std::unique_ptr<LocalizedNumberFormatter>> m_formatters;
};

FormatterCache& formatterCache()
{
    static FormatterCache cache;
    return cache;
}

QString toQString(const icu::UnicodeString& text)
{
    // Both are UTF-16: copy the code units as they are.
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

QString format(Style style, double value, QStringView currency = {}, int decimals = 0)
{
    // ICU writes a NaN's sign bit as "-NaN", and 0/0 sets it on x86; a NaN has no sign.
    if (std::isnan(value))
        value = std::fabs(value);
    const FormatterKey key{style, isoCode(currency).value_or(IsoCode{}), decimals};
    const LocalizedNumberFormatter& formatter = formatterCache().get(key);
    UErrorCode status = U_ZERO_ERROR;
    const icu::number::FormattedNumber formatted = formatter.formatDouble(value, status);
    const icu::UnicodeString text = formatted.toTempString(status);
    return U_SUCCESS(status) ? toQString(text) : QString();
}

// ICU date formatters are not thread-safe; plan dates are few, so one lock serves them.
class DateFormatCache {
public:
    QString format(const LocaleCode& locale, UDate date)
    {
        std::lock_guard lock(m_mutex);
        auto& formatter = m_formatters[locale];
        if (!formatter) {
            formatter.reset(icu::DateFormat::createDateInstance(icu::DateFormat::kMedium,
                                                                icu::Locale(locale.c_str())));
            if (!formatter) {
                return {};
            }
            // The caller has already moved the date into the local time zone.
            formatter->setTimeZone(*icu::TimeZone::getGMT());
        }
        icu::UnicodeString out;
        formatter->format(date, out);
        return toQString(out);
    }

private:
    std::mutex m_mutex;
    std::map<LocaleCode, std::unique_ptr<icu::DateFormat>> m_formatters;
};

} // namespace

QString formatCurrency(double amount, QStringView currency)
{
    if (const std::optional<Decimal> decimal = roundedDecimal(amount, 2)) {
        const std::optional<IsoCode> code = isoCode(currency);
        if (!code)
            return romanianText(*decimal);
        QString suffix(QChar(u'\u00A0'));
        suffix.append(QStringView(code->data(), 3));
        return romanianText(*decimal, suffix);
    }
    return format(Style::Currency, amount, currency);
}

QString formatCompactCurrency(double amount, QStringView currency)
{
    return format(Style::CompactCurrency, amount, currency);
}

QString formatNumber(double value, int decimals)
{
    // Twenty decimals are already more than a double holds; ICU refuses negative counts.
    decimals = std::clamp(decimals, 0, 20);
    if (const std::optional<Decimal> decimal = roundedDecimal(value, decimals))
        return romanianText(*decimal);
    return format(Style::Number, value, {}, decimals);
}

QString formatPercent(double fraction)
{
    if (const std::optional<Decimal> decimal = roundedDecimal(fraction, 2, 2))
        return romanianText(*decimal, u"\u00A0%");
    return format(Style::Percent, fraction);
}

QString formatAxisTick(double value)
{
    if (std::isnan(value)) {
        return QStringLiteral("NaN");
    }
    if (std::isinf(value)) {
        return value > 0 ? QStringLiteral("∞") : QStringLiteral("-∞");
    }
    // Qt's fixed notation rounds the exact double to nearest, ties to the larger: 1.25 -> 1.3.
    if (value >= 1'000'000) {
        return QString::number(value / 1'000'000, 'f', 1) + u'M';
    }
    if (value >= 1'000) {
        // Positive here, so half away from zero is half towards the larger.
        return QString::number(std::round(value / 1'000), 'f', 0) + u'K';
    }
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

QString formatPlanDate(QStringView timestamp, const LocaleCode& locale)
{
    const QDateTime parsed = QDateTime::fromString(timestamp.trimmed(), Qt::ISODateWithMs);
    if (!parsed.isValid()) {
        return {};
    }
    // The calendar date where the user is, formatted as that day in UTC so that ICU's own
    // idea of the time zone cannot shift it.
    const QDate localDate = parsed.toLocalTime().date();
    const auto date = static_cast<UDate>(localDate.startOfDay(Qt::UTC).toMSecsSinceEpoch());
    // A foreign code reads as English, as the messages do.
    const bool supported = locale == "en" || locale == "ro" || locale == "de";
    static DateFormatCache cache;
    return cache.format(supported ? locale : LocaleCode("en"), date);
}

int currencyFractionDigits(QStringView currency)
{
    const auto code = isoCode(currency);
    return code ? fractionDigits(*code) : 2;
}

QString formatMoneyInput(double amount, QStringView currency)
{
    return format(Style::MoneyInput, amount, currency);
}

std::optional<double> parseMoneyInput(QStringView text)
{
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const auto first = std::find_if(text.begin(), text.end(), isDigit);
    if (first == text.end()) {
        return std::nullopt;
    }
    const auto last = std::find_if(text.rbegin(), text.rend(), isDigit).base();

    // Around the number may stand a currency sign or code and the minus sign; a separator
    // right before the first digit starts the decimals (",5").
    QStringView prefix(text.begin(), first);
    const bool negative = prefix.contains(u'-') || prefix.contains(u'\u2212');
    std::u16string core;
    if (!prefix.isEmpty() && (prefix.back() == u',' || prefix.back() == u'.')) {
        core = u"0";
        core += prefix.back().unicode();
    }
    for (auto it = first; it != last; ++it) {
        const char16_t c = it->unicode();
        if (isDigit(*it) || c == u'.' || c == u',') {
            core += c;
        } else if (c == u' ' || c == u'\u00A0' || c == u'\u202F' || c == u'\u2009' || c == u'\'' ||
                   c == u'\u2019') {
            // Spaces and apostrophes only ever separate groups.
        } else {
            return std::nullopt;
        }
    }

    // Which of "." and "," is the decimal separator: when both occur, the later one; a
    // separator that occurs more than once groups digits; a lone "," is the German decimal
    // comma; a lone "." reads as German grouping only when it is followed by exactly three
    // digits and preceded by one to three digits not starting with 0 (12.000, as these inputs
    // show it), and otherwise as a decimal point typed from an English keyboard or numeric
    // keypad (12000.5, 1.25, 0.500).
    const auto lastDot = core.rfind(u'.');
    const auto lastComma = core.rfind(u',');
    const auto count = [&](char16_t c) { return std::count(core.begin(), core.end(), c); };
    char16_t decimal = 0;
    if (lastDot != std::u16string::npos && lastComma != std::u16string::npos) {
        decimal = lastDot > lastComma ? u'.' : u',';
        if (count(decimal) > 1) {
            return std::nullopt;
        }
    } else if (lastComma != std::u16string::npos) {
        decimal = count(u',') == 1 ? u',' : 0;
    } else if (lastDot != std::u16string::npos && count(u'.') == 1) {
        const bool thousands =
            core.size() - lastDot - 1 == 3 && lastDot <= 3 && core.front() != u'0';
        decimal = thousands ? 0 : u'.';
    }

    std::string number = negative ? "-" : "";
    for (const char16_t c : core) {
        if (c == decimal) {
            number += '.';
        } else if (c != u'.' && c != u',') {
            number += static_cast<char>(c);
        }
    }
    if (number.back() == '.') {
        number.pop_back();
    }
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value == 0 ? 0.0 : value; // no "-0"
}

QString formatPercentInput(double percent)
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    // Qt rounds the exact binary value (1.2345 is just below the half); round the shortest
    // decimal half away from zero first, like every other display of a number.
    QString text = locale.toString(roundHalfAwayFromZero(percent, 3), 'f', 3);
    const QString decimalPoint = locale.decimalPoint();
    const QString zero = locale.zeroDigit();
    if (!std::isfinite(percent) || !text.contains(decimalPoint)) {
        return text;
    }
    while (text.endsWith(zero)) {
        text.chop(zero.size());
    }
    if (text.endsWith(decimalPoint)) {
        text.chop(decimalPoint.size());
    }
    // -0.0001 rounds to zero, which has no sign.
    if (text == locale.negativeSign() + zero) {
        return zero;
    }
    return text;
}

std::optional<double> parsePercentInput(QStringView text)
{
    const QLocale locale;
    // The locale's own signs, without the direction marks some of them carry (he, ar, fa,
    // ur write "\u200E-" or "\u061C-" for the minus sign).
    const auto bare = [](const QString& sign) {
        QString out;
        for (const QChar c : sign) {
            if (c.category() != QChar::Other_Format)
                out += c;
        }
        return out.size() == 1 ? out.front() : QChar();
    };
    const QChar decimalPoint = bare(locale.decimalPoint());
    const QChar groupSeparator = bare(locale.groupSeparator());
    const QChar minusSign = bare(locale.negativeSign());
    const QChar percentSign = bare(locale.percent());
    const auto isMinus = [&](QChar c) {
        return c == u'-' || c == u'\u2212' || (!minusSign.isNull() && c == minusSign);
    };
    const auto isSeparator = [&](QChar c) {
        return c == u'.' || c == u',' || c == decimalPoint || c == groupSeparator ||
               c == u'\u066B' || c == u'\u066C';
    };
    const auto isSpace = [&](QChar c) {
        return c.isSpace() || c == u'\u202F' || c == u'\u2009' || c == u'\'' || c == u'\u2019';
    };

    // Sign, digits (of any script) and separators; direction marks and the percent sign at
    // the ends are ignored. Anything else is not a percentage.
    bool negative = false;
    bool seenDigit = false;
    std::u16string core;
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Format) {
            continue;
        }
        if (const int digit = c.digitValue(); digit >= 0 && c.isDigit()) {
            core += static_cast<char16_t>(u'0' + digit);
            seenDigit = true;
        } else if (isMinus(c) && !seenDigit && core.empty() && !negative) {
            negative = true;
        } else if (isSeparator(c)) {
            core += c.unicode();
        } else if (isSpace(c) || c == u'%' || (!percentSign.isNull() && c == percentSign)) {
            // Spaces and apostrophes only ever group digits; the sign only closes the text.
            if (seenDigit && !isSpace(c)) {
                core += u'%';
            }
        } else {
            return std::nullopt;
        }
    }
    // Nothing may follow the percent sign.
    if (const auto percent = core.find(u'%'); percent != std::u16string::npos) {
        if (core.find_first_not_of(u'%', percent) != std::u16string::npos) {
            return std::nullopt;
        }
        core.erase(percent);
    }
    if (!seenDigit) {
        return std::nullopt;
    }

    // Which separator starts the decimals: with two kinds, the later one; a lone one is the
    // locale's decimal point, or the other of "." and "," typed on another keyboard, unless
    // it is the locale's group separator followed by exactly three digits (1,234 in English,
    // 1.234 in German). The decimal point may occur once; a group separator any number of
    // times.
    std::u16string kinds;
    for (const char16_t c : core) {
        if (!(c >= u'0' && c <= u'9') && kinds.find(c) == std::u16string::npos) {
            kinds += c;
        }
    }
    const auto count = [&](char16_t c) { return std::count(core.begin(), core.end(), c); };
    char16_t decimal = 0;
    if (kinds.size() > 1) {
        decimal = core[core.find_last_not_of(u"0123456789")];
    } else if (kinds.size() == 1) {
        const char16_t only = kinds.front();
        if (only == groupSeparator.unicode() && only != decimalPoint.unicode()) {
            const auto at = core.find(only);
            const bool grouping = count(only) > 1 || (core.size() - at - 1 == 3 && at >= 1 &&
                                                      at <= 3 && core.front() != u'0');
            decimal = grouping ? 0 : only;
        } else {
            decimal = only;
        }
    }
    if (decimal != 0 && count(decimal) > 1) {
        return std::nullopt;
    }

    std::string number = negative ? "-" : "";
    for (const char16_t c : core) {
        if (c == decimal) {
            number += '.';
        } else if (c >= u'0' && c <= u'9') {
            number += static_cast<char>(c);
        }
    }
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value == 0 ? 0.0 : value; // no "-0"
}

} // namespace vantorel
