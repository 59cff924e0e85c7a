#include "ui/controls/NumericInput.h"

#include <QApplication>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

namespace {

using namespace vantorel;
using namespace Qt::StringLiterals;

// The control's own share of a held spin button, which steps every 40 ms: read the text
// back, add the step, format the sum, redraw and emit. The recomputation that the commit
// starts is measured by the calculator's benchmarks.
void stepBy(benchmark::State& state, NumericInput::Mode mode, double step)
{
    NumericInput input(mode);
    input.setCurrency(u"EUR"_s);
    input.setStep(step);
    input.setValue(0);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    for (auto _ : state) {
        QCoreApplication::sendEvent(&input, &up);
    }
    benchmark::DoNotOptimize(input.value());
}

void stepMoney(benchmark::State& state)
{
    stepBy(state, NumericInput::Mode::Money, 1000);
}
BENCHMARK(stepMoney)->Unit(benchmark::kMicrosecond);

void stepPercent(benchmark::State& state)
{
    stepBy(state, NumericInput::Mode::Percent, 0.5);
}
BENCHMARK(stepPercent)->Unit(benchmark::kMicrosecond);

} // namespace

// Widgets need an application object; benchmarks run headless.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
