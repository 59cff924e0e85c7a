#pragma once

#include "engine/SimulationParams.h"
#include "localisation/Translate.h"

#include <QList>
#include <QString>

#include <string_view>
#include <vector>

namespace vantorel {

// What the input form derives from the parameters and the UI language, computed without
// widgets.

// Years that occur more than once in the list, each once, in the order of its second
// occurrence: 3, 5, 3, 5, 3 gives 3, 5.
std::vector<double> duplicateYears(const std::vector<ContributionOverride>& overrides);
std::vector<double> duplicateYears(const std::vector<InflationOverride>& overrides);

// "3, 5"; a damaged fractional year shows as 2.5.
QString joinedYears(const std::vector<double>& years);

// One choice of a frequency drop-down.
struct FrequencyOption {
    QString label;
    Frequency value;

    bool operator==(const FrequencyOption&) const = default;
};

// "Yearly", then "Monthly".
QList<FrequencyOption> frequencyOptions(const LocaleCode& locale);

// "Monthly Contribution Increase" for a monthly frequency, otherwise the annual label.
QString contributionIncreaseLabel(Frequency frequency, const LocaleCode& locale);

// The catalog key of a tax mode's name; a damaged mode is named as none.
std::string_view taxModeKey(TaxMode mode);

// " (Monthly)" for a monthly frequency, otherwise " (Yearly)".
QString overrideTitleSuffix(Frequency frequency, const LocaleCode& locale);

} // namespace vantorel
