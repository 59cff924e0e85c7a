#include "state/CalculatorStore.h"
#include "state/PlansStore.h"
#include "support/FakeFileDialogs.h"
#include "support/ViewFixture.h"
#include "ui/controls/ModalDialog.h"
#include "ui/controls/PopupShadow.h"
#include "ui/controls/SplitButton.h"
#include "ui/plans/InvestmentPlanControls.h"
#include "ui/plans/PlanListModel.h"
#include "ui/plans/PlanListPopup.h"
#include "ui/plans/PlanNameDialog.h"
#include "ui/plans/PlanSelect.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <utility>

namespace vantorel::test {
namespace {

using ::testing::ElementsAre;

// The plan controls alone in a window, over a real plan database in a temporary folder.
class PlanControlsTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        window = std::make_unique<QWidget>();
        window->resize(1000, 700);
        auto* layout = new QVBoxLayout(window.get());
        controls = new InvestmentPlanControls(plans(), *locale, context->viewport(), clock,
                                              saveDialog, openDialog);
        layout->addWidget(controls);
        layout->addStretch(1);
        setWidth(1280);
    }

    void TearDown() override
    {
        window.reset();
        ViewFixture::TearDown();
    }

    PlansStore& plans() { return context->plans(); }
    CalculatorStore& calculator() { return context->calculator(); }

    void setWidth(int width) { context->viewport().setWidth(width); }

    void showWindow()
    {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Until no operation of the plans state runs any more.
    void waitIdle()
    {
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !plans().loading() && !plans().saving(); }, 20000));
    }

    void showAndLoad()
    {
        showWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return plans().initialized(); }, 20000))
            << plans().error().value_or(QString()).toStdString();
        waitIdle();
    }

    // A plan made through the state, as an earlier session would have left it; it is active.
    QString addPlan(const QString& name, double years)
    {
        plans().saveAsNewPlan(name);
        waitIdle();
        calculator().updateParam(ParamField::Years, years);
        plans().saveActivePlan();
        waitIdle();
        return plans().activePlanId().value_or(QString());
    }

    template <typename T = QWidget>
    T* find(const char* name) const
    {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    PlanSelect* select() const { return find<PlanSelect>("planSelectCombo"); }
    SplitButton* save() const { return find<SplitButton>("planSaveSplitButton"); }
    QListView* list() const { return select()->popup()->findChild<QListView*>(); }
    QAction* action(const char* name) const { return find<QAction>(name); }
    QString labelText(const char* name) const { return find<QLabel>(name)->text(); }

    // Opens the Save button's menu from the keyboard and picks the item with the arrows.
    void chooseFromMenu(QAction* item)
    {
        auto* menuPart = save()->findChild<QPushButton*>(QStringLiteral("menuPushButton"));
        menuPart->setFocus();
        QTest::keyClick(menuPart, Qt::Key_Space);
        QMenu* menu = save()->menu();
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
        for (int step = 0; step < 8 && menu->activeAction() != item; ++step)
            QTest::keyClick(menu, Qt::Key_Down);
        ASSERT_EQ(menu->activeAction(), item);
        QTest::keyClick(menu, Qt::Key_Return);
    }

    FakeSaveFileDialog saveDialog;
    FakeOpenFileDialog openDialog;
    std::unique_ptr<QWidget> window;
    InvestmentPlanControls* controls = nullptr;
};

TEST_F(PlanControlsTest, TheFirstShowingLoadsThePlansWithEverythingDisabledMeanwhile)
{
    EXPECT_FALSE(plans().loading());
    EXPECT_FALSE(plans().initialized());
    // Loading begins once the window is on screen, and nothing can be used until it ends.
    std::optional<std::pair<bool, bool>> enabledWhileLoading;
    QObject::connect(&plans(), &PlansStore::loadingChanged, window.get(), [&] {
        if (plans().loading() && !enabledWhileLoading)
            enabledWhileLoading = {select()->isEnabled(), save()->isEnabled()};
    });
    showWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return plans().initialized(); }, 20000));
    ASSERT_TRUE(enabledWhileLoading.has_value());
    EXPECT_FALSE(enabledWhileLoading->first);
    EXPECT_FALSE(enabledWhileLoading->second);
    waitIdle();

    const InvestmentPlan active = *plans().activePlan();
    EXPECT_EQ(active.name, QStringLiteral("My Default Plan"));
    EXPECT_TRUE(select()->isEnabled());
    EXPECT_TRUE(save()->isEnabled());
    EXPECT_EQ(select()->currentId(), active.id);
    EXPECT_EQ(select()->shownName(), QStringLiteral("My Default Plan"));
    EXPECT_TRUE(select()->showsBadge());
    EXPECT_EQ(select()->accessibleName(), QStringLiteral("Investment Plan"));
    EXPECT_EQ(labelText("planSwitchWarningLabel"),
              QStringLiteral("Switching plans will replace the current configuration."));
    EXPECT_FALSE(find("planErrorLabel")->isVisible());
    // The default plan can be renamed, but neither made default again nor deleted.
    EXPECT_TRUE(action("editPlanNameAction")->isEnabled());
    EXPECT_FALSE(action("setDefaultPlanAction")->isEnabled());
    EXPECT_FALSE(action("deletePlanAction")->isEnabled());

    // Hidden and shown again, the controls do not load a second time.
    QSignalSpy loading(&plans(), &PlansStore::loadingChanged);
    window->hide();
    window->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(loading.count(), 0);
}

TEST_F(PlanControlsTest, TheKeyboardAloneOpensTheListFindsAPlanByNameAndChoosesIt)
{
    showAndLoad();
    const QString beta = addPlan(QStringLiteral("Beta"), 12);
    addPlan(QStringLiteral("Alpha"), 8);
    const QString main = plans().defaultPlan()->id;
    plans().setActivePlan(main);
    waitIdle();
    calculator().updateParam(ParamField::Years, 30.0);

    select()->setFocus();
    QTest::keyClick(select(), Qt::Key_Down);
    ASSERT_TRUE(select()->isPopupOpen());
    // Default first, then by name; the active plan is where the keyboard starts.
    const QAbstractItemModel* model = list()->model();
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->index(1, 0).data().toString(), QStringLiteral("Alpha"));
    EXPECT_EQ(list()->currentIndex().row(), 0);
    EXPECT_TRUE(list()->hasFocus());
    // The open list casts its shadow on the window beneath it.
    auto* popup = list()->window();
    auto* shadow = window->findChild<PopupShadow*>();
    ASSERT_NE(shadow, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shadow->isVisible(); }));
    EXPECT_EQ(shadow->box().size(), popup->size());
    EXPECT_TRUE(shadow->geometry().contains(
        QRect(window->mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->size())));

    QTest::keyClicks(list(), QStringLiteral("b"));
    EXPECT_EQ(list()->currentIndex().data(PlanListModel::IdRole).toString(), beta);
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_FALSE(select()->isPopupOpen());
    EXPECT_FALSE(shadow->isVisible());
    // Applied at once: the plan's stored values replace the unsaved edit.
    EXPECT_EQ(plans().activePlanId(), beta);
    EXPECT_EQ(calculator().params().years, 12);
    EXPECT_EQ(select()->shownName(), QStringLiteral("Beta"));
    EXPECT_FALSE(select()->showsBadge());
    EXPECT_TRUE(select()->hasFocus());

    // Esc closes without a choice; the arrows and Enter choose; choosing the active plan
    // again brings its stored values back.
    QTest::keyClick(select(), Qt::Key_Space);
    ASSERT_TRUE(select()->isPopupOpen());
    QTest::keyClick(list(), Qt::Key_Up);
    QTest::keyClick(list(), Qt::Key_Escape);
    EXPECT_FALSE(select()->isPopupOpen());
    EXPECT_EQ(plans().activePlanId(), beta);
    calculator().updateParam(ParamField::Years, 44.0);
    QTest::keyClick(select(), Qt::Key_F4);
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_EQ(plans().activePlanId(), beta);
    EXPECT_EQ(calculator().params().years, 12);
    waitIdle();
    EXPECT_FALSE(plans().error().has_value());

    // Typing on the closed field opens the list at the plan so named.
    QTest::keyClicks(select(), QStringLiteral("M"));
    ASSERT_TRUE(select()->isPopupOpen());
    EXPECT_EQ(list()->currentIndex().data(PlanListModel::IdRole).toString(), main);
    QTest::keyClick(list(), Qt::Key_Escape);
}

TEST_F(PlanControlsTest, TheFooterButtonOfTheListOpensTheNewPlanDialog)
{
    showAndLoad();
    select()->setFocus();
    QTest::keyClick(select(), Qt::Key_Down);
    ASSERT_TRUE(select()->isPopupOpen());
    auto* add = select()->popup()->findChild<QPushButton*>(QStringLiteral("addPlanButton"));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->text(), QStringLiteral("Add new plan"));
    // Down past the last plan reaches the footer, Up goes back, Tab comes again.
    QTest::keyClick(list(), Qt::Key_Down);
    EXPECT_TRUE(add->hasFocus());
    QTest::keyClick(add, Qt::Key_Down);
    EXPECT_TRUE(add->hasFocus());
    QTest::keyClick(add, Qt::Key_Up);
    EXPECT_TRUE(list()->hasFocus());
    QTest::keyClick(list(), Qt::Key_Tab);
    ASSERT_TRUE(add->hasFocus());
    QTest::keyClick(add, Qt::Key_Return);

    EXPECT_FALSE(select()->isPopupOpen());
    PlanNameDialog* dialog = controls->newPlanDialog();
    ASSERT_TRUE(dialog->isOpen());
    EXPECT_EQ(dialog->dialog()->title(), QStringLiteral("New Investment Plan"));
    auto* input = find<QLineEdit>("newPlanNameInput");
    EXPECT_TRUE(input->hasFocus());
    EXPECT_EQ(input->text(), QString());
    EXPECT_EQ(input->placeholderText(), QStringLiteral("e.g. Retirement 2045"));
    EXPECT_EQ(find<QPushButton>("newPlanConfirmButton")->text(), QStringLiteral("Create plan"));
    EXPECT_EQ(find<QPushButton>("newPlanCancelButton")->text(), QStringLiteral("Cancel"));
}

// Tab goes as the eye does: the close button at the top right before the name field.
TEST_F(PlanControlsTest, TheNameDialogsTabOrderStartsAtTheCloseButton)
{
    showAndLoad();
    for (PlanNameDialog* dialog : {controls->newPlanDialog(), controls->renameDialog()}) {
        dialog->open(QStringLiteral("Plan"));
        const QString purpose = dialog == controls->newPlanDialog() ? QStringLiteral("newPlan")
                                                                    : QStringLiteral("renamePlan");
        SCOPED_TRACE(purpose.toStdString());
        auto* input =
            find<QLineEdit>((purpose + QStringLiteral("NameInput")).toLatin1().constData());
        ASSERT_TRUE(input->hasFocus());
        QTest::keyClick(input, Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("closeToolButton"));
        QStringList order;
        for (int step = 0; step < 4; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
        }
        EXPECT_EQ(order, (QStringList{purpose + QStringLiteral("NameInput"),
                                      purpose + QStringLiteral("ConfirmButton"),
                                      purpose + QStringLiteral("CancelButton"),
                                      QStringLiteral("closeToolButton")}));
        dialog->close();
    }
}

// The dialogs are made when first needed, in the language of that moment, and follow the
// language from then on.
TEST_F(PlanControlsTest, ADialogMadeAfterALanguageChangeSpeaksThatLanguage)
{
    showAndLoad();
    EXPECT_EQ(controls->findChild<PlanNameDialog*>(), nullptr);
    locale->setLocale("de");
    EXPECT_EQ(controls->newPlanDialog()->dialog()->title(),
              QStringLiteral("Neuer Investment Plan"));
    EXPECT_EQ(controls->renameDialog()->dialog()->title(),
              QStringLiteral("Investment Plan umbenennen"));
    locale->setLocale("ro");
    EXPECT_EQ(controls->newPlanDialog()->dialog()->title(),
              QStringLiteral("Plan de investiții nou"));
    EXPECT_EQ(find<QPushButton>("renamePlanCancelButton")->text(), QStringLiteral("Renunța"));
}

TEST_F(PlanControlsTest, CreatingAPlanRefusesABlankNameTrimsTheNameAndClosesWhenDone)
{
    showAndLoad();
    const InvestmentPlan main = *plans().activePlan();
    calculator().updateParam(ParamField::Years, 33.0);

    controls->newPlanDialog()->open({});
    auto* input = find<QLineEdit>("newPlanNameInput");
    auto* error = find<QLabel>("newPlanNameErrorLabel");
    auto* create = find<QPushButton>("newPlanConfirmButton");
    QTest::keyClicks(input, QStringLiteral("   "));
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_TRUE(controls->newPlanDialog()->isOpen());
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), QStringLiteral("Plan name is required."));
    EXPECT_EQ(plans().plans().size(), 1);

    input->clear();
    QTest::keyClicks(input, QStringLiteral("  Retirement \"2045\" "));
    // As an input method enters it.
    input->insert(QStringLiteral("\U0001F600  "));
    QTest::mouseClick(create, Qt::LeftButton);
    // The dialog waits for the write, which no second press can start again.
    EXPECT_TRUE(plans().saving());
    EXPECT_TRUE(controls->newPlanDialog()->isOpen());
    EXPECT_FALSE(create->isEnabled());
    EXPECT_FALSE(select()->isEnabled());
    EXPECT_FALSE(save()->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controls->newPlanDialog()->isOpen(); }, 20000));
    waitIdle();

    const InvestmentPlan created = *plans().activePlan();
    EXPECT_EQ(created.name, QStringLiteral("Retirement \"2045\" \U0001F600"));
    EXPECT_FALSE(created.isDefault);
    // From the default plan's stored values, not the unsaved edit.
    EXPECT_EQ(created.params, main.params);
    EXPECT_EQ(calculator().params().years, main.params.years);
    EXPECT_EQ(select()->shownName(), created.name);
    EXPECT_TRUE(create->isEnabled());
    // Reopened, the dialog starts empty and without the error.
    controls->newPlanDialog()->open({});
    EXPECT_EQ(input->text(), QString());
    EXPECT_FALSE(error->isVisible());
}

TEST_F(PlanControlsTest, RenamingShowsTheNameClearsTheErrorOnCancelAndKeepsTypedTextUntilReopened)
{
    showAndLoad();
    const QString other = addPlan(QStringLiteral("Other"), 15);
    chooseFromMenu(action("editPlanNameAction"));
    PlanNameDialog* dialog = controls->renameDialog();
    ASSERT_TRUE(dialog->isOpen());
    EXPECT_EQ(dialog->dialog()->title(), QStringLiteral("Rename Investment Plan"));
    auto* input = find<QLineEdit>("renamePlanNameInput");
    auto* error = find<QLabel>("renamePlanNameErrorLabel");
    auto* update = find<QPushButton>("renamePlanConfirmButton");
    EXPECT_EQ(input->text(), QStringLiteral("Other"));
    EXPECT_EQ(update->text(), QStringLiteral("Update name"));

    input->clear();
    QTest::mouseClick(update, Qt::LeftButton);
    EXPECT_EQ(error->text(), QStringLiteral("Plan name is required."));
    EXPECT_TRUE(error->isVisible());
    // The error keeps the language it was made in.
    locale->setLocale("de");
    EXPECT_EQ(error->text(), QStringLiteral("Plan name is required."));
    EXPECT_EQ(update->text(), QStringLiteral("Namen aktualisieren"));
    locale->setLocale("en");
    QTest::mouseClick(find<QPushButton>("renamePlanCancelButton"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isOpen());
    EXPECT_FALSE(error->isVisible());

    // Esc closes and keeps what was typed, until the next opening shows the name again.
    dialog->open(plans().activePlan()->name);
    QTest::keyClicks(input, QStringLiteral("Half"));
    QTest::keyClick(input, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isOpen());
    EXPECT_EQ(input->text(), QStringLiteral("Half"));
    chooseFromMenu(action("editPlanNameAction"));
    EXPECT_EQ(input->text(), QStringLiteral("Other"));

    const QString longName = QString(10000, QChar(u'\u05D0')) + QStringLiteral(" end");
    input->setText(QStringLiteral("  ") + longName + QStringLiteral("\t"));
    QTest::keyClick(input, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->isOpen(); }, 20000));
    waitIdle();
    EXPECT_EQ(plans().activePlan()->name, longName);
    EXPECT_EQ(plans().activePlanId(), other);
    // Whole in the state and in the field; cut only where it is drawn.
    EXPECT_EQ(select()->shownName(), longName);
    chooseFromMenu(action("editPlanNameAction"));
    EXPECT_EQ(input->text(), longName);
}

TEST_F(PlanControlsTest, SetAsDefaultAndDeleteFollowTheActivePlan)
{
    showAndLoad();
    const QString main = plans().activePlanId().value();
    const QString other = addPlan(QStringLiteral("Other"), 15);
    EXPECT_TRUE(action("setDefaultPlanAction")->isEnabled());
    EXPECT_TRUE(action("deletePlanAction")->isEnabled());

    chooseFromMenu(action("setDefaultPlanAction"));
    EXPECT_FALSE(save()->isEnabled());
    waitIdle();
    EXPECT_EQ(plans().defaultPlan()->id, other);
    EXPECT_EQ(plans().activePlanId(), other);
    EXPECT_TRUE(select()->showsBadge());
    EXPECT_FALSE(action("setDefaultPlanAction")->isEnabled());
    EXPECT_FALSE(action("deletePlanAction")->isEnabled());

    // Deleting the active plan that is not the default switches to the default one.
    plans().setActivePlan(main);
    waitIdle();
    calculator().updateParam(ParamField::Years, 3.0);
    chooseFromMenu(action("deletePlanAction"));
    waitIdle();
    EXPECT_THAT(plans().plans().size(), 1);
    EXPECT_EQ(plans().activePlanId(), other);
    EXPECT_EQ(calculator().params().years, 15);
    EXPECT_EQ(select()->shownName(), QStringLiteral("Other"));
}

// A write disables the control used; once it ends the keyboard user is back where they were,
// not at the start of the page.
TEST_F(PlanControlsTest, AfterAWriteFromTheKeyboardTheFocusReturnsToTheControlUsed)
{
    showAndLoad();
    const QString main = plans().activePlanId().value();
    addPlan(QStringLiteral("Other"), 15);
    auto* mainPart = save()->findChild<QPushButton*>(QStringLiteral("actionPushButton"));
    auto* menuPart = save()->findChild<QPushButton*>(QStringLiteral("menuPushButton"));
    // The window's focus: the offscreen platform does not give a window back its activation
    // after a menu.
    const auto focusIsOn = [this](QWidget* widget) {
        return QTest::qWaitFor([this, widget] { return window->focusWidget() == widget; });
    };

    calculator().updateParam(ParamField::Years, 21.0);
    mainPart->setFocus();
    QTest::keyClick(mainPart, Qt::Key_Space);
    EXPECT_FALSE(save()->isEnabled());
    waitIdle();
    EXPECT_EQ(plans().activePlan()->params.years, 21);
    EXPECT_TRUE(focusIsOn(mainPart));

    chooseFromMenu(action("setDefaultPlanAction"));
    waitIdle();
    EXPECT_EQ(plans().defaultPlan()->name, QStringLiteral("Other"));
    EXPECT_TRUE(focusIsOn(menuPart));

    plans().setActivePlan(main);
    waitIdle();
    chooseFromMenu(action("deletePlanAction"));
    waitIdle();
    EXPECT_EQ(plans().plans().size(), 1);
    EXPECT_TRUE(focusIsOn(select()));

    // Focus put elsewhere during the write stays there.
    auto* elsewhere = new QLineEdit(window.get());
    window->layout()->addWidget(elsewhere);
    elsewhere->show();
    mainPart->setFocus();
    QTest::keyClick(mainPart, Qt::Key_Return);
    elsewhere->setFocus();
    waitIdle();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->focusWidget(), elsewhere);
}

TEST_F(PlanControlsTest, SaveWritesTheCurrentValuesIntoTheActivePlan)
{
    showAndLoad();
    calculator().updateParam(ParamField::Years, 27.0);
    locale->setLocale("de");
    auto* main = save()->findChild<QPushButton*>(QStringLiteral("actionPushButton"));
    EXPECT_EQ(main->accessibleName(), QStringLiteral("Speichern"));
    QTest::mouseClick(main, Qt::LeftButton);
    EXPECT_FALSE(save()->isEnabled());
    waitIdle();
    EXPECT_TRUE(save()->isEnabled());
    EXPECT_EQ(plans().activePlan()->params.years, 27);
    EXPECT_EQ(plans().activePlan()->locale, "de");
}

TEST_F(PlanControlsTest, NarrowWindowsShowTheSaveIconAloneAndNoBadgeInTheClosedField)
{
    showAndLoad();
    // Shown or not, the badge leaves the field's height alone.
    const int height = select()->height();
    struct Case {
        int width;
        bool wide;
        int selectorWidth; // 0: the whole width of its block
    };
    for (const Case& c : {Case{1280, true, 304}, Case{641, true, 304}, Case{640, false, 304},
                          Case{639, false, 0}, Case{400, false, 0}}) {
        SCOPED_TRACE(c.width);
        setWidth(c.width);
        window->resize(c.width, 700);
        QCoreApplication::processEvents();
        EXPECT_EQ(save()->isTextVisible(), c.wide);
        EXPECT_EQ(save()->findChild<QPushButton*>(QStringLiteral("actionPushButton"))->text(),
                  c.wide ? QStringLiteral("Save") : QString());
        EXPECT_EQ(select()->showsBadge(), c.wide);
        EXPECT_EQ(select()->height(), height);
        EXPECT_EQ(select()->sizeHint().height(), height);
        const int blockWidth = find("planSelectorBlock")->width();
        EXPECT_EQ(select()->width(), c.selectorWidth ? c.selectorWidth : blockWidth);
        // The open list shows the badge at every width.
        select()->openPopup();
        ASSERT_TRUE(select()->isPopupOpen());
        EXPECT_TRUE(list()->model()->index(0, 0).data(PlanListModel::IsDefaultRole).toBool());
        EXPECT_EQ(select()->popup()->width(), select()->width());
        select()->popup()->hide();
    }
}

// The plans' file holds something else from before the plans state opens it: written later,
// it would race with the database's thread making a fresh one.
class ForeignPlanFileTest : public PlanControlsTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(dataFolder()));
        QFile notes(file());
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("Not plans.\n");
        notes.close();
        PlanControlsTest::SetUp();
    }

    QString file() const
    {
        return QDir(dataFolder()).filePath(QStringLiteral("vantorel-plans.sqlite3"));
    }
};

TEST_F(ForeignPlanFileTest, ADatabaseThatCannotBeOpenedDisablesThePlansAndSaysWhyInTheUiLanguage)
{
    const QString file = this->file();
    locale->setLocale("ro");

    showWindow();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !plans().loading() && plans().error().has_value(); }, 20000));
    auto* error = find<QLabel>("planErrorLabel");
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), QDir::toNativeSeparators(file) +
                                 QStringLiteral(" nu este o bază de date de planuri Vantorel. A "
                                                "rămas neschimbat."));
    EXPECT_FALSE(select()->isEnabled());
    EXPECT_FALSE(save()->isEnabled());
    EXPECT_EQ(select()->shownName(), QString());
    locale->setLocale("de");
    EXPECT_EQ(error->text(), QDir::toNativeSeparators(file) +
                                 QStringLiteral(" ist keine Vantorel-Plandatenbank. Die Datei "
                                                "wurde nicht verändert."));
    // The form keeps working on the calculator's own values.
    calculator().updateParam(ParamField::Years, 9.0);
    EXPECT_TRUE(calculator().results().has_value());
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("Not plans.\n"));
}

TEST_F(PlanControlsTest, AFailedWriteShowsInTheErrorLineAndTheNextWriteClearsIt)
{
    showAndLoad();
    const QString other = addPlan(QStringLiteral("Other"), 15);
    plans().removePlan(other);
    waitIdle();
    // A plan that is gone cannot be renamed.
    plans().renamePlan(other, QStringLiteral("Ghost"));
    waitIdle();
    auto* error = find<QLabel>("planErrorLabel");
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), QStringLiteral("This plan no longer exists."));
    QTest::mouseClick(save()->findChild<QPushButton*>(QStringLiteral("actionPushButton")),
                      Qt::LeftButton);
    waitIdle();
    EXPECT_FALSE(error->isVisible());
}

// The time of use written after every switch changes no name and no default: the list keeps
// its order and is not rebuilt.
TEST_F(PlanControlsTest, ASwitchUpdatesTheListInPlace)
{
    showAndLoad();
    const QString other = addPlan(QStringLiteral("Other"), 15);
    const QString main = plans().defaultPlan()->id;
    QSignalSpy resets(list()->model(), &QAbstractItemModel::modelReset);
    QSignalSpy rows(list()->model(), &QAbstractItemModel::dataChanged);
    for (const QString& id : {main, other}) {
        QFuture<void> switched = plans().setActivePlan(id);
        ASSERT_TRUE(QTest::qWaitFor([&] { return switched.isFinished(); }));
    }
    EXPECT_EQ(resets.count(), 0);
    EXPECT_FALSE(plans().error().has_value());
    plans().renamePlan(other, QStringLiteral("A first"));
    waitIdle();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(list()->model()->index(1, 0).data().toString(), QStringLiteral("A first"));
}

} // namespace
} // namespace vantorel::test
