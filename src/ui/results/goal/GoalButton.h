#pragma once

#include <QPushButton>

namespace vantorel {

class CalculatorStore;
class GoalDialog;
class LocaleStore;
class ReportStore;

// The small "Reach a goal" button beside the summary's heading; it opens the goal dialog,
// which it creates on the first click and which goes with it.
class GoalButton : public QPushButton {
    Q_OBJECT

public:
    GoalButton(CalculatorStore& calculator, ReportStore& report, LocaleStore& locale,
               QWidget* parent = nullptr);

    // Null until the first click.
    GoalDialog* dialog() const { return m_dialog; }

private:
    void openDialog();
    void retranslate();

    CalculatorStore& m_calculator;
    ReportStore& m_report;
    LocaleStore& m_locale;
    GoalDialog* m_dialog = nullptr;
};

} // namespace vantorel
