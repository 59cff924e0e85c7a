// The plan controls with 1,000 stored plans, in the whole window as the user has it: opening
// the selector's list, and choosing a plan until the page has been painted with its values.
#include "host/SettingsPreferenceStore.h"
#include "host/SystemClock.h"
#include "host/SystemUuidSource.h"
#include "localisation/LocaleStore.h"
#include "state/CalculatorStore.h"
#include "state/DocumentDatabase.h"
#include "state/PlanStore.h"
#include "state/PlansStore.h"
#include "ui/plans/PlanListModel.h"
#include "ui/plans/PlanListPopup.h"
#include "ui/plans/PlanSelect.h"
#include "ui/services/AppContext.h"
#include "ui/shell/App.h"
#include "ui/style/Theme.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

using namespace vantorel;

const SystemClock clock;
const SystemUuidSource uuids;

void await(const std::function<bool()>& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// 1,000 plans with names in no order and varied values, as a long-time user has them.
void fill(const QString& folder)
{
    DocumentDatabase database(folder);
    PlanStore store(database, clock, uuids);
    QList<QFuture<InvestmentPlan>> created;
    for (int index = 0; index < 1000; ++index) {
        SimulationParams params = defaultParams();
        params.years = 1 + index % 60;
        params.initialDeposit = 1000.0 * (index % 37);
        created.append(store.createPlan(QStringLiteral("Plan %1").arg((index * 7919) % 1000),
                                        {params, QStringLiteral("EUR"), "en"}, index == 0));
    }
    for (QFuture<InvestmentPlan>& plan : created)
        plan.waitForFinished();
}

// The application's window over a data folder with 1,000 plans, loaded.
struct Window {
    explicit Window(const QTemporaryDir& folder)
        : preferences(folder.filePath(QStringLiteral("preferences.ini")))
        , locale(preferences)
        , context(preferences, locale, {clock, uuids, folder.filePath(QStringLiteral("data"))})
        , app(context)
    {
        app.resize(1280, 800);
        app.show();
        await([this] { return context.plans().initialized(); });
        select = app.findChild<PlanSelect*>(QStringLiteral("planSelectCombo"));
        list = select->popup()->findChild<QListView*>();
        QCoreApplication::processEvents();
    }

    SettingsPreferenceStore preferences;
    LocaleStore locale;
    AppContext context;
    App app;
    PlanSelect* select = nullptr;
    QListView* list = nullptr;
};

QTemporaryDir& plansFolder()
{
    static QTemporaryDir folder;
    static const bool filled = [] {
        fill(folder.filePath(QStringLiteral("data")));
        return true;
    }();
    Q_UNUSED(filled);
    return folder;
}

// From the key that opens the list to the list painted on screen, its entries laid out anew.
void openPlanList(benchmark::State& state)
{
    Window window(plansFolder());
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    for (auto _ : state) {
        QCoreApplication::sendEvent(window.select, &down);
        window.select->popup()->repaint();
        state.PauseTiming();
        if (!window.select->isPopupOpen() || window.list->model()->rowCount() != 1000)
            state.SkipWithError("the list did not open with every plan");
        window.select->popup()->hide();
        // As after a change of the plans: the list lays its thousand entries out again.
        window.list->reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(openPlanList)->Unit(benchmark::kMillisecond)->UseRealTime();

// From Enter on a plan in the open list to the whole page painted with that plan's values;
// the time of use is written in the background afterwards.
void choosePlan(benchmark::State& state)
{
    Window window(plansFolder());
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    int row = 0;
    int recorded = 0;
    QObject::connect(&window.context.plans(), &PlansStore::plansChanged,
                     [&recorded] { ++recorded; });
    for (auto _ : state) {
        state.PauseTiming();
        QCoreApplication::sendEvent(window.select, &down);
        row = (row + 37) % 1000;
        window.list->setCurrentIndex(window.list->model()->index(row, 0));
        const QString chosen = window.list->currentIndex().data(PlanListModel::IdRole).toString();
        QCoreApplication::processEvents();
        const int before = recorded;
        state.ResumeTiming();

        QCoreApplication::sendEvent(window.list, &enter);
        window.app.repaint();

        state.PauseTiming();
        if (window.context.plans().activePlanId() != chosen)
            state.SkipWithError("the plan was not chosen");
        // The use record of this switch ends before the next one starts.
        await([&] { return recorded > before; });
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(choosePlan)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
