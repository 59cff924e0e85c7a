#pragma once

#include "state/PlanFile.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QWidget;

namespace vantorel {

class Clock;
class LocaleStore;
class ModalDialog;
class OpenFileDialog;
class PlanImportDialog;
class PlansStore;
class SaveFileDialog;

// Plans as files, from the plan controls' menu. Export writes the active plan, or every plan,
// as a plan file through the save dialog; a file that cannot be written is shown with its
// path and the reason. Import asks for a file through the open dialog and reads it; a file
// that cannot be read is shown with the reason and creates nothing, otherwise the preview
// lists its plans and the chosen ones are created as new plans in one write. Cancelling any
// dialog changes nothing.
class PlanFileActions : public QObject {
    Q_OBJECT

public:
    // anchor: a widget of the window the dialogs open over.
    PlanFileActions(PlansStore& plans, LocaleStore& locale, const Clock& clock,
                    SaveFileDialog& saveDialog, OpenFileDialog& openDialog, QWidget* anchor);
    ~PlanFileActions() override;

    // Whether there is something to export: an active plan, any plan.
    bool canExportPlan() const;
    bool canExportAll() const;
    // Neither loading nor writing: an import may start.
    bool canImport() const;

    void exportActivePlan();
    void exportAllPlans();
    void importPlans();

    // Made with the first import; none before.
    PlanImportDialog* importDialog() const { return m_import; }

Q_SIGNALS:
    // An import's write has ended (or its dialog was cancelled): the caller may put the
    // keyboard focus back.
    void importEnded();

private:
    void exportPlans(const QList<InvestmentPlan>& plans, const char* titleKey);
    void confirmImport();
    void retranslate();
    void showState();
    // A small dialog with a title, a message and Close, replacing any shown before.
    void showFailure(const QString& purpose, const QString& title, const QString& message,
                     const QString& close);

    PlansStore& m_plans;
    LocaleStore& m_locale;
    const Clock& m_clock;
    SaveFileDialog& m_saveDialog;
    OpenFileDialog& m_openDialog;
    QWidget* m_anchor;
    PlanImportDialog* m_import = nullptr;
    // The file the preview shows; its importable plans are what Import creates.
    std::optional<PlanFileContents> m_contents;
    QPointer<ModalDialog> m_failure;
};

} // namespace vantorel
