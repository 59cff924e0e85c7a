#pragma once

#include "ui/controls/BoxShadow.h"

#include <QWidget>

class QLabel;

namespace vantorel {

class CalculatorStore;
class ChartCard;
class FlowLayout;
class LocaleStore;
class ReportStore;
class SegmentedButton;

// The heading "Visualization" with the Growth/Profit chooser, and below it the chosen chart.
// Only the chosen chart exists; choosing the other discards it and builds the other anew.
class ChartsSection : public QWidget {
    Q_OBJECT

public:
    ChartsSection(const ReportStore& report, const CalculatorStore& calculator,
                  const LocaleStore& locale, QWidget* parent = nullptr);

    // "growth" or "profit".
    QString chosen() const;
    ChartCard* chart() const { return m_chart; }
    // Places a control of another view in the heading, before the chooser.
    void addHeadingControl(QWidget* control);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void retranslate();
    void choose(const QString& kind);

    const ReportStore& m_report;
    const CalculatorStore& m_calculator;
    const LocaleStore& m_locale;
    QLabel* m_title;
    SegmentedButton* m_chooser;
    FlowLayout* m_header;
    ChartCard* m_chart = nullptr;
    BoxShadow m_shadow;
};

} // namespace vantorel
