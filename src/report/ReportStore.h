#pragma once

#include "engine/SimulationResult.h"
#include "report/ResultFacts.h"

#include <QObject>
#include <QString>

namespace vantorel {

class CalculatorStore;
class LocaleStore;

// The calculator's current result with its derived values, computed once per result for
// all output views. Views listen here rather than to the calculator, so that the values
// they read are already current when they re-render.
class ReportStore : public QObject {
    Q_OBJECT

public:
    ReportStore(CalculatorStore& calculator, LocaleStore& locale, QObject* parent = nullptr);

    // The current result, or null while validation messages stand.
    const SimulationResult* result() const;
    // Facts of the current result; all false and 0 without one.
    const ResultFacts& facts() const { return m_facts; }
    // Empty without a result; follows the UI language.
    const QString& periodLabel() const { return m_periodLabel; }

Q_SIGNALS:
    // A new result, or none: everything above was derived anew.
    void resultChanged();
    // The UI language changed and the period label with it.
    void periodLabelChanged();

private:
    void deriveFacts();
    void derivePeriodLabel();

    CalculatorStore& m_calculator;
    LocaleStore& m_locale;
    ResultFacts m_facts;
    QString m_periodLabel;
};

} // namespace vantorel
