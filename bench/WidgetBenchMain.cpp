#include "ui/shell/ApplicationSetup.h"

#include <QApplication>

#include <benchmark/benchmark.h>

// Widgets need an application object; benchmarks run headless unless a platform is asked
// for (QT_QPA_PLATFORM=xcb under Xvfb), in the application's look.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vantorel::setUpApplication(app);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
