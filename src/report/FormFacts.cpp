/*
 * Derives what the input form shows from the parameters and the UI language. It finds repeated
 * override years, joins years into text, offers the frequency choices and picks the localised
 * labels and the tax-mode catalog key. Each function stands alone, with no shared state and no
 * required call order.
 */
#include "report/FormFacts.h"

#include <algorithm>

namespace vantorel {

namespace {

// For each entry it scans the entries before it. A year is recorded at its second occurrence, and
// the find keeps each year only once, so 3, 5, 3, 5, 3 gives 3, 5. Cost grows with the square of
// the list length.
template <typename Entry>
std::vector<double> repeatedYears(const std::vector<Entry>& entries)
{
    std::vector<double> repeated;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        // Years compare as doubles with exact equality. Equal fractional years match, but a NaN
        // year never counts as repeated.
        const double year = it->year;
        const bool seenBefore = std::any_of(
            entries.begin(), it, [year](const Entry& earlier) { return earlier.year == year; });
        if (seenBefore && std::find(repeated.begin(), repeated.end(), year) == repeated.end())
            repeated.push_back(year);
    }
    return repeated;
}

QString text(const LocaleCode& locale, std::string_view key)
{
    return QString::fromStdString(translate(locale, key));
}

} // namespace

std::vector<double> duplicateYears(const std::vector<ContributionOverride>& overrides)
{
    return repeatedYears(overrides);
}

std::vector<double> duplicateYears(const std::vector<InflationOverride>& overrides)
{
    return repeatedYears(overrides);
}

QString joinedYears(const std::vector<double>& years)
{
    QString joined;
    for (const double year : years) {
        // A separator goes before every year but the first; an empty list gives an empty string.
        if (!joined.isEmpty())
            joined += QStringLiteral(", ");
        joined += QString::fromStdString(plainNumber(year));
    }
    return joined;
}

QList<FrequencyOption> frequencyOptions(const LocaleCode& locale)
{
    return {{text(locale, "common.yearly"), Frequency::Yearly},
            {text(locale, "common.monthly"), Frequency::Monthly}};
}

QString contributionIncreaseLabel(Frequency frequency, const LocaleCode& locale)
{
    return text(locale, frequency == Frequency::Monthly ? "simulation.contributionIncreaseMonthly"
                                                        : "simulation.contributionIncreaseAnnual");
}

QString overrideTitleSuffix(Frequency frequency, const LocaleCode& locale)
{
    return text(locale, frequency == Frequency::Monthly ? "advanced.frequencySuffixMonthly"
                                                        : "advanced.frequencySuffixYearly");
}

std::string_view taxModeKey(TaxMode mode)
{
    // None and Unknown both fall through to the none key, as does any value the switch does not
    // list.
    switch (mode) {
    case TaxMode::OnWithdrawal:
        return "costs.taxModeOnWithdrawal";
    case TaxMode::Yearly:
        return "costs.taxModeYearly";
    case TaxMode::None:
    case TaxMode::Unknown:
        break;
    }
    return "costs.taxModeNone";
}

} // namespace vantorel
