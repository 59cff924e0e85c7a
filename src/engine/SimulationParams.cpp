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
    return Frequency::Unknown;
}

SimulationParams defaultParams()
{
    return {};
}

WithdrawalConfig startingWithdrawal(const SimulationParams& params)
{
    return {std::max(1.0, params.years), std::nullopt, Frequency::Yearly, 0};
}

} // namespace vantorel
