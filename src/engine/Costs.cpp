#include "engine/Costs.h"

#include "engine/Simulation.h"
#include "localisation/Translate.h"

#include <array>
#include <charconv>

namespace vantorel {

namespace {

constexpr std::array FixedCostKeys = {
    "costs.feeRange",
    "costs.taxModeInvalid",
    "costs.taxRateRange",
    "costs.oneOffCount",
};

constexpr std::string_view OneOffPrefix = "One-off #";
constexpr std::string_view OneOffYearMiddle = " year must be between year 1 and year ";
constexpr std::string_view OneOffAmountEnding = " amount must be a number other than 0";

bool outside(double value, double minimum, double maximum)
{
    return !std::isfinite(value) || value < minimum || value > maximum;
}

std::string canonical(std::string_view key, const TranslationArgs& args = {})
{
    return translate(FallbackLocale, key, args);
}

std::size_t countDigits(std::string_view text)
{
    std::size_t count = 0;
    while (count < text.size() && text[count] >= '0' && text[count] <= '9')
        ++count;
    return count;
}

double readNumber(std::string_view digits)
{
    double value = 0;
    const auto outcome = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return outcome.ec == std::errc::result_out_of_range ? HUGE_VAL : value;
}

// The last year a one-off can fall in: the simulated length, never beyond years + 100. A
// length that damaged withdrawal settings make unreadable falls back to that bound.
double lastOneOffYear(const SimulationParams& params)
{
    const double bound = params.years + 100;
    const double length = simulationLength(params);
    return std::isfinite(length) && length <= bound ? length : bound;
}

} // namespace

bool usesCosts(const SimulationParams& params)
{
    return params.annualFee != 0 || !params.oneOffs.empty() || params.taxMode != TaxMode::None;
}

CostLedger::CostLedger(const SimulationParams& params)
    : m_feeCharged(params.annualFee > 0 && params.annualFee < 1)
    , m_monthlyKeep(m_feeCharged ? std::pow(1.0 - params.annualFee, 1.0 / 12.0) : 1.0)
    , m_taxRate(params.taxRate)
    , m_taxOnWithdrawal(params.taxMode == TaxMode::OnWithdrawal)
    , m_taxYearly(params.taxMode == TaxMode::Yearly)
    , m_basis(params.initialDeposit)
{
    // The reference hint runs on parameters that validation may reject: an entry that is not
    // a finite number can never apply, and must not reach the sort.
    m_oneOffs.reserve(params.oneOffs.size());
    for (const OneOff& entry : params.oneOffs) {
        if (std::isfinite(entry.year) && std::isfinite(entry.amount))
            m_oneOffs.push_back(entry);
    }
    // Years ascending, list order kept within a year, so one pass over the years meets them
    // in the order they apply.
    std::stable_sort(m_oneOffs.begin(), m_oneOffs.end(),
                     [](const OneOff& a, const OneOff& b) { return a.year < b.year; });
}

CostLedger::OneOffMoves CostLedger::applyOneOffs(int year, double balance)
{
    OneOffMoves moves{balance, 0, 0};
    while (hasOneOffsBy(year)) {
        const OneOff& entry = m_oneOffs[m_next++];
        // Fractional years never match a simulated year.
        if (entry.year != year)
            continue;
        if (entry.amount > 0) {
            moves.balance += entry.amount;
            moves.in += entry.amount;
            deposited(entry.amount);
            m_yearDeposits += entry.amount;
            m_yearOneOff += entry.amount;
            continue;
        }
        const double amount = std::min(-entry.amount, std::max(moves.balance, 0.0));
        if (amount > 0) {
            withdrawing(amount, moves.balance);
            moves.balance = std::max(moves.balance - amount, 0.0);
            moves.out += amount;
            m_yearOneOff -= amount;
        }
    }
    return moves;
}

double CostLedger::afterTax(double finalValue) const
{
    if (!m_taxOnWithdrawal)
        return finalValue;
    return finalValue - m_taxRate * std::max(0.0, finalValue - m_basis);
}

void validateCosts(const SimulationParams& params, std::vector<std::string>& errors)
{
    if (outside(params.annualFee, 0, MaxAnnualFee))
        errors.push_back(canonical("costs.feeRange"));
    if (params.taxMode == TaxMode::Unknown)
        errors.push_back(canonical("costs.taxModeInvalid"));
    // The rate is asked for only with a mode; without one it plays no part.
    if (params.taxMode != TaxMode::None && outside(params.taxRate, 0, 1))
        errors.push_back(canonical("costs.taxRateRange"));

    const auto& oneOffs = params.oneOffs;
    if (oneOffs.size() > MaxOneOffs)
        errors.push_back(canonical("costs.oneOffCount"));
    const double lastYear = lastOneOffYear(params);
    for (std::size_t i = 0; i < oneOffs.size(); ++i) {
        const double year = oneOffs[i].year;
        // A fractional year would never be applied; say so rather than drop it silently.
        if (outside(year, 1, lastYear) || std::floor(year) != year)
            errors.push_back(
                canonical("costs.oneOffYearRange", {{"index", i + 1}, {"max", lastYear}}));
    }
    for (std::size_t i = 0; i < oneOffs.size(); ++i) {
        const double amount = oneOffs[i].amount;
        if (!std::isfinite(amount) || amount == 0)
            errors.push_back(canonical("costs.oneOffAmountInvalid", {{"index", i + 1}}));
    }
}

std::optional<std::string> translateCostsError(std::string_view message, std::string_view locale)
{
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
    const double index = readNumber(rest.substr(0, indexDigits));
    rest.remove_prefix(indexDigits);
    if (rest == OneOffAmountEnding)
        return translate(locale, "costs.oneOffAmountInvalid", {{"index", index}});
    if (rest.starts_with(OneOffYearMiddle)) {
        const std::string_view maximum = rest.substr(OneOffYearMiddle.size());
        if (!maximum.empty() && countDigits(maximum) == maximum.size())
            return translate(locale, "costs.oneOffYearRange",
                             {{"index", index}, {"max", readNumber(maximum)}});
    }
    return std::nullopt;
}

} // namespace vantorel
