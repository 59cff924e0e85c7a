#include "host/SystemClock.h"
#include "host/SystemUuidSource.h"
#include "host/UnavailablePreferenceStore.h"
#include "localisation/LocaleStore.h"
#include "report/ReportStore.h"
#include "state/CalculatorStore.h"
#include "ui/results/explanations/ExplanationsPanel.h"
#include "ui/results/summary/SummaryCards.h"
#include "ui/services/AppContext.h"
#include "ui/services/ViewportFlags.h"
#include "ui/shell/App.h"
#include "ui/style/Theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

namespace {

using namespace vantorel;

// The summary cards, the strip and the explanations panel on screen in the application's
// theme, as the home page holds them.
struct ResultViews {
    UnavailablePreferenceStore preferences;
    LocaleStore locale{preferences};
    CalculatorStore calculator{preferences};
    ReportStore report{calculator, locale};
    ViewportFlags viewport;
    QWidget window;
    SummaryCards* cards;
    ExplanationsPanel* panel;

    explicit ResultViews(int width)
    {
        viewport.setWidth(width);
        auto* layout = new QVBoxLayout(&window);
        cards = new SummaryCards(report, calculator, locale, viewport);
        panel = new ExplanationsPanel(report, calculator, locale, viewport);
        layout->addWidget(cards);
        layout->addWidget(panel);
        window.resize(width, 900);
        window.show();
        QCoreApplication::processEvents();
    }

    // An edit of the profit margin, which changes almost every figure, without telling the
    // views.
    void editQuietly(double& margin)
    {
        margin = margin == 0.09 ? 0.095 : 0.09;
        const QSignalBlocker quiet(calculator);
        calculator.updateParam(ParamField::ProfitMargin, margin);
    }
};

// What the views themselves cost for a new result: formatting, translating and setting the
// texts of the widgets they have.
void rerenderSummaryAndPanel(benchmark::State& state)
{
    ResultViews views(static_cast<int>(state.range(0)));
    double margin = 0.09;
    for (auto _ : state) {
        state.PauseTiming();
        views.editQuietly(margin);
        state.ResumeTiming();
        views.cards->render();
        views.panel->renderExample();
    }
}
BENCHMARK(rerenderSummaryAndPanel)
    ->ArgName("width")
    ->Arg(1280)
    ->Arg(639)
    ->Unit(benchmark::kMicrosecond);

// The whole road of an edit with the views listening: validation, simulation, derived
// values and the re-rendering, against the same edit with no view.
void editWithViews(benchmark::State& state)
{
    ResultViews views(1280);
    double margin = 0.09;
    for (auto _ : state) {
        margin = margin == 0.09 ? 0.095 : 0.09;
        views.calculator.updateParam(ParamField::ProfitMargin, margin);
    }
}
BENCHMARK(editWithViews)->Unit(benchmark::kMicrosecond);

void editWithoutViews(benchmark::State& state)
{
    UnavailablePreferenceStore preferences;
    LocaleStore locale(preferences);
    CalculatorStore calculator(preferences);
    ReportStore report(calculator, locale);
    double margin = 0.09;
    for (auto _ : state) {
        margin = margin == 0.09 ? 0.095 : 0.09;
        calculator.updateParam(ParamField::ProfitMargin, margin);
    }
}
BENCHMARK(editWithoutViews)->Unit(benchmark::kMicrosecond);

// The re-rendering followed by the layout pass that the changed texts ask for, in the whole
// page, where it reaches up through the home view to the scrolling page. The second
// argument picks what is re-rendered: 1 the cards and the strip, 2 the panel, 3 both.
void rerenderInThePage(benchmark::State& state)
{
    UnavailablePreferenceStore preferences;
    LocaleStore locale(preferences);
    SystemClock clock;
    SystemUuidSource uuids;
    QTemporaryDir folder;
    AppContext context(preferences, locale, PlanServices{clock, uuids, folder.path()});
    App app(context);
    app.resize(static_cast<int>(state.range(0)), 900);
    app.show();
    // The result blocks come just after the first frame.
    QElapsedTimer waited;
    waited.start();
    while (!app.findChild<SummaryCards*>() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    auto* cards = app.findChild<SummaryCards*>();
    if (!cards) {
        state.SkipWithError("the page showed no results");
        return;
    }
    auto* panel = app.findChild<ExplanationsPanel*>();
    CalculatorStore& calculator = context.calculator();
    double margin = 0.09;
    for (auto _ : state) {
        state.PauseTiming();
        margin = margin == 0.09 ? 0.095 : 0.09;
        {
            const QSignalBlocker quiet(calculator);
            calculator.updateParam(ParamField::ProfitMargin, margin);
        }
        state.ResumeTiming();
        if (state.range(1) & 1)
            cards->render();
        if (state.range(1) & 2)
            panel->renderExample();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}
BENCHMARK(rerenderInThePage)
    ->ArgNames({"width", "views"})
    ->Args({1280, 3})
    ->Args({639, 3})
    ->Args({1280, 1})
    ->Args({1280, 2})
    ->Unit(benchmark::kMicrosecond);

// A change of currency re-formats every amount of the cards, the strip and the sentence.
void currencyChange(benchmark::State& state)
{
    ResultViews views(1280);
    bool euro = true;
    for (auto _ : state) {
        euro = !euro;
        views.calculator.setCurrency(euro ? QStringLiteral("EUR") : QStringLiteral("USD"));
    }
}
BENCHMARK(currencyChange)->Unit(benchmark::kMicrosecond);

} // namespace
