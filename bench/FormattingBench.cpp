/*
 * Times the number, currency, date and money-input formatters and the money-input parser. One
 * benchmark formats every cell of a whole results table, and the others time a single call each.
 * Most of the single-call benchmarks add 1.01 to the amount on every iteration, so each call
 * formats a different value.
 */
#include "localisation/Formatting.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using namespace vantorel;

// The cells of a 200-row results table: ten amount columns and the inflation rate.
void formatResultsTable(benchmark::State& state)
{
    struct Row {
        double amounts[10];
        double inflation;
    };
    std::vector<Row> rows(200);
    for (int year = 0; year < 200; ++year) {
        Row& row = rows[year];
        for (int column = 0; column < 10; ++column) {
            // Amounts grow with the year and shrink across the columns. Year 0 gives 12000 in
            // column 0 and 1200 in column 9.
            row.amounts[column] = 12000.0 * (year + 1) * std::pow(1.09, year) / (column + 1);
        }
        // The rate runs from 0.04 in year 0 to 0.0599 in year 199.
        row.inflation = 0.04 + year * 0.0001;
    }
    for (auto _ : state) {
        for (const Row& row : rows) {
            for (const double amount : row.amounts) {
                benchmark::DoNotOptimize(formatNumber(amount));
            }
            benchmark::DoNotOptimize(formatPercent(row.inflation));
        }
    }
    // There are 2200 cells, 200 rows of 10 amounts and one rate. The rate flag multiplies this by
    // the iteration count and divides by the time, so the counter reads as cells per second.
    state.counters["cells"] =
        benchmark::Counter(2200, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(formatResultsTable)->Unit(benchmark::kMillisecond);

void formatCurrencyCall(benchmark::State& state)
{
    double amount = 1234567.891;
    for (auto _ : state) {
        benchmark::DoNotOptimize(formatCurrency(amount, u"EUR"));
        amount += 1.01;
    }
}
BENCHMARK(formatCurrencyCall);

void formatCompactCurrencyCall(benchmark::State& state)
{
    double amount = 1234567.891;
    for (auto _ : state) {
        benchmark::DoNotOptimize(formatCompactCurrency(amount, u"EUR"));
        amount += 1.01;
    }
}
BENCHMARK(formatCompactCurrencyCall);

void formatNumberCall(benchmark::State& state)
{
    double amount = 1234567.891;
    for (auto _ : state) {
        benchmark::DoNotOptimize(formatNumber(amount));
        amount += 1.01;
    }
}
BENCHMARK(formatNumberCall);

void formatMoneyInputCall(benchmark::State& state)
{
    double amount = 12000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(formatMoneyInput(amount, u"AUD"));
        amount += 1.01;
    }
}
BENCHMARK(formatMoneyInputCall);

void parseMoneyInputCall(benchmark::State& state)
{
    for (auto _ : state) {
        // The same fixed text is parsed on every iteration.
        benchmark::DoNotOptimize(parseMoneyInput(u"1.234.567,89 €"));
    }
}
BENCHMARK(parseMoneyInputCall);

void formatPlanDateCall(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(formatPlanDate(u"2025-12-14T10:00:00.000Z", "ro"));
    }
}
BENCHMARK(formatPlanDateCall);

} // namespace
