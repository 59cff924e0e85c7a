/*
 * Checks a plan field by field and reports each problem as a message in the fallback locale, then
 * turns such messages into another locale by recognising their text again. validateParams runs its
 * checks in a fixed order: validateCosts appends the cost messages, and the range-of-outcomes
 * checks come last. translateError first compares a message with the cached fixed texts, then
 * parses the override, stop-year and one-off forms by their prefixes and endings. It returns
 * unchanged any message it cannot recognise, and translatedErrors applies it to a whole list.
 */
#include "engine/Validation.h"

#include "engine/Costs.h"
#include "engine/Simulation.h"
#include "localisation/Translate.h"

#include <array>
#include <charconv>
#include <cmath>

namespace vantorel {

namespace {

// Labels written into override messages; translateLabel maps them back to catalog keys.
constexpr std::string_view ContributionLabel = "contribution";
constexpr std::string_view InflationLabel = "inflation";

// The messages without placeholders, by catalog key.
constexpr std::array FixedMessageKeys = {
    "validation.initialInvestmentMin",
    "validation.recurringContributionMin",
    "validation.profitMarginRange",
    "validation.contributionIncreaseNonNegative",
    "validation.yearsRange",
    "validation.inflationRange",
    "validation.contributionFrequencyInvalid",
    "validation.withdrawalStartYear",
    "validation.withdrawalStopAfterStart",
    "validation.withdrawalAmountNonNegative",
    "validation.withdrawalFrequencyInvalid",
    "range.volatilityRange",
    "range.seedRange",
};

// The override messages: their key and the text that ends the canonical form.
struct OverrideMessage {
    std::string_view key;
    std::string_view ending;
};
// Matched against the text after the label's closing parenthesis.
constexpr std::array OverrideMessages = {
    OverrideMessage{"validation.overrideNegative", " cannot be negative"},
    OverrideMessage{"validation.overrideRange", " must be between 0% and 100%"},
    OverrideMessage{"validation.overrideYearWithin", " year must be within the simulation period"},
};

// These prefixes and endings repeat fallback catalog texts; if the catalog text differs, such
// messages are not recognised and pass through untranslated.
constexpr std::string_view OverridePrefix = "Override #";
constexpr std::string_view StopYearPrefix = "Withdrawal stop year must be between year 1 and year ";

// NaN fails no comparison, so every range test also asks for a finite number.
bool below(double value, double minimum)
{
    return !std::isfinite(value) || value < minimum;
}

// Both bounds are inclusive; NaN and infinities always count as outside.
bool outside(double value, double minimum, double maximum)
{
    return !std::isfinite(value) || value < minimum || value > maximum;
}

bool isKnown(Frequency frequency)
{
    return frequency == Frequency::Monthly || frequency == Frequency::Yearly;
}

std::string canonical(std::string_view key, const TranslationArgs& args = {})
{
    return translate(FallbackLocale, key, args);
}

std::string overrideMessage(std::string_view key, std::size_t index, std::string_view label)
{
    // Shown from 1: the override at index 0 is #1.
    return canonical(key, {{"index", index + 1}, {"label", label}});
}

std::size_t countDigits(std::string_view text)
{
    std::size_t count = 0;
    // Only leading ASCII digits count, so a sign, point or space ends the run.
    while (count < text.size() && text[count] >= '0' && text[count] <= '9')
        ++count;
    return count;
}

double readNumber(std::string_view digits)
{
    double value = 0;
    const auto outcome = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Callers pass only non-empty digit runs; a value too large for a double becomes HUGE_VAL
    // rather than 0.
    return outcome.ec == std::errc::result_out_of_range ? HUGE_VAL : value;
}

std::string translateLabel(std::string_view label, std::string_view locale)
{
    // Any label other than the contribution one is taken as the inflation label.
    return translate(locale, label == ContributionLabel ? "validation.overrideLabelContribution"
                                                        : "validation.overrideLabelInflation");
}

// The canonical texts of the fixed messages, in the order of their keys; built once, since
// every language change and every new message list asks again.
const std::array<std::string, FixedMessageKeys.size()>& fixedMessages()
{
    // Built on the first call only; C++ makes this static initialisation thread-safe.
    static const auto messages = [] {
        std::array<std::string, FixedMessageKeys.size()> texts;
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i] = canonical(FixedMessageKeys[i]);
        return texts;
    }();
    return messages;
}

// translateCostsError compares messages with these texts, rebuilding the canonical forms on each
// call.
constexpr std::array FixedCostKeys = {
    "costs.feeRange",
    "costs.taxModeInvalid",
    "costs.taxRateRange",
    "costs.oneOffCount",
};

constexpr std::string_view OneOffPrefix = "One-off #";
constexpr std::string_view OneOffYearMiddle = " year must be between year 1 and year ";
constexpr std::string_view OneOffAmountEnding = " amount must be a number other than 0";

// Appends the messages of the cost fields, in their fixed order, after the others.
void validateCosts(const SimulationParams& params, std::vector<std::string>& errors)
{
    if (outside(params.annualFee, 0, MaxAnnualFee))
        errors.push_back(canonical("costs.feeRange"));
    // Only None skips the rate check below, so an Unknown mode also has its rate checked.
    if (params.taxMode == TaxMode::Unknown)
        errors.push_back(canonical("costs.taxModeInvalid"));
    // The rate is asked for only with a mode; without one it plays no part.
    if (params.taxMode != TaxMode::None && outside(params.taxRate, 0, 1))
        errors.push_back(canonical("costs.taxRateRange"));

    const auto& oneOffs = params.oneOffs;
    // Too many one-offs give one message, yet each entry is still checked below.
    if (oneOffs.size() > MaxOneOffs)
        errors.push_back(canonical("costs.oneOffCount"));
    const double lastYear = lastOneOffYear(params);
    // All year messages come before all amount messages, and each list is in index order.
    for (std::size_t i = 0; i < oneOffs.size(); ++i) {
        const double year = oneOffs[i].year;
        // A fractional year would never be applied; say so rather than drop it silently.
        if (outside(year, 1, lastYear) || std::floor(year) != year)
            errors.push_back(
                canonical("costs.oneOffYearRange", {{"index", i + 1}, {"max", lastYear}}));
    }
    for (std::size_t i = 0; i < oneOffs.size(); ++i) {
        const double amount = oneOffs[i].amount;
        // A zero or non-finite amount is reported by its 1-based index.
        if (!std::isfinite(amount) || amount == 0)
            errors.push_back(canonical("costs.oneOffAmountInvalid", {{"index", i + 1}}));
    }
}

// The translation of a canonical cost message, or nothing when it is not one.
std::optional<std::string> translateCostsError(std::string_view message, std::string_view locale)
{
    // Fixed cost texts are matched exactly; then the one-off forms are parsed.
    for (const char* key : FixedCostKeys) {
        if (message == canonical(key))
            return translate(locale, key);
    }
    if (!message.starts_with(OneOffPrefix))
        return std::nullopt;
    std::string_view rest = message.substr(OneOffPrefix.size());
    const std::size_t indexDigits = countDigits(rest);
    if (indexDigits == 0)
        return std::nullopt;
    // Already 1-based in the message, so it is passed on unchanged.
    const double index = readNumber(rest.substr(0, indexDigits));
    rest.remove_prefix(indexDigits);
    if (rest == OneOffAmountEnding)
        return translate(locale, "costs.oneOffAmountInvalid", {{"index", index}});
    if (rest.starts_with(OneOffYearMiddle)) {
        const std::string_view maximum = rest.substr(OneOffYearMiddle.size());
        // The maximum must be all digits to the end of the message.
        if (!maximum.empty() && countDigits(maximum) == maximum.size())
            return translate(locale, "costs.oneOffYearRange",
                             {{"index", index}, {"max", readNumber(maximum)}});
    }
    return std::nullopt;
}

} // namespace

double lastOneOffYear(const SimulationParams& params)
{
    // One-offs may fall in any simulated year, capped at 100 years past the contribution years; a
    // non-finite length also yields the cap. With 25 years and a stop year of 300 the last year is
    // 125; with no withdrawal it is 25.
    const double bound = params.years + 100;
    const double length = simulationLength(params);
    return std::isfinite(length) && length <= bound ? length : bound;
}

std::vector<std::string> validateParams(const SimulationParams& params)
{
    std::vector<std::string> errors;
    // Checks run in a fixed order, so the messages come out in the order of the checks.
    if (below(params.initialDeposit, 0))
        errors.push_back(canonical("validation.initialInvestmentMin"));
    if (below(params.recurringContribution, 0))
        errors.push_back(canonical("validation.recurringContributionMin"));
    if (outside(params.profitMargin, -1, 1))
        errors.push_back(canonical("validation.profitMarginRange"));
    if (below(params.contributionIncrease, 0))
        errors.push_back(canonical("validation.contributionIncreaseNonNegative"));
    if (outside(params.years, 1, 100))
        errors.push_back(canonical("validation.yearsRange"));
    if (outside(params.inflationRate, 0, 1))
        errors.push_back(canonical("validation.inflationRange"));
    if (!isKnown(params.contributionFrequency))
        errors.push_back(canonical("validation.contributionFrequencyInvalid"));

    const auto& contributions = params.contributionOverrides;
    const auto& inflations = params.inflationOverrides;
    for (std::size_t i = 0; i < contributions.size(); ++i) {
        // Override years must lie within the contribution years.
        if (outside(contributions[i].year, 1, params.years))
            errors.push_back(
                overrideMessage("validation.overrideYearWithin", i, ContributionLabel));
    }
    for (std::size_t i = 0; i < inflations.size(); ++i) {
        if (outside(inflations[i].year, 1, params.years))
            errors.push_back(overrideMessage("validation.overrideYearWithin", i, InflationLabel));
    }
    // The override loops run in this order: contribution years, inflation years, negative
    // contributions, then inflation rates outside 0 to 1. An override without a value is only
    // year-checked.
    for (std::size_t i = 0; i < contributions.size(); ++i) {
        if (contributions[i].contribution && below(*contributions[i].contribution, 0))
            errors.push_back(overrideMessage("validation.overrideNegative", i, ContributionLabel));
    }
    for (std::size_t i = 0; i < inflations.size(); ++i) {
        if (inflations[i].inflationRate && outside(*inflations[i].inflationRate, 0, 1))
            errors.push_back(overrideMessage("validation.overrideRange", i, InflationLabel));
    }

    if (const auto& withdrawal = params.withdrawal) {
        if (outside(withdrawal->startYear, 1, params.years))
            errors.push_back(canonical("validation.withdrawalStartYear"));
        if (const auto& stopYear = withdrawal->stopYear) {
            // Up to 100 years past the contribution years, e.g. 125 for 25 years, the same cap
            // simulationLength uses for an open-ended phase.
            const double maximum = params.years + 100;
            if (outside(*stopYear, 1, maximum))
                errors.push_back(
                    canonical("validation.withdrawalStopYearRange", {{"max", maximum}}));
            // A NaN stop year fails this comparison too, so it gets only the range message.
            if (*stopYear < withdrawal->startYear)
                errors.push_back(canonical("validation.withdrawalStopAfterStart"));
        }
        if (below(withdrawal->amount, 0))
            errors.push_back(canonical("validation.withdrawalAmountNonNegative"));
        if (!isKnown(withdrawal->frequency))
            errors.push_back(canonical("validation.withdrawalFrequencyInvalid"));
    }
    // Cost messages follow the withdrawal ones.
    validateCosts(params, errors);

    // The range of outcomes, after everything the plain simulation needs.
    if (outside(params.volatility, 0, 1))
        errors.push_back(canonical("range.volatilityRange"));
    // A whole number from 0 to 2^53 - 1: trunc rejects fractions such as 1.5, and NaN is already
    // outside.
    if (outside(params.seed, 0, MaxRangeSeed) || std::trunc(params.seed) != params.seed)
        errors.push_back(canonical("range.seedRange"));
    return errors;
}

std::string translateError(std::string_view message, std::string_view locale)
{
    const auto& fixed = fixedMessages();
    // Fixed texts come first, by exact comparison with the cached canonical strings.
    for (std::size_t i = 0; i < fixed.size(); ++i) {
        if (message == fixed[i])
            return translate(locale, FixedMessageKeys[i]);
    }

    // "Override #<digits> (<label>)<ending>", the label being anything up to the first ")".
    if (message.starts_with(OverridePrefix)) {
        std::string_view rest = message.substr(OverridePrefix.size());
        const std::size_t digits = countDigits(rest);
        const std::string_view index = rest.substr(0, digits);
        rest.remove_prefix(digits);
        const std::size_t close = rest.find(')');
        // Take "Override #3 (contribution) cannot be negative": digits is 1, rest becomes "
        // (contribution) cannot be negative", and close is 14. The label is then contribution and
        // the ending is " cannot be negative". close > 2 rejects an empty label, and the ending
        // picks the key.
        if (digits > 0 && rest.starts_with(" (") && close != std::string_view::npos && close > 2) {
            const std::string_view label = rest.substr(2, close - 2);
            const std::string_view ending = rest.substr(close + 1);
            for (const OverrideMessage& kind : OverrideMessages) {
                if (ending == kind.ending) {
                    return translate(
                        locale, kind.key,
                        {{"index", readNumber(index)}, {"label", translateLabel(label, locale)}});
                }
            }
        }
    }

    if (message.starts_with(StopYearPrefix)) {
        const std::string_view maximum = message.substr(StopYearPrefix.size());
        // For a maximum of 125 the remainder is "125", which is read back as the number 125.
        if (!maximum.empty() && countDigits(maximum) == maximum.size()) {
            return translate(locale, "validation.withdrawalStopYearRange",
                             {{"max", readNumber(maximum)}});
        }
    }
    // Cost messages are tried last; a message no parser recognises is returned as it stands.
    if (std::optional<std::string> costs = translateCostsError(message, locale))
        return *std::move(costs);
    return std::string(message);
}

std::vector<std::string> translatedErrors(const std::vector<std::string>& errors,
                                          std::string_view locale)
{
    std::vector<std::string> translated;
    // One translation per message, in the same order.
    translated.reserve(errors.size());
    for (const std::string& error : errors)
        translated.push_back(translateError(error, locale));
    return translated;
}

} // namespace vantorel
