/*
 * Derives a result's facts and its period label once, for every view that reads them. The store
 * recomputes both when the calculator's results change, and only the label when the UI language
 * changes. It emits its signal after deriving, so listeners read values that are already current.
 */
#include "report/ReportStore.h"

#include "localisation/LocaleStore.h"
#include "state/CalculatorStore.h"

namespace vantorel {

ReportStore::ReportStore(CalculatorStore& calculator, LocaleStore& locale, QObject* parent)
    : QObject(parent)
    , m_calculator(calculator)
    , m_locale(locale)
{
    deriveFacts();
    connect(&calculator, &CalculatorStore::resultsChanged, this, [this] {
        deriveFacts();
        Q_EMIT resultChanged();
    });
    connect(&locale, &LocaleStore::localeChanged, this, [this] {
        derivePeriodLabel();
        Q_EMIT periodLabelChanged();
    });
}

const SimulationResult* ReportStore::result() const
{
    const auto& results = m_calculator.results();
    // Points at the result the calculator currently holds; null while it holds none.
    return results ? &*results : nullptr;
}

void ReportStore::deriveFacts()
{
    const SimulationResult* current = result();
    m_facts = current ? resultFacts(*current) : ResultFacts{};
    // The label depends on the result as well as the language, so a new result renews it too.
    derivePeriodLabel();
}

void ReportStore::derivePeriodLabel()
{
    const SimulationResult* current = result();
    m_periodLabel = current ? simulationPeriodLabel(*current, m_locale.currentLocale()) : QString();
}

} // namespace vantorel
