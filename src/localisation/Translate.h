#pragma once

#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace vantorel {

// "en", "ro" or "de"; any other text (a damaged stored plan can carry one) falls back to
// the English catalog.
using LocaleCode = std::string;

inline constexpr std::string_view FallbackLocale = "en";

// The UI languages, in the order the language selector offers them: en, ro, de.
const std::vector<LocaleCode>& supportedLocales();

// The value of one placeholder: a text, a number, or nothing (filled in as empty text).
class TranslationValue {
public:
    TranslationValue() = default;
    TranslationValue(std::string text)
        : m_value(std::move(text))
    {}
    TranslationValue(std::string_view text)
        : m_value(std::string(text))
    {}
    TranslationValue(const char* text)
        : m_value(std::string(text))
    {}
    template <typename Number>
    requires std::is_arithmetic_v<Number> TranslationValue(Number number)
        : m_value(static_cast<double>(number))
    {}

    // The text that replaces the placeholder.
    std::string display() const;
    // Appends display() to out without building a temporary.
    void appendTo(std::string& out) const;

private:
    std::variant<std::monostate, std::string, double> m_value;
};

using TranslationArgs = std::map<std::string, TranslationValue, std::less<>>;

// The catalog text of key in locale, with every {name} placeholder filled from args.
// Falls back to English for a missing locale or key, and to the key itself when English
// lacks it too. The catalogs are read on the first call, which must not happen during
// static initialisation (the embedded catalog files may not be registered yet).
std::string translate(std::string_view locale, std::string_view key,
                      const TranslationArgs& args = {});

// text with every {name} placeholder replaced by the display form of args[name] (empty
// when absent). A placeholder name is one or more ASCII letters, digits or underscores;
// every other character, unmatched braces included, stands for itself, and inserted values
// are not scanned again.
std::string fillPlaceholders(std::string_view text, const TranslationArgs& args);

// The shortest plain decimal form of a number: 25, 2.5, -0.125; no exponent, no grouping.
std::string plainNumber(double value);

} // namespace vantorel
