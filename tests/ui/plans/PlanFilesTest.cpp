/*
 * Drives the plan controls' export and import through real widgets: the fixture puts
 * InvestmentPlanControls in a window over the context's plans store and gives it fake save and
 * open file dialogs whose answers each test sets beforehand. Menu items are fired either from the
 * keyboard through the Save split button's menu or by triggering the QAction itself, and both
 * helpers wait until the fake dialogs' call count rises, since the dialog comes up only once the
 * event loop turns. Tests then read written files back with readPlanFile, or work the import
 * preview's check boxes, labels and buttons found by object name. The store works asynchronously,
 * so each change is followed by waitIdle before the plan list is read.
 */
#include "state/CalculatorStore.h"
#include "state/PlanFile.h"
#include "state/PlansStore.h"
#include "support/FakeFileDialogs.h"
#include "support/ViewFixture.h"
#include "ui/controls/ModalDialog.h"
#include "ui/controls/SplitButton.h"
#include "ui/plans/InvestmentPlanControls.h"
#include "ui/plans/PlanFileActions.h"
#include "ui/plans/PlanImportDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gmock/gmock.h>

namespace vantorel::test {
namespace {

using namespace Qt::StringLiterals;

// The plan controls alone in a window over a real plan database, with file dialogs that
// answer what the test sets.
class PlanFilesTest : public ViewFixture {
protected:
    // The base fixture must run first, since the controls are built from its context, locale and
    // clock. The window has to be exposed and active before key clicks reach it, and the store
    // gets up to 20 s to initialize, with its error printed if it does not.
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_TRUE(files.isValid());
        window = std::make_unique<QWidget>();
        window->resize(1000, 700);
        auto* layout = new QVBoxLayout(window.get());
        // The window may be made narrower than the controls were wide.
        layout->setSizeConstraint(QLayout::SetNoConstraint);
        // The controls ask these two fakes instead of real file dialogs, which is why the tests
        // can read their call counts and asked titles afterwards.
        controls = new InvestmentPlanControls(context->plans(), *locale, context->viewport(), clock,
                                              saveDialog, openDialog);
        layout->addWidget(controls);
        layout->addStretch(1);
        // The viewport width is kept equal to the window width; the narrow-window test changes
        // both together.
        context->viewport().setWidth(1000);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return plans().initialized(); }, 20000))
            << plans().error().value_or(QString()).toStdString();
        waitIdle();
    }

    void TearDown() override
    {
        // The window and the controls it owns are destroyed before the base fixture's teardown,
        // since the controls were built over the context's plans store and viewport.
        window.reset();
        ViewFixture::TearDown();
    }

    PlansStore& plans() { return context->plans(); }

    // Both flags must be clear at once; an ASSERT failure here ends only this helper, not the test
    // that called it.
    void waitIdle()
    {
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !plans().loading() && !plans().saving(); }, 20000));
    }

    // Searches the whole window tree by object name and returns null when nothing matches, which
    // several tests rely on to show a dialog was never made.
    template <typename T = QWidget>
    T* child(const QString& name) const
    {
        return window->findChild<T*>(name);
    }

    QAction* action(const char* name) const { return child<QAction>(QString::fromLatin1(name)); }

    // Opens the Save button's menu from the keyboard and picks the item with the arrows.
    void chooseFromMenu(const char* name)
    {
        QAction* item = action(name);
        ASSERT_NE(item, nullptr) << name;
        auto* save = child<SplitButton>(u"planSaveSplitButton"_s);
        auto* menuPart = save->findChild<QPushButton*>(u"menuPushButton"_s);
        menuPart->setFocus();
        QTest::keyClick(menuPart, Qt::Key_Space);
        QMenu* menu = save->menu();
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
        // At most ten steps, so an item that never becomes active ends in the ASSERT below instead
        // of an endless loop.
        for (int step = 0; step < 10 && menu->activeAction() != item; ++step)
            QTest::keyClick(menu, Qt::Key_Down);
        ASSERT_EQ(menu->activeAction(), item);
        // Counted before Return so that dialog calls from earlier steps cannot satisfy the wait
        // below.
        const int before = dialogCalls();
        QTest::keyClick(menu, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }));
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialogCalls() > before; }));
    }

    // Triggers a menu item as a shortcut would; its file dialog comes up once the event
    // loop turns.
    void run(const char* name)
    {
        // Counted before the trigger, as in chooseFromMenu, so only this action's dialog ends the
        // wait.
        const int before = dialogCalls();
        action(name)->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialogCalls() > before; }));
    }
    // The sum of both fakes' call counts lets one wait cover whichever dialog the action opens.
    int dialogCalls() const { return saveDialog.calls + openDialog.calls; }

    // A plan made through the state, as an earlier session would have left it; it is active.
    QString addPlan(const QString& name, double years)
    {
        // The new plan becomes active, so updateParam followed by saveActivePlan stores the years
        // into it; the returned id is empty if no plan is active.
        plans().saveAsNewPlan(name);
        waitIdle();
        context->calculator().updateParam(ParamField::Years, years);
        plans().saveActivePlan();
        waitIdle();
        return plans().activePlanId().value_or(QString());
    }

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = QDir(files.path()).filePath(name);
        // QFile's destructor closes and flushes the file when the helper returns, before the
        // caller uses the path.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // A file of three plans: "Lake" and "Garden" can be imported, the third's years cannot.
    QString mixedFile()
    {
        QList<InvestmentPlan> written;
        for (const auto& [name, years] :
             {std::pair(u"Lake"_s, 7.0), std::pair(u"Garden"_s, 9.0), std::pair(u"Rock"_s, 3.0)}) {
            InvestmentPlan plan;
            plan.name = name;
            plan.params = defaultParams();
            plan.params.years = years;
            plan.params.withdrawal = WithdrawalConfig{3, 6, Frequency::Monthly, 150};
            plan.params.contributionOverrides = {{2, 0.0}};
            plan.currency = u"CHF"_s;
            plan.locale = "de";
            written.append(plan);
        }
        // Written through writePlanFile so the format and version fields are the real ones; only
        // the third plan's years are changed below.
        QJsonObject file = QJsonDocument::fromJson(writePlanFile(written, clock.nowUtc())).object();
        QJsonArray list = file[u"plans"_s].toArray();
        // QJsonObject and QJsonArray are values, so each edited level is written back in turn:
        // params into rock, rock into the list, the list into the file.
        QJsonObject rock = list[2].toObject();
        QJsonObject params = rock[u"params"_s].toObject();
        // Zero years is outside the 1 to 100 range the preview reports for this row.
        params[u"years"_s] = 0;
        rock[u"params"_s] = params;
        list[2] = rock;
        file[u"plans"_s] = list;
        return writeFile(u"mixed.json"_s, QJsonDocument(file).toJson());
    }

    PlanImportDialog* preview() const { return controls->fileActions()->importDialog(); }
    QCheckBox* check(int row) const
    {
        return child<QCheckBox>(u"planImportCheck"_s + QString::number(row));
    }

    QStringList planNames()
    {
        QStringList names;
        for (const InvestmentPlan& plan : plans().plans())
            names << plan.name;
        return names;
    }

    QTemporaryDir files;
    FakeSaveFileDialog saveDialog;
    FakeOpenFileDialog openDialog;
    std::unique_ptr<QWidget> window;
    InvestmentPlanControls* controls = nullptr;
};

TEST_F(PlanFilesTest, ExportPlanAndExportAllWriteThePlansUnderTheProposedNames)
{
    addPlan(u"Home"_s, 12);
    // Unsaved edits are not part of the stored plan, nor of its file.
    context->calculator().updateParam(ParamField::Years, 40.0);

    saveDialog.answer = QDir(files.path()).filePath(u"one.json"_s);
    chooseFromMenu("exportPlanAction");
    EXPECT_EQ(saveDialog.calls, 1);
    // The proposed name joins the plan name with the test clock's date.
    EXPECT_EQ(saveDialog.askedName, u"vantorel-Home-2025-01-15.json"_s);
    EXPECT_EQ(saveDialog.askedTitle, u"Export plan"_s);
    EXPECT_THAT(saveDialog.askedFilter.toStdString(), ::testing::HasSubstr("*.json"));
    EXPECT_EQ(saveDialog.askedParent, window.get());
    const PlanFileContents one = readPlanFile(saveDialog.answer);
    ASSERT_FALSE(one.error);
    ASSERT_EQ(one.plans.size(), 1);
    EXPECT_EQ(one.plans[0].name, u"Home"_s);
    EXPECT_EQ(one.plans[0].snapshot->params, plans().activePlan()->params);
    EXPECT_EQ(one.plans[0].snapshot->params.years, 12);

    // The export dialog title follows the German language, while the proposed file name below
    // stays untranslated.
    locale->setLocale("de");
    saveDialog.answer = QDir(files.path()).filePath(u"all.json"_s);
    chooseFromMenu("exportAllPlansAction");
    EXPECT_EQ(saveDialog.askedName, u"vantorel-plans-2025-01-15.json"_s);
    EXPECT_EQ(saveDialog.askedTitle, u"Alle Pläne exportieren"_s);
    const PlanFileContents all = readPlanFile(saveDialog.answer);
    ASSERT_FALSE(all.error);
    // Two plans: the default one and Home.
    ASSERT_EQ(all.plans.size(), 2);
    // As the list shows them: the default plan first.
    EXPECT_EQ(all.plans[0].name, u"My Default Plan"_s);
    EXPECT_EQ(all.plans[1].name, u"Home"_s);
    EXPECT_EQ(child<ModalDialog>(u"planExportFailedDialog"_s), nullptr);
}

TEST_F(PlanFilesTest, AnExportThatCannotBeWrittenNamesThePathAndTheReasonAndACancelWritesNothing)
{
    // An empty answer is a cancelled dialog: it is asked once, no file appears and no failure
    // dialog is made.
    saveDialog.answer.clear();
    run("exportPlanAction");
    EXPECT_EQ(saveDialog.calls, 1);
    EXPECT_TRUE(QDir(files.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(child<ModalDialog>(u"planExportFailedDialog"_s), nullptr);

#ifdef Q_OS_UNIX
    // No one may create files in /proc/self, the super-user included.
    const QString target = u"/proc/self/plans.json"_s;
#else
    // The parent folder "missing" is never created, so the save cannot succeed.
    const QString target = QDir(files.path()).filePath(u"missing/plans.json"_s);
#endif
    saveDialog.answer = target;
    run("exportAllPlansAction");
    auto* failure = child<ModalDialog>(u"planExportFailedDialog"_s);
    ASSERT_NE(failure, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return failure->isOpen(); }));
    EXPECT_EQ(failure->title(), u"Export failed"_s);
    const QString message = child<QLabel>(u"planExportFailedMessageLabel"_s)->text();
    // The path is shown with native separators; whatever follows the prefix is the reason, which
    // must not be empty.
    const QString prefix =
        u"The file "_s + QDir::toNativeSeparators(target) + u" could not be saved: "_s;
    EXPECT_TRUE(message.startsWith(prefix)) << message.toStdString();
    EXPECT_GT(message.size(), prefix.size()) << "no reason given";
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(PlanFilesTest, ImportCreatesTheChosenPlansAsNewPlansAndNoneBecomesTheDefault)
{
    // Taken before the import so the test can show afterwards that the default, the active plan
    // and the calculator were left alone.
    const InvestmentPlan defaultBefore = *plans().defaultPlan();
    const QString activeBefore = *plans().activePlanId();
    const SimulationParams paramsBefore = context->calculator().params();
    openDialog.answer = mixedFile();
    // As a shortcut would: the menu's own keyboard path is walked by the export test.
    run("importPlansAction");
    EXPECT_EQ(openDialog.calls, 1);
    EXPECT_EQ(openDialog.askedTitle, u"Import plans"_s);
    EXPECT_THAT(openDialog.askedFilter.toStdString(), ::testing::HasSubstr("*.json"));
    EXPECT_EQ(openDialog.askedParent, window.get());

    ASSERT_NE(preview(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview()->isOpen(); }));
    EXPECT_EQ(preview()->dialog()->title(), u"Import plans"_s);
    // One row per plan in the file, the invalid one included.
    ASSERT_EQ(preview()->rowCount(), 3);
    // Valid plans start checked, the invalid one cannot be checked and says why.
    EXPECT_TRUE(check(0)->isChecked() && check(0)->isEnabled());
    EXPECT_TRUE(check(1)->isChecked() && check(1)->isEnabled());
    EXPECT_FALSE(check(2)->isChecked() || check(2)->isEnabled());
    EXPECT_EQ(check(0)->accessibleName(), u"Lake"_s);
    EXPECT_TRUE(child<QLabel>(u"planImportDetail0"_s)->text().startsWith(u"Final value: "_s));
    EXPECT_TRUE(child<QLabel>(u"planImportDetail0"_s)->text().contains(u"CHF"_s));
    // The plan number counts from one, so row 2 is "Plan 3".
    EXPECT_EQ(child<QLabel>(u"planImportDetail2"_s)->text(),
              u"Plan 3 (“Rock”): Years must be between 1 and 100"_s);
    EXPECT_EQ(check(2)->accessibleDescription(), child<QLabel>(u"planImportDetail2"_s)->text());

    // The keyboard alone: the first plan has the focus; Tab to the second, Space clears it,
    // Tab skips the disabled third and reaches Import.
    const auto focused = [] { return QApplication::focusWidget(); };
    // The first check box gets the focus when the preview opens.
    EXPECT_EQ(focused(), check(0));
    QTest::keyClick(focused(), Qt::Key_Tab);
    ASSERT_EQ(focused(), check(1));
    QTest::keyClick(check(1), Qt::Key_Space);
    EXPECT_FALSE(check(1)->isChecked());
    QTest::keyClick(check(1), Qt::Key_Tab);
    auto* import = child<QPushButton>(u"planImportConfirmButton"_s);
    ASSERT_EQ(focused(), import);
    EXPECT_EQ(import->text(), u"Import"_s);
    QTest::keyClick(import, Qt::Key_Space);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !preview()->isOpen(); }, 20000));
    waitIdle();
    EXPECT_FALSE(plans().error().has_value()) << plans().error()->toStdString();
    // Only Lake is created: Garden was unchecked with Space and Rock could not be checked.
    EXPECT_EQ(planNames(), (QStringList{u"My Default Plan"_s, u"Lake"_s}));
    // Index 1, because the default plan comes first in the list.
    const InvestmentPlan lake = plans().plans().at(1);
    EXPECT_FALSE(lake.isDefault);
    EXPECT_EQ(lake.params.years, 7);
    EXPECT_EQ(lake.params.withdrawal, (WithdrawalConfig{3, 6, Frequency::Monthly, 150}));
    EXPECT_EQ(lake.currency, u"CHF"_s);
    EXPECT_EQ(plans().defaultPlan()->id, defaultBefore.id);
    // Nothing is activated or applied.
    EXPECT_EQ(*plans().activePlanId(), activeBefore);
    EXPECT_EQ(context->calculator().params(), paramsBefore);

    // Stored, not only shown.
    plans().refreshPlans();
    waitIdle();
    EXPECT_EQ(planNames(), (QStringList{u"My Default Plan"_s, u"Lake"_s}));
}

TEST_F(PlanFilesTest, AFileThatCannotBeReadShowsWhyAndCreatesNothing)
{
    QByteArray huge = "{\"format\": \"vantorel-plans\", \"version\": 1, \"plans\": []}";
    // A valid header followed by MaxPlanFileBytes spaces, so the file is larger than the limit
    // while still being well-formed JSON.
    huge.append(QByteArray(MaxPlanFileBytes, ' '));
    struct Case {
        QString path;
        QString message;
    };
    // An empty expected message means the case is compared only with readPlanFile's own English
    // error text.
    const Case cases[] = {
        {writeFile(u"text.json"_s, "not json at all"), {}},
        {writeFile(u"other.json"_s, R"({"format": "something", "version": 1, "plans": []})"),
         u"The file is not a Vantorel plans file."_s},
        {writeFile(u"huge.json"_s, huge), u"The file is larger than 5 MiB, so it was not read."_s},
        {QDir(files.path()).filePath(u"gone.json"_s), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        openDialog.answer = c.path;
        run("importPlansAction");
        // A QPointer turns null once the dialog is deleted, which the wait below uses so the next
        // case does not find the previous case's dialog.
        QPointer<ModalDialog> failure = child<ModalDialog>(u"planImportFailedDialog"_s);
        ASSERT_NE(failure, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return failure->isOpen(); }));
        EXPECT_EQ(failure->title(), u"Import failed"_s);
        const QString message = child<QLabel>(u"planImportFailedMessageLabel"_s)->text();
        // Each case must fail in readPlanFile too, since its error is dereferenced here.
        EXPECT_EQ(message, readPlanFile(c.path).error->message("en"));
        if (!c.message.isEmpty()) {
            EXPECT_EQ(message, c.message);
        }
        // A failed read either never builds a preview or leaves it closed.
        EXPECT_TRUE(preview() == nullptr || !preview()->isOpen());
        auto* close = child<QPushButton>(u"planImportFailedCloseButton"_s);
        QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return failure.isNull(); }));
    }
    waitIdle();
    EXPECT_EQ(planNames(), QStringList{u"My Default Plan"_s});
}

TEST_F(PlanFilesTest, CancellingTheFileOrThePreviewCreatesNothing)
{
    // A cancelled open dialog builds no preview and no failure dialog.
    openDialog.answer.clear();
    run("importPlansAction");
    EXPECT_EQ(openDialog.calls, 1);
    EXPECT_EQ(preview(), nullptr);
    EXPECT_EQ(child<ModalDialog>(u"planImportFailedDialog"_s), nullptr);

    openDialog.answer = mixedFile();
    // Cancel, then Esc, then the close button.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        run("importPlansAction");
        ASSERT_NE(preview(), nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return preview()->isOpen(); }));
        if (way == 0) {
            auto* cancel = child<QPushButton>(u"planImportCancelButton"_s);
            EXPECT_EQ(cancel->text(), u"Cancel"_s);
            QTest::mouseClick(cancel, Qt::LeftButton, {}, cancel->rect().center());
        } else if (way == 1) {
            // Escape goes to whatever widget in the preview holds the focus.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else {
            preview()->close();
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return !preview()->isOpen(); }));
    }
    waitIdle();
    EXPECT_EQ(planNames(), QStringList{u"My Default Plan"_s});
    // Closing the preview in any of the three ways starts no save.
    EXPECT_FALSE(plans().saving());
}

TEST_F(PlanFilesTest, ImportCannotBePressedWithNothingChosenAndTheMenuFollowsTheLanguage)
{
    openDialog.answer = mixedFile();
    run("importPlansAction");
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview() && preview()->isOpen(); }));
    auto* import = child<QPushButton>(u"planImportConfirmButton"_s);
    // Import is enabled while at least one valid plan is checked.
    EXPECT_TRUE(import->isEnabled());
    // After this click and the click on the second name, no plan is checked and Import turns
    // disabled.
    QTest::mouseClick(check(0), Qt::LeftButton, {}, check(0)->rect().center());
    // A click on a plan's name toggles its box, as on a check box's own text.
    auto* name = child<QLabel>(u"planImportName1"_s);
    QTest::mouseClick(name, Qt::LeftButton, {}, name->rect().center());
    EXPECT_FALSE(check(1)->isChecked());
    EXPECT_FALSE(import->isEnabled());
    // Clicking the disabled plan's name checks nothing.
    auto* rock = child<QLabel>(u"planImportName2"_s);
    QTest::mouseClick(rock, Qt::LeftButton, {}, rock->rect().center());
    EXPECT_FALSE(check(2)->isChecked());
    EXPECT_FALSE(import->isEnabled());
    // The preview is only closed, not deleted, so it can still be read after the language changes
    // below.
    preview()->close();

    for (const auto& [code, texts] :
         {std::pair(LocaleCode("ro"),
                    QStringList{u"Exportă planul…"_s, u"Exportă toate planurile…"_s,
                                u"Importă planuri…"_s}),
          std::pair(LocaleCode("de"),
                    QStringList{u"Plan exportieren…"_s, u"Alle Pläne exportieren…"_s,
                                u"Pläne importieren…"_s})}) {
        // Each language is set in turn; the menu texts must follow it, ending in German.
        locale->setLocale(code);
        EXPECT_EQ(action("exportPlanAction")->text(), texts[0]);
        EXPECT_EQ(action("exportAllPlansAction")->text(), texts[1]);
        EXPECT_EQ(action("importPlansAction")->text(), texts[2]);
    }
    // The closed preview also follows the language last set, German.
    EXPECT_EQ(preview()->dialog()->title(), u"Pläne importieren"_s);
    EXPECT_EQ(import->text(), u"Importieren"_s);
}

// At 320 px the preview stays inside the window, names and messages wrap, and a long list
// scrolls while Import and Cancel stay in sight.
TEST_F(PlanFilesTest, ThePreviewFitsANarrowWindow)
{
    QList<InvestmentPlan> many;
    // Forty plans with long names, enough to need wrapping and scrolling at 320 px.
    for (int index = 0; index < 40; ++index) {
        InvestmentPlan plan;
        plan.name = u"A rather long plan name for the narrow window, number "_s +
                    QString::number(index + 1);
        plan.params = defaultParams();
        plan.currency = u"EUR"_s;
        plan.locale = "en";
        many.append(plan);
    }
    openDialog.answer = writeFile(u"many.json"_s, writePlanFile(many, clock.nowUtc()));
    context->viewport().setWidth(320);
    window->resize(320, 560);
    // The window may refuse to shrink; on failure the minimum size hints show which widget holds
    // it wide.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->width() == 320; }))
        << window->width() << " " << window->minimumSizeHint().width() << " "
        << controls->minimumSizeHint().width();
    run("importPlansAction");
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview() && preview()->isOpen(); }));
    // Lets the layout settle after the preview opens, before sizes are read.
    QCoreApplication::processEvents();

    const QRect inside = window->rect();
    for (const char* name : {"planImportConfirmButton", "planImportCancelButton", "planImportName0",
                             "planImportDetail0"}) {
        auto* widget = child<QWidget>(QString::fromLatin1(name));
        ASSERT_NE(widget, nullptr) << name;
        // Each widget's rectangle mapped into window coordinates must lie fully inside the window.
        const QRect box(widget->mapTo(window.get(), QPoint(0, 0)), widget->size());
        EXPECT_TRUE(inside.contains(box)) << name;
    }
    auto* title = child<QLabel>(u"planImportName0"_s);
    // The whole name, on more than one line.
    EXPECT_GT(title->height(), 1.5 * title->fontMetrics().height());
    // No less tall than its wrapped text needs at its width, so no line is cut off.
    EXPECT_GE(title->height(), title->heightForWidth(title->width()));
    auto* area = child<QWidget>(u"planImportScrollArea"_s);
    // The scroll area is shorter than the list it holds, so the list scrolls while the buttons
    // stay inside the window.
    EXPECT_LT(area->height(), child<QWidget>(u"planImportList"_s)->height());
}

} // namespace
} // namespace vantorel::test
