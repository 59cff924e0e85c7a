#pragma once

#include <QFrame>

#include <vector>

class QLabel;
class QVBoxLayout;

namespace vantorel {

class CalculatorStore;
class LocaleStore;
class RangeStore;

// The lines on the range of outcomes under the summary's strip, while the plan shows its
// range: the final value 9 of 10 outcomes reach, the median, and with a withdrawal phase the
// chance the money lasts. While a run is pending it says so instead of showing older figures.
// Hidden while the range is not shown.
class RangeSummary : public QFrame {
    Q_OBJECT

public:
    RangeSummary(const RangeStore& range, const CalculatorStore& calculator,
                 const LocaleStore& locale, QWidget* parent = nullptr);

    // The lines shown, for tests.
    QStringList lines() const;

private:
    void render();

    const RangeStore& m_range;
    const CalculatorStore& m_calculator;
    const LocaleStore& m_locale;
    QVBoxLayout* m_layout;
    std::vector<QLabel*> m_lines;
};

} // namespace vantorel
