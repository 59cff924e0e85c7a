#include "engine/Simulation.h"
#include "host/NativeSaveFileDialog.h"
#include "host/SystemClock.h"
#include "host/UnavailablePreferenceStore.h"
#include "localisation/LocaleStore.h"
#include "report/ReportStore.h"
#include "report/ResultFacts.h"
#include "report/ResultsColumns.h"
#include "report/ResultsCsv.h"
#include "report/ResultsTableModel.h"
#include "state/CalculatorStore.h"
#include "ui/results/table/ResultsTable.h"
#include "ui/results/table/ResultsTableGrid.h"
#include "ui/services/ViewportFlags.h"
#include "ui/style/Theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWindow>

#include <benchmark/benchmark.h>

namespace {

using namespace vantorel;

// Years 100 and a withdrawal phase without a stop year that never empties the portfolio:
// 200 rows. The margin tells two such results apart.
SimulationParams twoHundredRows(double margin)
{
    SimulationParams params = defaultParams();
    params.years = 100;
    params.profitMargin = margin;
    params.withdrawal = WithdrawalConfig{100, std::nullopt, Frequency::Yearly, 1000};
    return params;
}

// The results table of a 1280 x 800 window, fed by the real stores.
struct Page {
    Page()
    {
        viewport.setWidth(1280);
        window.resize(1280, 800);
        auto* layout = new QVBoxLayout(&window);
        layout->setSizeConstraint(QLayout::SetNoConstraint);
        calculator.setParams(twoHundredRows(0.09));
        // Connected before the table, so it runs first when a result arrives.
        QObject::connect(&report, &ReportStore::resultChanged, [this] { clock.start(); });
        table = new ResultsTable(report, calculator, nullptr, nullptr, locale, viewport,
                                 systemClock, dialog, &window);
        layout->addWidget(table);
        window.show();
        // Painting reaches the screen only once the window is exposed.
        QElapsedTimer waited;
        waited.start();
        while (!window.windowHandle()->isExposed() && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        settle();
    }

    // Delivers what the change posted: the layout request first, then the window's update
    // request, which paints the regions marked dirty and nothing else.
    void settle()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
    }

    UnavailablePreferenceStore preferences;
    LocaleStore locale{preferences};
    CalculatorStore calculator{preferences};
    ReportStore report{calculator, locale};
    ViewportFlags viewport;
    SystemClock systemClock;
    NativeSaveFileDialog dialog;
    QWidget window;
    ResultsTable* table = nullptr;
    QElapsedTimer clock;
};

// From the new result's signal to the repainted table: the table's models and headings
// updated, its layout settled and everything on screen drawn. The simulation itself runs
// before the signal and is not counted.
void newResultToRepaintedTable(benchmark::State& state)
{
    Page page;
    const SimulationParams params[] = {twoHundredRows(0.09), twoHundredRows(0.08)};
    std::size_t next = 1;
    for (auto _ : state) {
        page.calculator.setParams(params[next]);
        page.settle();
        state.SetIterationTime(static_cast<double>(page.clock.nsecsElapsed()) / 1e9);
        next = 1 - next;
    }
}
BENCHMARK(newResultToRepaintedTable)->UseManualTime()->Unit(benchmark::kMillisecond);

// One step of the wheel and its repaint, at the table's middle.
void scrollStep(benchmark::State& state)
{
    Page page;
    auto* grid = page.table->findChild<ResultsTableGrid*>();
    QScrollBar* bar = grid->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    int direction = 1;
    for (auto _ : state) {
        bar->setValue(bar->value() + direction * 3 * ResultsTableGrid::RowHeight);
        page.settle();
        direction = -direction;
    }
}
BENCHMARK(scrollStep)->Unit(benchmark::kMillisecond);

void csvOfTwoHundredRows(benchmark::State& state)
{
    const SimulationResult result = simulate(twoHundredRows(0.09));
    const QString header = contributionHeader(result, "en");
    const bool inflation = hasInflation(result);
    for (auto _ : state)
        benchmark::DoNotOptimize(exportResultsCsv(result, header, inflation, "en"));
    state.counters["bytes"] =
        static_cast<double>(exportResultsCsv(result, header, inflation, "en").size());
}
BENCHMARK(csvOfTwoHundredRows)->Unit(benchmark::kMicrosecond);

} // namespace
