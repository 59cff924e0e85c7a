#pragma once

#include <QFrame>

#include <vector>

class QGraphicsOpacityEffect;
class QLabel;
class QVBoxLayout;

namespace vantorel {

class CalculatorStore;
class LocaleStore;
class RangeStore;

// The lines on the range of outcomes under the summary's strip, while the plan shows its
// range: the final value 9 of 10 outcomes reach, the median, and with a withdrawal phase the
// chance the money lasts. While a newer run is pending the older figures stay, faded, so that
// the page below does not jump on every keystroke; before the first run it says it is drawing.
// Hidden while the range is not shown.
class RangeSummary : public QFrame {
    Q_OBJECT

public:
    RangeSummary(const RangeStore& range, const CalculatorStore& calculator,
                 const LocaleStore& locale, QWidget* parent = nullptr);

    // The lines shown, for tests.
    QStringList lines() const;
    // Whether the lines are those of older parameters, faded.
    bool stale() const { return m_stale; }

private:
    void render();

    const RangeStore& m_range;
    const CalculatorStore& m_calculator;
    const LocaleStore& m_locale;
    QVBoxLayout* m_layout;
    std::vector<QLabel*> m_lines;
    QGraphicsOpacityEffect* m_fade;
    bool m_stale = false;
};

} // namespace vantorel
