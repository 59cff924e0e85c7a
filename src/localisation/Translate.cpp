/*
 * Loads every supported locale's JSON catalog from Qt resources into one table keyed by
 * "section.entry", with one slot per locale, and fills placeholders when a text is looked up.
 * catalog() builds the table once, on first use. Each text is split into literal and placeholder
 * segments at load time, so translate only walks those segments and appends argument values. A
 * missing text falls back to FallbackLocale, then to the key itself. fillPlaceholders applies the
 * same filling to text from outside the catalog.
 */
#include "localisation/Translate.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>

namespace vantorel {

namespace {

// Size of each key's per-locale array; catalog() loads no more than this many locales.
constexpr std::size_t LocaleCount = 3;

// One stretch of a catalog text: either literal characters or the name of a placeholder
// (without its braces).
struct Segment {
    // Byte offset and length into the text the segments were split from, so they are meaningful
    // only together with that text.
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    bool placeholder = false;
};

// A catalog text split into its segments once, at load time, so that a lookup never
// scans the text again.
struct Message {
    // Separates a slot that was never loaded from an empty text, because catalog[key] creates
    // every locale's slot as soon as any locale has the key.
    bool present = false;
    std::string text;
    std::vector<Segment> segments; // empty when the text has no placeholder
};

bool isNameCharacter(char c)
{
    // ASCII letters, digits and underscore only, so a hyphen or dot inside braces keeps them
    // literal, e.g. "{first-name}".
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// A placeholder is a brace, one or more name characters and a closing brace; every other
// brace is an ordinary character.
std::vector<Segment> splitPlaceholders(std::string_view text)
{
    std::vector<Segment> segments;
    std::size_t literalStart = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '{') {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < text.size() && isNameCharacter(text[end]))
            ++end;
        // Rejects "{}", an unterminated "{name" at the end and "{a b}". Only the brace is skipped,
        // so a later brace is still tried: "{{x}" yields literal "{" and placeholder x.
        if (end == i + 1 || end >= text.size() || text[end] != '}') {
            ++i;
            continue;
        }
        if (i > literalStart)
            segments.push_back({static_cast<std::uint32_t>(literalStart),
                                static_cast<std::uint32_t>(i - literalStart), false});
        segments.push_back(
            {static_cast<std::uint32_t>(i + 1), static_cast<std::uint32_t>(end - i - 1), true});
        i = end + 1;
        literalStart = i;
    }
    if (segments.empty())
        return {};
    // The remaining text becomes the last literal. For "Hi {name}!" the segments are literal
    // {0,3}, placeholder {4,4} and literal {9,1}.
    if (literalStart < text.size())
        segments.push_back({static_cast<std::uint32_t>(literalStart),
                            static_cast<std::uint32_t>(text.size() - literalStart), false});
    return segments;
}

void appendFilled(std::string& out, std::string_view text, const std::vector<Segment>& segments,
                  const TranslationArgs& args)
{
    for (const Segment& segment : segments) {
        const std::string_view part = text.substr(segment.offset, segment.length);
        if (!segment.placeholder) {
            out += part;
        } else if (const auto argument = args.find(part); argument != args.end()) {
            argument->second.appendTo(out);
        }
    }
}

// With std::equal_to<>, is_transparent lets find() take a std::string_view without building a
// std::string.
struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const
    {
        return std::hash<std::string_view>{}(key);
    }
};

// Every key of any catalog, with its text in each supported locale (in the order of
// supportedLocales()).
using Catalog =
    std::unordered_map<std::string, std::array<Message, LocaleCount>, KeyHash, std::equal_to<>>;

void loadLocale(Catalog& catalog, std::size_t localeIndex, const LocaleCode& locale)
{
    // A missing file leaves this locale's slots absent, so lookups fall back.
    QFile file(QStringLiteral(":/catalog/%1.json").arg(QString::fromStdString(locale)));
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Unparseable JSON gives an empty object and loads nothing. Sections that are not objects and
    // entries that are not strings are skipped.
    const QJsonObject sections = QJsonDocument::fromJson(file.readAll()).object();
    for (auto section = sections.begin(); section != sections.end(); ++section) {
        const QJsonObject entries = section.value().toObject();
        const std::string prefix = section.key().toStdString() + '.';
        for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
            if (!entry.value().isString())
                continue;
            // operator[] creates the key with every slot absent the first time it is seen. Each
            // locale fills only its own slot.
            Message& message = catalog[prefix + entry.key().toStdString()][localeIndex];
            message.present = true;
            message.text = entry.value().toString().toStdString();
            message.segments = splitPlaceholders(message.text);
        }
    }
}

const Catalog& catalog()
{
    // Built on first use; the initialisation of a local static is thread-safe.
    static const Catalog instance = [] {
        Catalog loaded;
        const std::vector<LocaleCode>& locales = supportedLocales();
        // The LocaleCount bound keeps indexing inside each std::array.
        for (std::size_t i = 0; i < locales.size() && i < LocaleCount; ++i)
            loadLocale(loaded, i, locales[i]);
        return loaded;
    }();
    return instance;
}

// The position in supportedLocales() is also the slot in every catalog entry. The comparison is
// case-sensitive, so "EN" is not found.
std::optional<std::size_t> localeIndex(std::string_view locale)
{
    const std::vector<LocaleCode>& locales = supportedLocales();
    for (std::size_t i = 0; i < locales.size(); ++i) {
        if (locales[i] == locale)
            return i;
    }
    return std::nullopt;
}

// Locale-independent form for placeholders, with no grouping and '.' as the point: 1234.5 gives
// "1234.5" and 1e21 gives "1000000000000000000000".
void appendPlainNumber(std::string& out, double value)
{
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return;
    }
    if (value == 0) { // also -0
        out += '0';
        return;
    }
    // The shortest fixed form of any finite double fits: at most 309 digits before the
    // point (the largest double) or 324 after it (the smallest), plus sign and point.
    std::array<char, 400> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed);
    out.append(buffer.data(), result.ptr);
}

} // namespace

const std::vector<LocaleCode>& supportedLocales()
{
    // This order fixes each locale's slot in the catalog arrays and must fit within LocaleCount.
    static const std::vector<LocaleCode> locales{"en", "ro", "de"};
    return locales;
}

std::string TranslationValue::display() const
{
    std::string out;
    appendTo(out);
    return out;
}

void TranslationValue::appendTo(std::string& out) const
{
    if (const auto* text = std::get_if<std::string>(&m_value))
        out += *text;
    else if (const auto* number = std::get_if<double>(&m_value))
        appendPlainNumber(out, *number);
}

std::string plainNumber(double value)
{
    std::string out;
    appendPlainNumber(out, value);
    return out;
}

// The requested locale's text comes first, then FallbackLocale's, then the key. An unknown locale
// such as "fr" goes straight to the fallback.
std::string translate(std::string_view locale, std::string_view key, const TranslationArgs& args)
{
    const Catalog& messages = catalog();
    const auto found = messages.find(key);
    if (found == messages.end())
        return std::string(key);

    const Message* message = nullptr;
    if (const auto index = localeIndex(locale); index && found->second[*index].present)
        message = &found->second[*index];
    else if (const auto fallback = localeIndex(FallbackLocale); found->second[*fallback].present)
        message = &found->second[*fallback];
    // The key exists only in a locale that is neither the requested one nor the fallback.
    if (!message)
        return std::string(key);

    // Text without placeholders is returned as stored and args are ignored, so stray braces like
    // "{}" survive.
    if (message->segments.empty())
        return message->text;

    std::string out;
    out.reserve(message->text.size() + 16);
    appendFilled(out, message->text, message->segments, args);
    return out;
}

// Unlike catalog texts, this text is split again on every call.
std::string fillPlaceholders(std::string_view text, const TranslationArgs& args)
{
    const std::vector<Segment> segments = splitPlaceholders(text);
    if (segments.empty())
        return std::string(text);
    std::string out;
    out.reserve(text.size() + 16);
    appendFilled(out, text, segments, args);
    return out;
}

} // namespace vantorel
