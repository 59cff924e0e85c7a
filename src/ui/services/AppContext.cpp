#include "ui/services/AppContext.h"

#include "localisation/LocaleStore.h"
#include "report/ReportStore.h"
#include "state/CalculatorStore.h"
#include "state/ComparedRangeStore.h"
#include "state/ComparisonStore.h"
#include "state/DocumentDatabase.h"
#include "state/PlanStore.h"
#include "state/PlansStore.h"
#include "state/RangeStore.h"
#include "ui/services/OpenFileDialog.h"
#include "ui/services/SaveFileDialog.h"

#include <QThread>

#include <algorithm>
#include <utility>

namespace vantorel {

namespace {

// The range's paths leave one core to the window, so that typing never waits for them.
int pathThreads()
{
    // With an ideal count of 8 this gives 7. When Qt reports 1, the result of 0 is raised to 1, so
    // a one-core machine still gets a path thread.
    return std::max(1, QThread::idealThreadCount() - 1);
}

// Stands in while no host has installed a dialog.
class DecliningSaveFileDialog final : public SaveFileDialog {
public:
    QString chooseSavePath(QWidget*, const QString&, const QString&, const QString&) override
    {
        // An empty path is what a real dialog returns on cancel, so callers need no separate case
        // for a missing dialog.
        return {};
    }
};

class DecliningOpenFileDialog final : public OpenFileDialog {
public:
    QString chooseOpenPath(QWidget*, const QString&, const QString&) override { return {}; }
};

} // namespace

AppContext::AppContext(PreferenceStore& preferences, LocaleStore& locale, PlanServices planServices)
    : m_preferences(preferences)
    , m_locale(locale)
    , m_planServices(std::move(planServices))
{}

AppContext::~AppContext() = default;

CalculatorStore& AppContext::calculator()
{
    if (!m_calculator)
        m_calculator = std::make_unique<CalculatorStore>(m_preferences);
    return *m_calculator;
}

RangeStore& AppContext::range()
{
    if (!m_range)
        m_range = std::make_unique<RangeStore>(calculator(), pathThreads());
    return *m_range;
}

ReportStore& AppContext::report()
{
    if (!m_report)
        m_report = std::make_unique<ReportStore>(calculator(), m_locale);
    return *m_report;
}

SaveFileDialog& AppContext::saveFileDialog()
{
    static DecliningSaveFileDialog declining;
    return m_saveFileDialog ? *m_saveFileDialog : declining;
}

OpenFileDialog& AppContext::openFileDialog()
{
    static DecliningOpenFileDialog declining;
    return m_openFileDialog ? *m_openFileDialog : declining;
}

PlansStore& AppContext::plans()
{
    // The three plan objects are built together, the database first, because the plan store is
    // handed the database and the plans state is handed the plan store.
    if (!m_plans) {
        // Opening happens on the database's own thread; a file that cannot be opened shows
        // up as the failure of the first plan operation.
        m_database =
            std::make_unique<DocumentDatabase>(m_planServices.dataFolder, m_planServices.mayOpen);
        m_planStore =
            std::make_unique<PlanStore>(*m_database, m_planServices.clock, m_planServices.uuids);
        m_plans = std::make_unique<PlansStore>(*m_planStore, m_planServices.clock, calculator(),
                                               m_locale, m_preferences);
    }
    return *m_plans;
}

ComparisonStore& AppContext::comparison()
{
    // Calling plans() here means the first comparison request also opens the plan database, if
    // nothing has opened it yet.
    if (!m_comparison)
        m_comparison = std::make_unique<ComparisonStore>(plans(), m_preferences);
    return *m_comparison;
}

ComparedRangeStore& AppContext::comparedRanges()
{
    if (!m_comparedRanges)
        m_comparedRanges =
            std::make_unique<ComparedRangeStore>(comparison(), calculator(), pathThreads());
    return *m_comparedRanges;
}

} // namespace vantorel
