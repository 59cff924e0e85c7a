/*
 * Builds a row of two parts, the plan selector block and the Save split button, and keeps them in
 * step with the plans state. Every PlansStore change signal calls showState or showError, which
 * read planActions and the file actions' checks to enable each control. User commands are routed
 * back to PlansStore. Writes that return a QFuture are followed by watchers that close the name
 * dialogs or return the focus once the write finishes. Texts come from the LocaleStore and are
 * reapplied on each locale change, and the viewport flags switch the selector between a fixed and
 * a stretching width.
 */
#include "ui/plans/InvestmentPlanControls.h"

#include "localisation/LocaleStore.h"
#include "state/PlansStore.h"
#include "ui/controls/Icons.h"
#include "ui/controls/SplitButton.h"
#include "ui/plans/PlanFacts.h"
#include "ui/plans/PlanFileActions.h"
#include "ui/plans/PlanListModel.h"
#include "ui/plans/PlanNameDialog.h"
#include "ui/plans/PlanSelect.h"
#include "ui/services/AfterFirstFrame.h"
#include "ui/services/ViewportFlags.h"
#include "ui/style/Metrics.h"

#include <QAction>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace vantorel {

namespace {

constexpr int BlockSpacing = rem(1.25);
constexpr int LineGap = rem(0.25);

// Makes a wrapping plain-text label marked with a boolean dynamic property whose name is kind.
QLabel* noteLabel(const char* name, const char* kind, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setProperty(kind, true);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

InvestmentPlanControls::InvestmentPlanControls(PlansStore& plans, LocaleStore& locale,
                                               ViewportFlags& viewport, const Clock& clock,
                                               SaveFileDialog& saveDialog,
                                               OpenFileDialog& openDialog, QWidget* parent)
    : QWidget(parent)
    , m_plans(plans)
    , m_locale(locale)
    , m_viewport(viewport)
    , m_model(new PlanListModel(plans, locale, this))
{
    setObjectName(QStringLiteral("investmentPlanControls"));

    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(BlockSpacing);

    auto* selectorBlock = new QWidget(this);
    selectorBlock->setObjectName(QStringLiteral("planSelectorBlock"));
    auto* block = new QVBoxLayout(selectorBlock);
    block->setContentsMargins(0, 0, 0, 0);
    block->setSpacing(LineGap);
    // As the block's first item, the selector carries the alignment that applyViewport switches
    // later.
    m_select = new PlanSelect(*m_model, selectorBlock);
    block->addWidget(m_select, 0, Qt::AlignLeft);
    m_warning = noteLabel("planSwitchWarningLabel", "planWarning", selectorBlock);
    // The warning line is indented by the small line gap; the error line below it is not.
    m_warning->setContentsMargins(LineGap, 0, 0, 0);
    block->addWidget(m_warning);
    m_error = noteLabel("planErrorLabel", "planError", selectorBlock);
    // Hidden until showError has a line to show.
    m_error->hide();
    block->addWidget(m_error);
    // With stretch 1 and top alignment, the selector block takes the row's spare width, and the
    // button stays at the top when the warning and error lines make the block taller.
    m_row->addWidget(selectorBlock, 1, Qt::AlignTop);

    m_save = new SplitButton(this);
    m_save->setObjectName(QStringLiteral("planSaveSplitButton"));
    m_save->setIcon(icon(IconName::Save, Qt::white));
    m_save->setMenuIcon(icon(IconName::Cog, Qt::white));
    // The items start with empty texts, which retranslate fills in at the end of the constructor.
    m_editName = m_save->addItem(icon(IconName::Pencil), {});
    m_editName->setObjectName(QStringLiteral("editPlanNameAction"));
    m_setDefault = m_save->addItem(icon(IconName::Star), {});
    m_setDefault->setObjectName(QStringLiteral("setDefaultPlanAction"));
    m_delete = m_save->addItem(icon(IconName::Trash), {});
    m_delete->setObjectName(QStringLiteral("deletePlanAction"));
    m_save->menu()->addSeparator();
    m_exportPlan = m_save->addItem(icon(IconName::Download), {});
    m_exportPlan->setObjectName(QStringLiteral("exportPlanAction"));
    m_exportAll = m_save->addItem(icon(IconName::Download), {});
    m_exportAll->setObjectName(QStringLiteral("exportAllPlansAction"));
    m_importPlans = m_save->addItem(icon(IconName::Upload), {});
    m_importPlans->setObjectName(QStringLiteral("importPlansAction"));
    // Created before showState runs, because showState asks it what the file items allow.
    m_files = new PlanFileActions(plans, locale, clock, saveDialog, openDialog, this);
    m_row->addWidget(m_save, 0, Qt::AlignTop);

    connect(m_select, &PlanSelect::planChosen, this,
            [this](const QString& id) { m_plans.setActivePlan(id); });
    connect(m_select, &PlanSelect::addRequested, this, &InvestmentPlanControls::openNewPlanDialog);
    connect(m_save, &SplitButton::clicked, this, [this] {
        // The check is repeated on click, so a click arriving while loading or saving starts no
        // write.
        if (planActions(m_plans).saveEnabled)
            returnFocusAfter(m_plans.saveActivePlan(), m_save->mainPart());
    });
    connect(m_editName, &QAction::triggered, this, &InvestmentPlanControls::openRenameDialog);
    connect(m_setDefault, &QAction::triggered, this, [this] {
        // Both flags are needed. setDefaultEnabled only looks at the active plan, while
        // saveEnabled adds that nothing is loading or saving. setDefaultEnabled also guarantees an
        // active id to dereference.
        if (planActions(m_plans).setDefaultEnabled && planActions(m_plans).saveEnabled)
            returnFocusAfter(m_plans.markDefaultPlan(*m_plans.activePlanId()), m_save->menuPart());
    });
    connect(m_delete, &QAction::triggered, this, [this] {
        // The default plan is protected here alone: the state would delete it.
        // The menu part stays, but the plan it acted on is gone: the selector shows what is next.
        if (planActions(m_plans).deleteEnabled && planActions(m_plans).saveEnabled)
            returnFocusAfter(m_plans.removePlan(*m_plans.activePlanId()), m_select);
    });

    // After an import's write the focus goes back to the menu part, as after the other items.
    // Queued: the file dialogs open once the menu has closed and given the focus back.
    connect(m_exportPlan, &QAction::triggered, m_files, &PlanFileActions::exportActivePlan,
            Qt::QueuedConnection);
    connect(m_exportAll, &QAction::triggered, m_files, &PlanFileActions::exportAllPlans,
            Qt::QueuedConnection);
    connect(m_importPlans, &QAction::triggered, m_files, &PlanFileActions::importPlans,
            Qt::QueuedConnection);
    connect(m_files, &PlanFileActions::importEnded, this, [this] {
        QWidget* now = window()->focusWidget();
        // The focus is restored only when it is nowhere or still inside these controls, and when
        // the menu part can take it.
        if ((!now || isAncestorOf(now)) && m_save->menuPart()->isEnabled())
            m_save->menuPart()->setFocus(Qt::OtherFocusReason);
    });

    // Each state signal refreshes every control at once, not only the one it names; the error and
    // unreadable-plans signals only rebuild the error line.
    connect(&plans, &PlansStore::plansChanged, this, &InvestmentPlanControls::showState);
    connect(&plans, &PlansStore::activePlanChanged, this, &InvestmentPlanControls::showState);
    connect(&plans, &PlansStore::loadingChanged, this, &InvestmentPlanControls::showState);
    connect(&plans, &PlansStore::savingChanged, this, &InvestmentPlanControls::showState);
    connect(&plans, &PlansStore::errorChanged, this, &InvestmentPlanControls::showError);
    connect(&plans, &PlansStore::unreadablePlansChanged, this, &InvestmentPlanControls::showError);
    connect(&locale, &LocaleStore::localeChanged, this, &InvestmentPlanControls::retranslate);
    connect(&viewport, &ViewportFlags::changed, this, &InvestmentPlanControls::applyViewport);
    // These three calls set texts, widths and enabled states once, since the signals only fire on
    // later changes.
    retranslate();
    applyViewport();
    showState();
}

InvestmentPlanControls::~InvestmentPlanControls() = default;

void InvestmentPlanControls::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Loading starts once, just after the first frame: reading the plans would take the CPU
    // that the window needs to appear. The state keeps what it loaded.
    if (!m_initializeAsked) {
        // Set before scheduling, so a later show schedules no second initialize.
        m_initializeAsked = true;
        afterFirstFrame(this, [this] { m_plans.initialize(); });
    }
}

void InvestmentPlanControls::retranslate()
{
    const LocaleStore& locale = m_locale;
    m_select->setTexts(locale.translate("plans.title"), locale.translate("plans.addNew"),
                       locale.translate("plans.defaultBadge"));
    m_warning->setText(locale.translate("plans.switchWarning"));
    m_save->setText(locale.translate("plans.save"));
    m_save->setMenuAccessibleName(locale.translate("plans.optionsMenu"));
    m_editName->setText(locale.translate("plans.optionsEdit"));
    m_setDefault->setText(locale.translate("plans.optionsSetDefault"));
    m_delete->setText(locale.translate("plans.optionsDelete"));
    m_exportPlan->setText(locale.translate("planFiles.exportPlan"));
    m_exportAll->setText(locale.translate("planFiles.exportAllPlans"));
    m_importPlans->setText(locale.translate("planFiles.importPlans"));
    // Dialogs not yet made are skipped; each one gets its texts when it is first created.
    for (PlanNameDialog* dialog : {m_newPlan, m_rename}) {
        if (dialog)
            retranslateDialog(dialog);
    }
    // The unreadable-plans line is translated text, so the error label is rebuilt in the new
    // language too.
    showError();
}

void InvestmentPlanControls::retranslateDialog(PlanNameDialog* dialog)
{
    const LocaleStore& locale = m_locale;
    // The dialog's identity chooses its keys, so m_newPlan must already hold the dialog when this
    // runs; newPlanDialog ensures this by assigning before calling.
    const bool creates = dialog == m_newPlan;
    dialog->setTexts(locale.translate(creates ? "plans.newPlanTitle" : "plans.renameTitle"),
                     locale.translate("plans.nameLabel"), locale.translate("plans.namePlaceholder"),
                     locale.translate(creates ? "plans.create" : "plans.renameAction"),
                     locale.translate("plans.cancel"), locale.translate("plans.closeDialog"));
}

PlanNameDialog* InvestmentPlanControls::newPlanDialog()
{
    if (!m_newPlan) {
        m_newPlan = makeDialog(QStringLiteral("newPlan"), &InvestmentPlanControls::confirmNewPlan);
        retranslateDialog(m_newPlan);
    }
    return m_newPlan;
}

PlanNameDialog* InvestmentPlanControls::renameDialog()
{
    if (!m_rename) {
        m_rename = makeDialog(QStringLiteral("renamePlan"), &InvestmentPlanControls::confirmRename);
        retranslateDialog(m_rename);
    }
    return m_rename;
}

PlanNameDialog* InvestmentPlanControls::makeDialog(const QString& purpose,
                                                   void (InvestmentPlanControls::*confirm)())
{
    auto* dialog = new PlanNameDialog(purpose, this);
    connect(dialog, &PlanNameDialog::confirmed, this, confirm);
    connect(dialog, &PlanNameDialog::cancelled, this, &InvestmentPlanControls::closeDialogs);
    // showState only updates dialogs that already exist, so a new dialog takes the current idle
    // state here.
    dialog->setConfirmEnabled(planActions(m_plans).dialogConfirmEnabled);
    return dialog;
}

void InvestmentPlanControls::applyViewport()
{
    // The closed field shows the badge only while wide; the open list always does.
    m_select->setBadgeVisible(m_viewport.largerThanSm());
    // The Save text hides and shows at the same breakpoint as the badge.
    m_save->setTextVisible(m_viewport.largerThanSm());
    if (m_viewport.fromSm()) {
        m_select->setFixedWidth(rem(19));
        m_select->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    } else {
        // The name is cut with an ellipsis before the row may widen a narrow page.
        m_select->setMinimumWidth(std::min(m_select->minimumSizeHint().width(), rem(6)));
        m_select->setMaximumWidth(QWIDGETSIZE_MAX);
        m_select->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    // Left alignment keeps the fixed-width selector at its own width; with no alignment, the
    // expanding selector fills the block.
    if (QLayoutItem* item = m_select->parentWidget()->layout()->itemAt(0))
        item->setAlignment(m_viewport.fromSm() ? Qt::AlignLeft : Qt::Alignment());
    // Invalidation makes the block's layout apply the new constraints and alignment.
    m_select->parentWidget()->layout()->invalidate();
}

void InvestmentPlanControls::showState()
{
    const PlanActions actions = planActions(m_plans);
    // With no active plan, the selector is given an empty id.
    m_select->setCurrentId(m_plans.activePlanId().value_or(QString()));
    m_select->setEnabled(actions.selectorEnabled);
    m_save->setEnabled(actions.saveEnabled);
    m_editName->setEnabled(actions.editNameEnabled);
    m_setDefault->setEnabled(actions.setDefaultEnabled);
    m_delete->setEnabled(actions.deleteEnabled);
    // The file items follow the file actions' own rules rather than planActions.
    m_exportPlan->setEnabled(m_files->canExportPlan());
    m_exportAll->setEnabled(m_files->canExportAll());
    m_importPlans->setEnabled(m_files->canImport());
    // Open dialogs follow the idle state, so their primary buttons stay disabled while a write or
    // a load runs.
    for (PlanNameDialog* dialog : {m_newPlan, m_rename}) {
        if (dialog)
            dialog->setConfirmEnabled(actions.dialogConfirmEnabled);
    }
}

void InvestmentPlanControls::showError()
{
    // The store error and the unreadable-plans count can both show, joined by a newline; with
    // neither, the label hides.
    QStringList lines;
    if (m_plans.error())
        lines.append(*m_plans.error());
    if (m_plans.unreadablePlans() > 0)
        lines.append(
            m_locale.translate("database.unreadablePlans", {{"count", m_plans.unreadablePlans()}}));
    m_error->setText(lines.join(u'\n'));
    m_error->setVisible(!lines.isEmpty());
}

void InvestmentPlanControls::openNewPlanDialog()
{
    newPlanDialog()->open(QString());
}

void InvestmentPlanControls::openRenameDialog()
{
    // Rename opens only with an active plan, prefilled with the plan's current name.
    if (const std::optional<InvestmentPlan> active = m_plans.activePlan())
        renameDialog()->open(active->name);
}

std::optional<QString> InvestmentPlanControls::acceptedName(PlanNameDialog* dialog)
{
    // Surrounding spaces are trimmed, so a name of spaces alone counts as blank.
    const QString name = dialog->text().trimmed();
    if (name.isEmpty()) {
        // Keeps the language it was made in until it is cleared.
        setNameError(m_locale.translate("plans.nameRequired"));
        return std::nullopt;
    }
    return name;
}

void InvestmentPlanControls::confirmNewPlan()
{
    // Confirmation is refused while loading or saving, so a dialog cannot start a second write.
    if (!planActions(m_plans).dialogConfirmEnabled)
        return;
    if (const std::optional<QString> name = acceptedName(m_newPlan))
        closeDialogsAfter(m_plans.saveAsNewPlan(*name));
}

void InvestmentPlanControls::confirmRename()
{
    // Rename also needs an active id, because the id is dereferenced for the write.
    if (!planActions(m_plans).dialogConfirmEnabled || !m_plans.activePlanId())
        return;
    if (const std::optional<QString> name = acceptedName(m_rename))
        closeDialogsAfter(m_plans.renamePlan(*m_plans.activePlanId(), *name));
}

void InvestmentPlanControls::closeDialogsAfter(const QFuture<void>& write)
{
    // The watcher deletes itself once it reports the end; both dialogs close and the name error is
    // cleared whatever the outcome.
    auto* watcher = new QFutureWatcher<void>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        closeDialogs();
    });
    watcher->setFuture(write);
}

void InvestmentPlanControls::returnFocusAfter(const QFuture<void>& write, QWidget* returnTo)
{
    // Where the window's focus went when the write disabled the control: usually nowhere.
    // The window's own, as an open menu may have taken the application's meanwhile.
    const QPointer<QWidget> droppedTo = window()->focusWidget();
    auto* watcher = new QFutureWatcher<void>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, droppedTo, returnTo] {
        watcher->deleteLater();
        // Still where the write left it, or within these controls: the user has not moved it.
        QWidget* now = window()->focusWidget();
        // Focus that is nowhere, still on the widget it fell to, or inside these controls counts
        // as not moved by the user.
        const bool untouched = !now || now == droppedTo.data() || isAncestorOf(now);
        // A target that is disabled or hidden when the write ends is left alone.
        if (untouched && returnTo->isEnabled() && returnTo->isVisible())
            returnTo->setFocus(Qt::OtherFocusReason);
    });
    watcher->setFuture(write);
}

void InvestmentPlanControls::closeDialogs()
{
    for (PlanNameDialog* dialog : {m_newPlan, m_rename}) {
        if (dialog)
            dialog->close();
    }
    // Clearing the name error means a dialog opened again later starts without the old message.
    setNameError({});
}

void InvestmentPlanControls::setNameError(const QString& error)
{
    // Both dialogs get the same error, whichever one was confirmed.
    for (PlanNameDialog* dialog : {m_newPlan, m_rename}) {
        if (dialog)
            dialog->setError(error);
    }
}

} // namespace vantorel
