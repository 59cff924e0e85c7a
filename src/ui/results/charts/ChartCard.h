#pragma once

#include "report/ChartConfig.h"

#include <QWidget>

#include <cstdint>
#include <optional>

class QLabel;

namespace vantorel {

class BaseLineChart;
class CalculatorStore;
class ComparisonStore;
class LocaleStore;
class RangeStore;
class ReportStore;

// What the growth and the profit chart share: a white card with a heading and the chart,
// rebuilt from a new configuration whenever an input of it changes (the compared plans among
// them), and hidden while there is no result.
class ChartCard : public QWidget {
    Q_OBJECT

public:
    BaseLineChart* lineChart() const { return m_chart; }

protected:
    ChartCard(const char* purpose, const char* headingKey, const ReportStore& report,
              const CalculatorStore& calculator, const ComparisonStore& comparison,
              const LocaleStore& locale, QWidget* parent);

    // The configuration of the current result, in the current language; none without one.
    virtual std::optional<ChartConfig> buildConfig() const = 0;
    // Builds a new configuration and hands it to the chart. Derived classes call it once
    // constructed and on every change of an input of their configuration.
    void rebuild();

    void paintEvent(QPaintEvent* event) override;

    const ReportStore& m_report;
    const CalculatorStore& m_calculator;
    const ComparisonStore& m_comparison;
    const LocaleStore& m_locale;

private:
    void retranslate();

    const char* m_headingKey;
    QLabel* m_heading;
    BaseLineChart* m_chart;
};

// Portfolio value, total invested and the real value over the years, and each compared plan's
// portfolio value; while the plan shows its range, the range's bands and median beneath
// them, faded while they are stale.
class GrowthChart : public ChartCard {
    Q_OBJECT

public:
    GrowthChart(const ReportStore& report, const RangeStore& range,
                const CalculatorStore& calculator, const ComparisonStore& comparison,
                const LocaleStore& locale, QWidget* parent = nullptr);

protected:
    std::optional<ChartConfig> buildConfig() const override;

private:
    void followRange();

    const RangeStore& m_range;
    // What the last configuration drew of the range: a new run that changes neither costs
    // no second rebuild after the edit's own.
    mutable std::uint64_t m_drawnVersion = 0;
    mutable bool m_drawnCurrent = false;
};

// Annual and monthly profit, and the real monthly profit, over the years, and each compared
// plan's annual profit.
class ProfitChart : public ChartCard {
    Q_OBJECT

public:
    ProfitChart(const ReportStore& report, const CalculatorStore& calculator,
                const ComparisonStore& comparison, const LocaleStore& locale,
                QWidget* parent = nullptr);

protected:
    std::optional<ChartConfig> buildConfig() const override;
};

} // namespace vantorel
