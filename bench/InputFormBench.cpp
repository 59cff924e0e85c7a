#include "host/SystemClock.h"
#include "host/SystemUuidSource.h"
#include "host/UnavailablePreferenceStore.h"
#include "localisation/LocaleStore.h"
#include "state/CalculatorStore.h"
#include "ui/controls/NumericInput.h"
#include "ui/form/InputForm.h"
#include "ui/services/AppContext.h"
#include "ui/style/Theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace vantorel;

// Counts the paint events of a widget and its children, so that the benchmark can show
// that every step was drawn.
class PaintCounter final : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The form of a 200-year plan: 100 years of contributions and a withdrawal phase from year
// 50 without a stop year, two overrides of each kind, the advanced block open, in a shown
// window 1280 px wide.
struct FormWindow {
    UnavailablePreferenceStore preferences;
    LocaleStore locale{preferences};
    SystemClock clock;
    SystemUuidSource uuids;
    AppContext context{preferences, locale, PlanServices{clock, uuids, QString()}};
    QWidget window;
    InputForm* form = nullptr;

    FormWindow()
    {
        SimulationParams plan = defaultParams();
        plan.initialDeposit = 10000;
        plan.years = 100;
        plan.contributionOverrides = {{10, 20000.0}, {20, 0.0}};
        plan.inflationOverrides = {{5, 0.06}, {6, 0.05}};
        plan.withdrawal = WithdrawalConfig{50, std::nullopt, Frequency::Monthly, 3000};
        context.calculator().setParams(plan);

        auto* layout = new QVBoxLayout(&window);
        form = new InputForm(context, &window);
        layout->addWidget(form);
        context.viewport().setWidth(1280);
        window.resize(1280, 1400);
        window.show();
        form->findChild<QAbstractButton*>(QStringLiteral("advancedSettingsButton"))->click();
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
    }
};

// A spin step of the profit margin as a held button makes it every 40 ms: the commit, the
// validation and simulation it starts, the form showing the new values, and the layout and
// painting that follow.
void profitMarginSpinStep(benchmark::State& state)
{
    FormWindow form;
    auto* margin = form.form->findChild<NumericInput*>(QStringLiteral("profitMarginInput"));
    PaintCounter counter;
    for (QWidget* widget : form.window.findChildren<QWidget*>())
        widget->installEventFilter(&counter);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    bool upwards = true;
    for (auto _ : state) {
        QCoreApplication::sendEvent(margin, upwards ? &up : &down);
        upwards = !upwards;
        // The layout requests and the window's update request it posted.
        QCoreApplication::sendPostedEvents();
    }
    if (!form.context.calculator().results())
        state.SkipWithError("the plan did not simulate");
    state.counters["paints"] =
        benchmark::Counter(counter.paints, benchmark::Counter::kAvgIterations);
    state.counters["years"] =
        static_cast<double>(form.context.calculator().results()->yearlyResults.size());
}
BENCHMARK(profitMarginSpinStep)->Unit(benchmark::kMillisecond);

// The share of the step above that is the calculator's own.
void profitMarginCommitAlone(benchmark::State& state)
{
    UnavailablePreferenceStore preferences;
    CalculatorStore calculator(preferences);
    SimulationParams plan = defaultParams();
    plan.initialDeposit = 10000;
    plan.years = 100;
    plan.contributionOverrides = {{10, 20000.0}, {20, 0.0}};
    plan.inflationOverrides = {{5, 0.06}, {6, 0.05}};
    plan.withdrawal = WithdrawalConfig{50, std::nullopt, Frequency::Monthly, 3000};
    calculator.setParams(plan);
    bool upwards = true;
    for (auto _ : state) {
        calculator.updateParam(ParamField::ProfitMargin, upwards ? 0.095 : 0.09);
        upwards = !upwards;
    }
}
BENCHMARK(profitMarginCommitAlone)->Unit(benchmark::kMillisecond);

} // namespace
