#pragma once

#include "ui/controls/BoxShadow.h"

#include <QWidget>

class QLabel;

namespace vantorel {

class CalculatorStore;
class ChartCard;
class ComparisonStore;
class FlowLayout;
class LocaleStore;
class RangeStore;
class ReportStore;
class SegmentedButton;
class ToggleSwitch;

// The heading "Visualization" with the Growth/Profit chooser, and below it the chosen chart.
// Only the chosen chart exists; choosing the other discards it and builds the other anew.
// Beside the chooser, for the growth chart only, the switch that shows the range of outcomes;
// it follows the plan and asks for a change through showRangeChanged.
class ChartsSection : public QWidget {
    Q_OBJECT

public:
    ChartsSection(const ReportStore& report, const RangeStore& range,
                  const CalculatorStore& calculator, const ComparisonStore& comparison,
                  const LocaleStore& locale, QWidget* parent = nullptr);

    // "growth" or "profit".
    QString chosen() const;
    ChartCard* chart() const { return m_chart; }
    // Places a control of another view in the heading, before the chooser.
    void addHeadingControl(QWidget* control);

Q_SIGNALS:
    // The user flipped the range switch.
    void showRangeChanged(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void retranslate();
    void choose(const QString& kind);

    const ReportStore& m_report;
    const RangeStore& m_range;
    const CalculatorStore& m_calculator;
    const ComparisonStore& m_comparison;
    const LocaleStore& m_locale;
    QLabel* m_title;
    SegmentedButton* m_chooser;
    ToggleSwitch* m_showRange;
    FlowLayout* m_header;
    ChartCard* m_chart = nullptr;
    BoxShadow m_shadow;
};

} // namespace vantorel
