/*
 * Converts Frequency and TaxMode to and from their stored names, and builds the default plan and
 * the starting withdrawal record.
 */
#include "engine/SimulationParams.h"

#include <algorithm>

namespace vantorel {

std::string_view frequencyName(Frequency frequency)
{
    switch (frequency) {
    case Frequency::Monthly:
        return "monthly";
    case Frequency::Yearly:
        return "yearly";
    // Unknown has no name and yields an empty view.
    case Frequency::Unknown:
        break;
    }
    return {};
}

Frequency frequencyFromName(std::string_view name)
{
    if (name == "monthly")
        return Frequency::Monthly;
    if (name == "yearly")
        return Frequency::Yearly;
    // Matching is exact and case-sensitive; any other text becomes Unknown, which validation
    // reports.
    return Frequency::Unknown;
}

std::string_view taxModeName(TaxMode mode)
{
    switch (mode) {
    case TaxMode::None:
        return "none";
    case TaxMode::OnWithdrawal:
        return "onWithdrawal";
    case TaxMode::Yearly:
        return "yearly";
    case TaxMode::Unknown:
        break;
    }
    return {};
}

TaxMode taxModeFromName(std::string_view name)
{
    if (name == "none")
        return TaxMode::None;
    if (name == "onWithdrawal")
        return TaxMode::OnWithdrawal;
    if (name == "yearly")
        return TaxMode::Yearly;
    return TaxMode::Unknown;
}

SimulationParams defaultParams()
{
    return {};
}

WithdrawalConfig startingWithdrawal(const SimulationParams& params)
{
    // The phase starts in the last contribution year but never before year 1; it is open-ended,
    // yearly and takes nothing. For example, 25 years give a start in year 25.
    return {std::max(1.0, params.years), std::nullopt, Frequency::Yearly, 0};
}

} // namespace vantorel
