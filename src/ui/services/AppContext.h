#pragma once

#include "ui/services/PageHead.h"
#include "ui/services/ViewportFlags.h"

#include <QString>

#include <future>
#include <memory>

namespace vantorel {

class CalculatorStore;
class Clock;
class ComparedRangeStore;
class ComparisonStore;
class DocumentDatabase;
class LocaleStore;
class OpenFileDialog;
class PlanStore;
class PlansStore;
class PreferenceStore;
class RangeStore;
class ReportStore;
class SaveFileDialog;
class UuidSource;

// What the host provides for the stored plans: the platform's clock and UUID source, and
// the folder that holds the plan database. The services must outlive the AppContext.
struct PlanServices {
    const Clock& clock;
    const UuidSource& uuids;
    QString dataFolder;
    // Whether this start may open the plan database, when that is still being decided.
    std::shared_future<bool> mayOpen = {};
};

// What the views share: the UI language, the page services and the state objects. The
// calculator and the plans state are created by the first view that asks for them; the plan
// database is opened only then.
class AppContext {
public:
    AppContext(PreferenceStore& preferences, LocaleStore& locale, PlanServices planServices);
    ~AppContext();

    PreferenceStore& preferences() { return m_preferences; }
    LocaleStore& locale() { return m_locale; }
    ViewportFlags& viewport() { return m_viewport; }
    PageHead& pageHead() { return m_pageHead; }
    CalculatorStore& calculator();
    // The current result with its derived values; created with the calculator's first use.
    ReportStore& report();
    PlansStore& plans();
    // The range of outcomes of the calculator's plan, run off the UI thread while shown.
    RangeStore& range();
    // The saved plans compared with the current one; created with its first use.
    ComparisonStore& comparison();
    // The compared plans' ranges of outcomes while the calculator's plan shows its own.
    ComparedRangeStore& comparedRanges();

    // The platform's clock, for what a view stamps with the date.
    const Clock& clock() const { return m_planServices.clock; }
    // The platform's save dialog, installed by the host, which keeps it alive. Without one,
    // every save is declined as if cancelled.
    void setSaveFileDialog(SaveFileDialog& dialog) { m_saveFileDialog = &dialog; }
    SaveFileDialog& saveFileDialog();
    // The platform's open dialog, the same way: without one, every open is cancelled.
    void setOpenFileDialog(OpenFileDialog& dialog) { m_openFileDialog = &dialog; }
    OpenFileDialog& openFileDialog();

private:
    PreferenceStore& m_preferences;
    LocaleStore& m_locale;
    PlanServices m_planServices;
    ViewportFlags m_viewport;
    PageHead m_pageHead;
    SaveFileDialog* m_saveFileDialog = nullptr;
    OpenFileDialog* m_openFileDialog = nullptr;
    // Destroyed in reverse order: the plans state lets go of its pending work before the
    // database finishes it and closes, and before the calculator it applies plans to.
    std::unique_ptr<CalculatorStore> m_calculator;
    std::unique_ptr<ReportStore> m_report;
    std::unique_ptr<RangeStore> m_range;
    std::unique_ptr<DocumentDatabase> m_database;
    std::unique_ptr<PlanStore> m_planStore;
    std::unique_ptr<PlansStore> m_plans;
    std::unique_ptr<ComparisonStore> m_comparison;
    std::unique_ptr<ComparedRangeStore> m_comparedRanges;
};

} // namespace vantorel
