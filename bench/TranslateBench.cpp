/*
 * Times translate lookups in four shapes: every key of the English catalog in each of three
 * locales, a year label filled 200 times, one key with three placeholders, and one plain key in
 * another locale. allKeys reads the catalog as sections of entries and joins each pair into a
 * "section.entry" key. translateEveryKey looks up those keys, and the counters report items so
 * that rates per lookup can be compared.
 */
#include "localisation/Translate.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace vantorel;

std::vector<std::string> allKeys()
{
    QFile file(QStringLiteral(":/catalog/en.json"));
    // An unreadable catalog gives no keys, so translateEveryKey then times an empty loop and
    // reports zero items.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::vector<std::string> keys;
    const QJsonObject sections = QJsonDocument::fromJson(file.readAll()).object();
    for (auto section = sections.begin(); section != sections.end(); ++section) {
        const QJsonObject entries = section.value().toObject();
        for (auto entry = entries.begin(); entry != entries.end(); ++entry)
            keys.push_back(section.key().toStdString() + '.' + entry.key().toStdString());
    }
    return keys;
}

// What a change of language costs in lookups: every key once, arguments left empty.
void translateEveryKey(benchmark::State& state)
{
    const std::vector<std::string> keys = allKeys();
    // The arguments 0 to 2 from DenseRange index supportedLocales, so that list needs at least
    // three entries.
    const LocaleCode locale = supportedLocales()[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        for (const std::string& key : keys)
            benchmark::DoNotOptimize(translate(locale, key));
    }
    // Items are lookups: for example, 1,000 iterations over 500 keys count 500,000.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * keys.size()));
}
BENCHMARK(translateEveryKey)->DenseRange(0, 2);

// The x-axis labels of a chart: one filled key per simulated year.
void translateYearLabels(benchmark::State& state)
{
    for (auto _ : state) {
        for (int year = 1; year <= 200; ++year)
            benchmark::DoNotOptimize(translate("de", "common.yearNumber", {{"year", year}}));
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(translateYearLabels);

void translateThreePlaceholders(benchmark::State& state)
{
    const TranslationArgs args{
        {"inflation", "4.0"}, {"finalTotal", "1.061.163,98 €"}, {"realValue", "398.060,44 €"}};
    for (auto _ : state)
        benchmark::DoNotOptimize(translate("ro", "explanations.exampleText", args));
}
BENCHMARK(translateThreePlaceholders);

void translateForeignLocale(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(translate("fr", "summary.title"));
}
BENCHMARK(translateForeignLocale);

} // namespace
