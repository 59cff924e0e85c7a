/*
 * Runs the plan file commands for the plan controls: exporting the active plan or all plans to a
 * JSON file, and importing plans from one through a preview dialog. Paths come from the injected
 * save and open dialogs, the report functions write and read the files, and any failure shows a
 * modal message dialog over the anchor widget. The import goes in steps. importPlans reads the
 * file, opens the preview and holds the parsed contents in m_contents. The contents stay until
 * confirmImport writes the chosen entries through PlansStore, or until the preview is cancelled,
 * and importEnded is emitted in both cases.
 */
#include "ui/plans/PlanFileActions.h"

#include "localisation/LocaleStore.h"
#include "report/PlanFileExport.h"
#include "report/PlanImportPreview.h"
#include "state/Clock.h"
#include "state/PlansStore.h"
#include "ui/controls/ModalDialog.h"
#include "ui/plans/PlanFacts.h"
#include "ui/plans/PlanImportDialog.h"
#include "ui/services/OpenFileDialog.h"
#include "ui/services/SaveFileDialog.h"
#include "ui/style/Metrics.h"
#include "ui/style/Theme.h"

#include <QDir>
#include <QFutureWatcher>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantorel {

namespace {

const QString FileFilter = QStringLiteral("JSON (*.json)");

} // namespace

PlanFileActions::PlanFileActions(PlansStore& plans, LocaleStore& locale, const Clock& clock,
                                 SaveFileDialog& saveDialog, OpenFileDialog& openDialog,
                                 QWidget* anchor)
    : QObject(anchor)
    , m_plans(plans)
    , m_locale(locale)
    , m_clock(clock)
    , m_saveDialog(saveDialog)
    , m_openDialog(openDialog)
    , m_anchor(anchor)
{
    // The anchor owns this object and parents every dialog made here; the loading and saving
    // signals keep the preview's Import button in step.
    connect(&locale, &LocaleStore::localeChanged, this, &PlanFileActions::retranslate);
    connect(&plans, &PlansStore::loadingChanged, this, &PlanFileActions::showState);
    connect(&plans, &PlansStore::savingChanged, this, &PlanFileActions::showState);
}

PlanFileActions::~PlanFileActions() = default;

bool PlanFileActions::canExportPlan() const
{
    return m_plans.activePlan().has_value();
}

bool PlanFileActions::canExportAll() const
{
    return !m_plans.plans().isEmpty();
}

bool PlanFileActions::canImport() const
{
    // Import needs initialized() and no load or save running, the same idle condition as the name
    // dialogs' confirm button.
    return m_plans.initialized() && planActions(m_plans).dialogConfirmEnabled;
}

void PlanFileActions::exportActivePlan()
{
    if (const std::optional<InvestmentPlan> active = m_plans.activePlan())
        exportPlans({*active}, "planFiles.exportPlanTitle");
}

void PlanFileActions::exportAllPlans()
{
    // The check is repeated because the triggering action is connected queued, so the plans may
    // have changed since it fired.
    if (canExportAll())
        exportPlans(m_plans.sortedPlans(), "planFiles.exportAllTitle");
}

void PlanFileActions::exportPlans(const QList<InvestmentPlan>& plans, const char* titleKey)
{
    // One instant dates both the suggested file name and the written file.
    const QDateTime now = m_clock.nowUtc();
    const QString path = m_saveDialog.chooseSavePath(
        m_anchor->window(), m_locale.translate(titleKey), planFileName(plans, now), FileFilter);
    // With no path chosen, nothing is written.
    if (path.isEmpty())
        return;
    // A failure carries its reason into the message, along with the path in native separators.
    if (const std::optional<SaveFailure> failure = exportPlanFile(path, plans, now))
        showFailure(
            QStringLiteral("planExportFailed"), m_locale.translate("table.exportFailedTitle"),
            m_locale.translate(
                "table.exportFailedMessage",
                {{"file", QDir::toNativeSeparators(path).toStdString()},
                 {"reason", saveFailureReason(*failure, m_locale.currentLocale()).toStdString()}}),
            m_locale.translate("table.exportFailedClose"));
}

void PlanFileActions::importPlans()
{
    if (!canImport())
        return;
    const QString path = m_openDialog.chooseOpenPath(
        m_anchor->window(), m_locale.translate("planFiles.importTitle"), FileFilter);
    if (path.isEmpty())
        return;
    // A read error stops here with a failure dialog and no preview.
    PlanFileContents contents = readPlanFile(path);
    if (contents.error) {
        showFailure(QStringLiteral("planImportFailed"),
                    m_locale.translate("planFiles.importFailedTitle"),
                    contents.error->message(m_locale.currentLocale()),
                    m_locale.translate("planFiles.closeDialog"));
        return;
    }
    // The preview is made once, together with its connections; cancelling it drops the held
    // contents.
    if (!m_import) {
        m_import = new PlanImportDialog(m_anchor);
        connect(m_import, &PlanImportDialog::confirmed, this, &PlanFileActions::confirmImport);
        connect(m_import, &PlanImportDialog::cancelled, this, [this] {
            m_contents.reset();
            Q_EMIT importEnded();
        });
        retranslate();
    }
    // The rows are built from contents before contents is moved into m_contents.
    m_import->setRows(planImportRows(contents, m_locale.currentLocale()));
    m_contents = std::move(contents);
    // showState sets the Import button's enabled state before the preview opens.
    showState();
    m_import->open();
}

void PlanFileActions::confirmImport()
{
    if (!m_contents || !canImport())
        return;
    QList<NewPlan> chosen;
    // chosen() gives positions into the held file's plan list; entries without a snapshot are
    // skipped.
    for (const int position : m_import->chosen()) {
        const PlanFileEntry& entry = m_contents->plans.at(position);
        if (entry.snapshot)
            chosen.append(NewPlan{entry.name, *entry.snapshot});
    }
    // With nothing importable chosen, the preview simply stays open.
    if (chosen.isEmpty())
        return;
    // The preview stays until the write has ended, its Import disabled meanwhile; a failure
    // shows beside the plan selector like any other.
    auto* watcher = new QFutureWatcher<void>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        m_contents.reset();
        m_import->close();
        Q_EMIT importEnded();
    });
    watcher->setFuture(m_plans.importPlans(chosen));
}

void PlanFileActions::retranslate()
{
    // Before the preview exists there is nothing to translate; the preview takes its texts when it
    // is made.
    if (!m_import)
        return;
    m_import->setTexts(
        m_locale.translate("planFiles.importTitle"), m_locale.translate("planFiles.previewIntro"),
        m_locale.translate("planFiles.importAction"), m_locale.translate("planFiles.cancel"),
        m_locale.translate("planFiles.closeDialog"));
}

void PlanFileActions::showState()
{
    if (m_import)
        m_import->setConfirmEnabled(canImport());
}

void PlanFileActions::showFailure(const QString& purpose, const QString& title,
                                  const QString& message, const QString& close)
{
    // Only one failure dialog exists at a time: a new failure replaces the previous dialog.
    delete m_failure;
    auto* dialog = new ModalDialog(m_anchor);
    m_failure = dialog;
    // Object names derive from purpose: planExportFailed gives planExportFailedDialog,
    // planExportFailedMessageLabel and planExportFailedCloseButton.
    dialog->setObjectName(purpose + QStringLiteral("Dialog"));
    dialog->setTitle(title);
    dialog->setCloseAccessibleName(close);

    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(rem(1.25));
    auto* label = new QLabel(message, content);
    label->setObjectName(purpose + QStringLiteral("MessageLabel"));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(label);
    auto* button = new QPushButton(close, content);
    button->setObjectName(purpose + QStringLiteral("CloseButton"));
    styleButton(button, ButtonVariant::Primary);
    connect(button, &QPushButton::clicked, dialog, &QWidget::close);
    layout->addWidget(button, 0, Qt::AlignRight);
    dialog->setContent(content);
    // Whether the button or the dialog's own close shuts it, closing schedules the dialog's
    // deletion.
    connect(dialog, &ModalDialog::closed, dialog, &QObject::deleteLater);
    dialog->open();
}

} // namespace vantorel
