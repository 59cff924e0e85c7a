#pragma once

#include <QFuture>
#include <QString>
#include <QWidget>

class QAction;
class QBoxLayout;
class QLabel;

namespace vantorel {

class Clock;
class LocaleStore;
class OpenFileDialog;
class PlanFileActions;
class PlanListModel;
class PlanNameDialog;
class PlanSelect;
class PlansStore;
class SaveFileDialog;
class SplitButton;
class ViewportFlags;

// The plan controls of the form's heading: the plan selector with its warning and error
// lines, and the Save split button with Edit name, Set as default, Delete plan and, after a
// separator, the plan files: Export plan, Export all plans and Import plans. It holds no
// plan data: it shows the plans state and calls its operations. The first time it is shown
// it starts loading the plans; while they load, or while a write runs, the selector, the Save
// button and the dialogs' primary buttons are disabled, so at most one write runs from here.
class InvestmentPlanControls : public QWidget {
    Q_OBJECT

public:
    // The clock dates exported files; the dialogs ask where plan files go and come from.
    InvestmentPlanControls(PlansStore& plans, LocaleStore& locale, ViewportFlags& viewport,
                           const Clock& clock, SaveFileDialog& saveDialog,
                           OpenFileDialog& openDialog, QWidget* parent = nullptr);
    ~InvestmentPlanControls() override;

    // Each dialog is made when first needed, which is seldom at start-up.
    PlanNameDialog* newPlanDialog();
    PlanNameDialog* renameDialog();
    PlanFileActions* fileActions() const { return m_files; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void retranslate();
    void retranslateDialog(PlanNameDialog* dialog);
    PlanNameDialog* makeDialog(const QString& purpose, void (InvestmentPlanControls::*confirm)());
    void applyViewport();
    void showState();
    void showError();

    void openNewPlanDialog();
    void openRenameDialog();
    void confirmNewPlan();
    void confirmRename();
    // A blank name is refused with the name error; the dialog stays open.
    std::optional<QString> acceptedName(PlanNameDialog* dialog);
    // Both dialogs close once the write has ended, whether it succeeded or not.
    void closeDialogsAfter(const QFuture<void>& write);
    // A write disables the control that started it, which drops the keyboard focus: once the
    // write has ended, the focus goes to `returnTo` unless the user has put it elsewhere.
    void returnFocusAfter(const QFuture<void>& write, QWidget* returnTo);
    void closeDialogs();
    void setNameError(const QString& error);

    PlansStore& m_plans;
    LocaleStore& m_locale;
    ViewportFlags& m_viewport;
    PlanListModel* m_model;
    QBoxLayout* m_row;
    PlanSelect* m_select;
    QLabel* m_warning;
    QLabel* m_error;
    SplitButton* m_save;
    QAction* m_editName;
    QAction* m_setDefault;
    QAction* m_delete;
    QAction* m_exportPlan;
    QAction* m_exportAll;
    QAction* m_importPlans;
    PlanFileActions* m_files;
    PlanNameDialog* m_newPlan = nullptr;
    PlanNameDialog* m_rename = nullptr;
    bool m_initializeAsked = false;
};

} // namespace vantorel
