#pragma once

#include "engine/GoalSolver.h"
#include "report/GoalReport.h"
#include "ui/controls/ModalDialog.h"

#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace vantorel {

class CalculatorStore;
class LocaleStore;
class NumericInput;
class ReportStore;
class SegmentedButton;

// Solves the plan for one parameter that reaches a target: the answer follows every
// keystroke, and Apply writes it into the calculator with one updateParam call. Cancel, Esc
// and a click on the darkened page leave the plan as it is.
//
// Each time it opens, the year starts at its default and the target at what the plan
// reaches there now, and both follow the plan and the other choices until the user types
// into them.
class GoalDialog : public ModalDialog {
    Q_OBJECT

public:
    GoalDialog(CalculatorStore& calculator, ReportStore& report, LocaleStore& locale,
               QWidget* anchor);

    // The outcome shown now; nothing before the dialog first opens.
    const std::optional<GoalOutcome>& outcome() const { return m_outcome; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void retranslate();
    void showIntro();
    void restart();
    void followPlan();
    void showChoices();
    void solve();
    void apply();

    GoalUnknown unknown() const;
    GoalMeasure measure() const;
    std::optional<double> typedTarget() const;
    std::optional<double> typedYear() const;

    CalculatorStore& m_calculator;
    ReportStore& m_report;
    LocaleStore& m_locale;

    QLabel* m_intro;
    QLabel* m_solveForLabel;
    QComboBox* m_solveFor;
    QWidget* m_targetField;
    QLabel* m_targetLabel;
    NumericInput* m_target;
    QWidget* m_yearField;
    QLabel* m_yearLabel;
    NumericInput* m_year;
    QWidget* m_measureField;
    QLabel* m_measureLabel;
    SegmentedButton* m_measure;
    QFrame* m_answerFrame;
    QLabel* m_answer;
    QLabel* m_reached;
    QLabel* m_message;
    QPushButton* m_cancel;
    QPushButton* m_apply;

    // Whether the user has changed a field; until then it shows what the plan gives.
    bool m_targetTyped = false;
    bool m_yearTyped = false;
    std::optional<double> m_planTarget;
    std::optional<double> m_planYear;
    GoalRequest m_request;
    std::optional<GoalOutcome> m_outcome;
};

} // namespace vantorel
