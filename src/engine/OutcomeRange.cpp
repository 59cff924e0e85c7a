#include "engine/OutcomeRange.h"

#include "engine/RandomPaths.h"
#include "engine/Simulation.h"

#include <algorithm>
#include <barrier>
#include <bit>
#include <cmath>
#include <exception>
#include <thread>

namespace vantorel {

namespace {

constexpr int MonthsPerYear = 12;
constexpr int YearlyContributionMonth = 6;
constexpr int YearlyWithdrawalMonth = 0;

// Paths are stepped a block at a time, month by month, so that a block's arrays stay in
// the first-level cache for the whole year.
constexpr std::size_t BlockPaths = 256;

// What one year does, the same on every path: simulate's per-year decisions, made once.
struct YearPlan {
    int year = 0;
    double inflationFactor = 1;
    bool contributing = false;
    double otherMonthPayment = 0;
    double midYearPayment = 0;
    bool withdrawing = false;
    // A withdrawal phase with an amount above 0: withdrawing may still end a year without
    // taking anything.
    bool takes = false;
};

std::vector<YearPlan> yearPlans(const SimulationParams& params)
{
    const double length = simulationLength(params);
    std::vector<YearPlan> plans;
    double inflationFactor = 1;
    for (int year = 1; year <= length; ++year) {
        YearPlan plan;
        plan.year = year;
        inflationFactor *= 1.0 + inflationForYear(year, params);
        plan.inflationFactor = inflationFactor;
        plan.contributing = year <= params.years;
        if (plan.contributing) {
            const double contribution = contributionForYear(year, params);
            plan.otherMonthPayment =
                contributionForMonth(params.contributionFrequency, contribution, 0);
            plan.midYearPayment = contributionForMonth(params.contributionFrequency, contribution,
                                                       YearlyContributionMonth);
        }
        plan.withdrawing = isWithdrawalYear(year, params.withdrawal);
        plan.takes = plan.withdrawing && params.withdrawal->amount > 0;
        plans.push_back(plan);
    }
    return plans;
}

// Picks the nearest-rank percentiles of many values without sorting them. Comparison
// selection (std::nth_element) mispredicts about every second branch on random data;
// instead the values are counted into buckets by the top 16 bits of an order-preserving
// integer key (sign, exponent and four bits of the fraction: sixteen buckets per power of
// two), the bucket holding each wanted rank is found from the counts, and only that
// bucket's few values are put in order. The buffers are kept from one year to the next.
class PercentileSelector {
public:
    // Leaves the values as they are.
    Percentiles select(std::span<const double> values)
    {
        const std::size_t count = values.size();
        if (count < RadixFrom) {
            m_copy.assign(values.begin(), values.end());
            return selectByComparison(m_copy);
        }

        m_buckets.resize(count);
        std::uint32_t lowest = BucketCount - 1;
        std::uint32_t highest = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t bucket = bucketOf(values[i]);
            m_buckets[i] = static_cast<std::uint16_t>(bucket);
            lowest = std::min(lowest, bucket);
            highest = std::max(highest, bucket);
        }
        std::fill(m_counts.begin() + lowest, m_counts.begin() + highest + 1, 0u);
        for (const std::uint16_t bucket : m_buckets)
            ++m_counts[bucket];

        // For every wanted rank: its bucket and how many values lie in lower buckets.
        std::array<std::size_t, RangePercents.size()> index{};
        std::array<std::uint32_t, RangePercents.size()> bucketOfRank{};
        std::array<std::size_t, RangePercents.size()> below{};
        std::size_t k = 0;
        std::size_t before = 0;
        for (std::size_t p = 0; p < RangePercents.size(); ++p)
            index[p] = nearestRankIndex(RangePercents[p], count);
        for (std::uint32_t bucket = lowest; bucket <= highest && k < index.size(); ++bucket) {
            const std::size_t after = before + m_counts[bucket];
            while (k < index.size() && index[k] < after) {
                bucketOfRank[k] = bucket;
                below[k] = before;
                ++k;
            }
            before = after;
        }

        // Gather the values of the (at most five) wanted buckets, then order each.
        // Two ranks in one bucket share its gathered values: a second selection in the
        // same buffer is as exact as the first.
        std::array<double, RangePercents.size()> found{};
        std::size_t buffer = 0;
        for (std::size_t p = 0; p < RangePercents.size(); ++p) {
            if (p == 0 || bucketOfRank[p] != bucketOfRank[p - 1]) {
                buffer = p;
                m_gathered[p].clear();
                const auto wanted = static_cast<std::uint16_t>(bucketOfRank[p]);
                for (std::size_t i = 0; i < count; ++i) {
                    if (m_buckets[i] == wanted)
                        m_gathered[p].push_back(values[i]);
                }
            }
            std::vector<double>& gathered = m_gathered[buffer];
            const auto nth = gathered.begin() + static_cast<std::ptrdiff_t>(index[p] - below[p]);
            std::nth_element(gathered.begin(), nth, gathered.end());
            found[p] = *nth;
        }
        return {found[0], found[1], found[2], found[3], found[4]};
    }

private:
    static constexpr std::size_t RadixFrom = 512;
    static constexpr std::uint32_t BucketCount = 1u << 16;

    // The bits of a double as an unsigned number in the same order as the doubles:
    // negative numbers have all bits flipped, others only the sign bit.
    static std::uint32_t bucketOf(double value)
    {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        const std::uint64_t key = (bits >> 63) != 0 ? ~bits : bits | (1ULL << 63);
        return static_cast<std::uint32_t>(key >> 48);
    }

    // Each selection leaves everything after its position no smaller, so the next, higher
    // rank is found among those.
    static Percentiles selectByComparison(std::span<double> values)
    {
        std::array<double, RangePercents.size()> found{};
        std::size_t from = 0;
        std::size_t previous = 0;
        for (std::size_t k = 0; k < RangePercents.size(); ++k) {
            const std::size_t index = nearestRankIndex(RangePercents[k], values.size());
            if (k == 0 || index != previous) {
                std::nth_element(values.begin() + static_cast<std::ptrdiff_t>(from),
                                 values.begin() + static_cast<std::ptrdiff_t>(index), values.end());
                from = index + 1;
                previous = index;
            }
            found[k] = values[index];
        }
        return {found[0], found[1], found[2], found[3], found[4]};
    }

    std::vector<double> m_copy;
    std::vector<std::uint16_t> m_buckets;
    std::vector<std::uint32_t> m_counts = std::vector<std::uint32_t>(BucketCount);
    std::array<std::vector<double>, RangePercents.size()> m_gathered;
};

// All paths, as a structure of arrays: only the current year's state is kept, and each
// year's percentiles are taken as soon as every path has finished it.
class RangeRun {
public:
    RangeRun(const SimulationParams& params, const RangeSettings& settings)
        : m_plans(yearPlans(params))
        , m_paths(static_cast<std::size_t>(std::clamp(settings.paths, 1, MaxRangePaths)))
        , m_withdrawalAmount(params.withdrawal ? params.withdrawal->amount : 0.0)
        , m_monthlyWithdrawal(params.withdrawal &&
                              params.withdrawal->frequency == Frequency::Monthly)
        , m_balance(m_paths, params.initialDeposit)
        , m_alive(m_paths, 1.0)
        , m_growth(m_paths, 1.0 + monthlyRate(params.profitMargin))
        , m_runOutYear(m_paths, 0)
    {
        // A margin of −100 % stays on the plain path: a lognormal return with that mean
        // would need an infinite spread.
        const double onePlusMargin = 1.0 + params.profitMargin;
        m_random = settings.volatility > 0 && onePlusMargin > 0;
        if (m_random) {
            const double variance = std::log1p(settings.volatility * settings.volatility /
                                               (onePlusMargin * onePlusMargin));
            m_spread = std::sqrt(variance);
            m_drift = std::log(onePlusMargin) - variance / 2;
            m_generators.resize(m_paths);
            for (std::size_t i = 0; i < m_paths; ++i)
                m_generators[i] = pathGenerator(settings.seed, i);
        }
        m_result.paths = static_cast<int>(m_paths);
        m_result.years.reserve(m_plans.size());
        m_hasWithdrawal = params.withdrawal.has_value();
    }

    std::size_t paths() const { return m_paths; }
    std::size_t years() const { return m_plans.size(); }

    // Runs year y of the paths [begin, end).
    void stepYear(std::size_t y, std::size_t begin, std::size_t end)
    {
        const YearPlan& plan = m_plans[y];
        for (std::size_t block = begin; block < end; block += BlockPaths) {
            const std::size_t blockEnd = std::min(end, block + BlockPaths);
            if (m_random)
                drawYear(block, blockEnd);
            for (int month = 0; month < MonthsPerYear; ++month)
                stepMonth(plan, month, block, blockEnd);
            if (plan.withdrawing) {
                for (std::size_t i = block; i < blockEnd; ++i) {
                    if (m_alive[i] == 0 && m_runOutYear[i] == 0)
                        m_runOutYear[i] = plan.year;
                }
            }
        }
    }

    // Takes the percentiles of year y over all paths; every path must have finished it.
    void collectYear(std::size_t y)
    {
        const Percentiles value = m_selector.select(m_balance);
        const double factor = m_plans[y].inflationFactor;
        m_result.years.push_back({
            .year = m_plans[y].year,
            .value = value,
            .realValue = {value.p10 / factor, value.p25 / factor, value.p50 / factor,
                          value.p75 / factor, value.p90 / factor},
        });
    }

    OutcomeRange finish()
    {
        if (m_hasWithdrawal) {
            std::vector<int> runOut;
            for (std::size_t i = 0; i < m_paths; ++i) {
                if (m_runOutYear[i] != 0)
                    runOut.push_back(m_runOutYear[i]);
            }
            const auto lasting = static_cast<int>(m_paths - runOut.size());
            m_result.lastingPaths = lasting;
            m_result.lastingShare = static_cast<double>(lasting) / static_cast<double>(m_paths);
            if (!runOut.empty()) {
                const auto middle = runOut.begin() + static_cast<std::ptrdiff_t>(
                                                         nearestRankIndex(50, runOut.size()));
                std::nth_element(runOut.begin(), middle, runOut.end());
                m_result.medianRunOutYear = *middle;
            }
        }
        return std::move(m_result);
    }

private:
    void drawYear(std::size_t begin, std::size_t end)
    {
        for (std::size_t i = begin; i < end; ++i) {
            const double logReturn = m_drift + m_spread * nextStandardNormal(m_generators[i]);
            m_growth[i] = std::exp(logReturn / MonthsPerYear);
        }
    }

    // One month of simulate's loop on every path of the block, in one pass that the
    // compiler vectorises. The balance never falls below 0 (growth factors are 0 or
    // more), so taking min(amount, balance) gives simulate's figures without its clamp at
    // 0, and a withdrawal or payment of 0 leaves a balance exactly as it was. A path that
    // ran dry receives nothing more: its payments are multiplied by 0.
    void stepMonth(const YearPlan& plan, int month, std::size_t begin, std::size_t end)
    {
        const double take = plan.takes && (m_monthlyWithdrawal || month == YearlyWithdrawalMonth)
                                ? m_withdrawalAmount
                                : 0.0;
        const double payment = !plan.contributing                 ? 0.0
                               : month == YearlyContributionMonth ? plan.midYearPayment
                                                                  : plan.otherMonthPayment;
        const bool withdrawing = plan.withdrawing;
        double* balance = m_balance.data();
        double* alive = m_alive.data();
        const double* growth = m_growth.data();
        for (std::size_t i = begin; i < end; ++i) {
            double b = balance[i];
            const double a = alive[i];
            b -= take < b ? take : b;
            b += payment * a;
            b *= growth[i];
            const bool dry = withdrawing && b <= 0;
            balance[i] = dry ? 0.0 : b;
            alive[i] = dry ? 0.0 : a;
        }
    }

    std::vector<YearPlan> m_plans;
    std::size_t m_paths;
    double m_withdrawalAmount;
    bool m_monthlyWithdrawal;
    bool m_hasWithdrawal = false;
    bool m_random = false;
    double m_drift = 0;
    double m_spread = 0;
    std::vector<double> m_balance;
    // 1 while the path has money, 0 once it ran dry.
    std::vector<double> m_alive;
    std::vector<double> m_growth;
    std::vector<int> m_runOutYear;
    std::vector<Xoshiro256> m_generators;
    PercentileSelector m_selector;
    OutcomeRange m_result;
};

int threadCount(int requested, std::size_t paths)
{
    int threads = requested;
    if (threads <= 0)
        threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // Fewer paths than a block per thread are not worth a thread.
    const auto useful = static_cast<int>(std::max<std::size_t>(1, paths / BlockPaths));
    return std::clamp(threads, 1, useful);
}

} // namespace

RangeSettings rangeSettingsFor(const SimulationParams& params, int threads)
{
    RangeSettings settings;
    settings.volatility = params.volatility;
    if (params.seed >= 0 && params.seed <= MaxRangeSeed)
        settings.seed = static_cast<std::uint64_t>(params.seed);
    settings.threads = threads;
    return settings;
}

std::size_t nearestRankIndex(int percent, std::size_t count)
{
    // Whole numbers throughout: 0.1 · N in floating point may land just above a whole rank.
    const std::size_t rank = (static_cast<std::size_t>(percent) * count + 99) / 100;
    return rank == 0 ? 0 : rank - 1;
}

Percentiles nearestRankPercentiles(std::span<const double> values)
{
    return PercentileSelector().select(values);
}

OutcomeRange simulateRange(const SimulationParams& params, const RangeSettings& settings)
{
    return *simulateRange(params, settings, std::stop_token());
}

std::optional<OutcomeRange> simulateRange(const SimulationParams& params,
                                          const RangeSettings& settings, std::stop_token stop)
{
    if (stop.stop_requested())
        return std::nullopt;
    RangeRun run(params, settings);
    const std::size_t years = run.years();
    const std::size_t paths = run.paths();
    const int threads = threadCount(settings.threads, paths);

    if (threads == 1) {
        for (std::size_t y = 0; y < years; ++y) {
            if (stop.stop_requested())
                return std::nullopt;
            run.stepYear(y, 0, paths);
            run.collectYear(y);
        }
        return run.finish();
    }

    // Every thread steps its own paths through one year; the last to arrive takes that
    // year's percentiles over all of them before anyone starts the next.
    std::size_t collected = 0;
    bool stopped = false;
    std::exception_ptr failure;
    auto completion = [&]() noexcept {
        try {
            run.collectYear(collected++);
        } catch (...) {
            failure = std::current_exception();
        }
        stopped = failure || stop.stop_requested();
    };
    std::barrier sync(threads, completion);
    auto work = [&](int index) {
        const std::size_t begin =
            paths * static_cast<std::size_t>(index) / static_cast<std::size_t>(threads);
        const std::size_t end =
            paths * static_cast<std::size_t>(index + 1) / static_cast<std::size_t>(threads);
        for (std::size_t y = 0; y < years && !stopped; ++y) {
            run.stepYear(y, begin, end);
            sync.arrive_and_wait();
        }
    };
    {
        std::vector<std::jthread> helpers;
        helpers.reserve(static_cast<std::size_t>(threads - 1));
        for (int index = 1; index < threads; ++index)
            helpers.emplace_back(work, index);
        work(0);
    }
    if (failure)
        std::rethrow_exception(failure);
    if (stopped || stop.stop_requested())
        return std::nullopt;
    return run.finish();
}

} // namespace vantorel
