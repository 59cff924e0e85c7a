#include "ui/results/goal/GoalDialog.h"

#include "engine/Simulation.h"
#include "localisation/LocaleStore.h"
#include "state/CalculatorStore.h"
#include "state/PlansStore.h"
#include "support/QtPrinters.h"
#include "support/ViewFixture.h"
#include "ui/controls/NumericInput.h"
#include "ui/controls/SegmentedButton.h"
#include "ui/results/goal/GoalButton.h"
#include "ui/shell/HomeView.h"
#include "ui/style/Theme.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <string_view>

namespace vantorel::test {
namespace {

using namespace Qt::StringLiterals;

// Texts with "~" where the page writes a no-break space.
QString nbsp(const char* text)
{
    return QString::fromUtf8(text).replace(u'~', QChar(0x00A0));
}

// The home page in a window of its own, as the application shows it.
class GoalDialogTest : public ViewFixture {
public:
    void SetUp() override
    {
        ViewFixture::SetUp();
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(new HomeView(*context, window.get()));
        layout->addStretch(1);
        window->resize(800, 600);
        ASSERT_TRUE(showPage(*window));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // The stored plan is applied once the plans are in; on a busy machine that could
        // land in the middle of a test that counts changes of the parameters.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return context->plans().initialized() && !context->plans().loading(); }, 20000));
    }

    void TearDown() override
    {
        window.reset();
        ViewFixture::TearDown();
    }

    template <typename T = QWidget>
    T* find(const char* name) const
    {
        return window->findChild<T*>(QString::fromLatin1(name));
    }

    CalculatorStore& calculator() { return context->calculator(); }
    GoalButton* button() const { return find<GoalButton>("reachGoalButton"); }
    GoalDialog* dialog() const { return button() ? button()->dialog() : nullptr; }
    QComboBox* solveFor() const { return find<QComboBox>("solveForCombo"); }
    NumericInput* target() const { return find<NumericInput>("targetAmountInput"); }
    NumericInput* year() const { return find<NumericInput>("targetYearInput"); }
    QPushButton* apply() const { return find<QPushButton>("applyButton"); }
    QString answer() const { return find<QLabel>("goalAnswerLabel")->text(); }
    QString reached() const { return find<QLabel>("goalReachedLabel")->text(); }
    QString message() const { return find<QLabel>("goalMessageLabel")->text(); }

    void openDialog()
    {
        ASSERT_NE(button(), nullptr);
        QTest::mouseClick(button(), Qt::LeftButton);
        ASSERT_NE(dialog(), nullptr);
        ASSERT_TRUE(dialog()->isOpen());
        ASSERT_TRUE(dialog()->isVisible());
    }

    // Replaces what a field shows, as a user selecting it all and typing would.
    static void typeInto(QLineEdit* field, const QString& text)
    {
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    // Picks the unknown with the keyboard, from the first entry down.
    void choose(GoalUnknown unknown)
    {
        solveFor()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(solveFor(), Qt::Key_Home);
        while (GoalUnknowns[static_cast<std::size_t>(solveFor()->currentIndex())] != unknown)
            QTest::keyClick(solveFor(), Qt::Key_Down);
    }

    std::unique_ptr<QWidget> window;
};

TEST_F(GoalDialogTest, ButtonStandsRightOfTheSummaryHeadingWhileThereIsAResult)
{
    QPointer<GoalButton> goal = button();
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->text(), u"Reach a goal"_s);
    auto* title = find<QLabel>("summaryTitleLabel");
    QWidget* section = find("summarySection");
    const QRect buttonBox(goal->mapTo(section, QPoint(0, 0)), goal->size());
    const QRect titleBox(title->mapTo(section, QPoint(0, 0)), title->size());
    EXPECT_GT(buttonBox.left(), titleBox.left() + title->sizeHint().width());
    EXPECT_EQ(buttonBox.right(), section->width() - 1);
    EXPECT_LE(std::abs(buttonBox.center().y() - titleBox.center().y()), 1);
    EXPECT_EQ(goal->property("variant").toString(), u"secondary"_s);
    EXPECT_EQ(goal->property("buttonSize").toString(), u"small"_s);

    calculator().updateParam(ParamField::Years, 0.0);
    EXPECT_TRUE(goal.isNull());
    calculator().updateParam(ParamField::Years, 25.0);
    ASSERT_NE(button(), nullptr);

    locale->setLocale("ro");
    EXPECT_EQ(button()->text(), u"Atinge un obiectiv"_s);
    locale->setLocale("de");
    EXPECT_EQ(button()->text(), u"Ziel erreichen"_s);
}

TEST_F(GoalDialogTest, WithTheRangeShownTheIntroSaysTheGoalIsSolvedOnThePlansLine)
{
    openDialog();
    const QString plain = find<QLabel>("goalIntroLabel")->text();
    EXPECT_FALSE(plain.contains(u"range of outcomes"));
    QTest::keyClick(dialog(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog() || !dialog()->isOpen(); }));

    calculator().updateParam(ParamField::ShowRange, true);
    openDialog();
    EXPECT_EQ(find<QLabel>("goalIntroLabel")->text(),
              plain + u" It solves on the plan's own line, without the range of outcomes."_s);
    // Solving and applying work on the plain simulation, as without the range.
    EXPECT_EQ(reached(), nbsp("Value at the end of year 25: 1.061.163,98~EUR"));
}

TEST_F(GoalDialogTest, OpensOnThePlanAsItStandsWithTheFocusOnTheFirstChoice)
{
    openDialog();
    EXPECT_EQ(dialog()->title(), u"Reach a goal"_s);
    EXPECT_EQ(QApplication::focusWidget(), solveFor());
    EXPECT_EQ(solveFor()->currentText(), u"Recurring Contribution"_s);
    EXPECT_EQ(target()->text(), nbsp("1.061.163,98~€"));
    EXPECT_EQ(year()->text(), u"25"_s);
    // The plan as it stands reaches what it reaches: the answer is the contribution it has.
    EXPECT_EQ(answer(), nbsp("12.000,00~EUR per year"));
    EXPECT_EQ(reached(), nbsp("Value at the end of year 25: 1.061.163,98~EUR"));
    EXPECT_FALSE(find("goalMessageLabel")->isVisible());
    EXPECT_TRUE(apply()->isEnabled());
}

TEST_F(GoalDialogTest, TheAnswerFollowsEveryKeystrokeAndEnterAppliesItInOneCall)
{
    openDialog();
    QSignalSpy changed(&calculator(), &CalculatorStore::paramsChanged);
    QTest::keyClick(solveFor(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), target());

    QTest::keyClicks(target(), u"200"_s);
    EXPECT_EQ(answer(), nbsp("2,27~EUR per year"));
    QTest::keyClicks(target(), u"0000"_s);
    // Nothing committed yet: the field still shows what was typed.
    EXPECT_EQ(target()->text(), u"2000000"_s);
    EXPECT_EQ(answer(), nbsp("22.616,68~EUR per year"));
    EXPECT_EQ(reached(), nbsp("Value at the end of year 25: 2.000.000,51~EUR"));
    EXPECT_EQ(changed.count(), 0);

    QTest::keyClick(target(), Qt::Key_Return);
    EXPECT_FALSE(dialog()->isOpen());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(calculator().params().recurringContribution, 22616.68);
    EXPECT_GE(calculator().results()->summary.finalTotal, 2'000'000);
}

TEST_F(GoalDialogTest, CancelEscAndTheDarkenedPageChangeNothing)
{
    struct Way {
        const char* name;
        std::function<void(GoalDialogTest&)> close;
    };
    const Way ways[] = {
        {"Cancel",
         [](GoalDialogTest& t) {
             QTest::mouseClick(t.find<QPushButton>("cancelButton"), Qt::LeftButton);
         }},
        {"Enter on Cancel",
         [](GoalDialogTest& t) {
             auto* cancel = t.find<QPushButton>("cancelButton");
             cancel->setFocus(Qt::TabFocusReason);
             QTest::keyClick(cancel, Qt::Key_Return);
         }},
        {"Esc in the target",
         [](GoalDialogTest& t) { QTest::keyClick(t.target(), Qt::Key_Escape); }},
        {"close button",
         [](GoalDialogTest& t) {
             QTest::mouseClick(t.dialog()->findChild<QToolButton*>(u"closeToolButton"_s),
                               Qt::LeftButton);
         }},
        {"click on the darkened page",
         [](GoalDialogTest& t) {
             QTest::mouseClick(t.window->windowHandle(), Qt::LeftButton, {}, QPoint(10, 590));
         }},
    };
    const SimulationParams before = calculator().params();
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        openDialog();
        typeInto(target(), u"2000000"_s);
        ASSERT_EQ(answer(), nbsp("22.616,68~EUR per year"));
        QSignalSpy changed(&calculator(), &CalculatorStore::paramsChanged);
        way.close(*this);
        EXPECT_FALSE(dialog()->isOpen());
        EXPECT_EQ(changed.count(), 0);
        EXPECT_EQ(calculator().params(), before);
    }
}

// Opened from the keyboard and closed in any way, the dialog leaves the focus on its button,
// so that the next Tab goes on from there and not from the top of the page.
TEST_F(GoalDialogTest, ClosingGivesTheFocusBackToTheGoalButton)
{
    struct Way {
        const char* name;
        std::function<void(GoalDialogTest&)> close;
    };
    const Way ways[] = {
        {"Esc", [](GoalDialogTest& t) { QTest::keyClick(t.solveFor(), Qt::Key_Escape); }},
        {"Enter on Cancel",
         [](GoalDialogTest& t) {
             auto* cancel = t.find<QPushButton>("cancelButton");
             cancel->setFocus(Qt::TabFocusReason);
             QTest::keyClick(cancel, Qt::Key_Return);
         }},
        {"Apply from the target",
         [](GoalDialogTest& t) {
             typeInto(t.target(), u"2000000"_s);
             QTest::keyClick(t.target(), Qt::Key_Return);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        button()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button(), Qt::Key_Space);
        ASSERT_NE(dialog(), nullptr);
        ASSERT_TRUE(dialog()->isOpen());
        way.close(*this);
        EXPECT_FALSE(dialog()->isOpen());
        EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == button(); }))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                            : u"nothing"_s)
                   .toStdString();
    }
}

// A message keeps room for two lines: the panel, centred in the window, does not jump when a
// one-line message gives way to a longer one.
TEST_F(GoalDialogTest, AMessageKeepsRoomForTwoLines)
{
    for (const char* language : {"en", "de", "ro"}) {
        SCOPED_TRACE(language);
        locale->setLocale(language);
        openDialog();
        choose(GoalUnknown::WithdrawalAmount);
        auto* message = find<QLabel>("goalMessageLabel");
        ASSERT_TRUE(message->isVisible());
        QCoreApplication::processEvents();
        EXPECT_GE(message->height(), 2 * message->fontMetrics().lineSpacing());
        dialog()->close();
    }
}

// The same page in the application's own look: its fonts and paddings decide what fits.
class GoalDialogThemedTest : public GoalDialogTest {
public:
    void SetUp() override
    {
        m_styleName = QApplication::style()->name();
        m_palette = QApplication::palette();
        m_font = QApplication::font();
        applyTheme(*qApp);
        GoalDialogTest::SetUp();
    }

    void TearDown() override
    {
        GoalDialogTest::TearDown();
        delete qApp->findChild<QObject*>(u"textLineHeight"_s, Qt::FindDirectChildrenOnly);
        qApp->setStyleSheet(QString());
        QApplication::setStyle(m_styleName);
        QApplication::setPalette(m_palette);
        QApplication::setFont(m_font);
    }

private:
    QString m_styleName;
    QPalette m_palette;
    QFont m_font;
};

// In the narrowest window, in every language, every control and text of the dialog shows
// whole: nothing is squeezed below the width it asks for, runs past the panel's edge, or
// gets less height than its wrapped lines need.
TEST_F(GoalDialogThemedTest, AtTheNarrowestWindowNothingIsCutInAnyLanguage)
{
    window->resize(320, 900);
    QRect panel;
    // What does not show whole, by object name; empty once the dialog fits.
    const auto cutParts = [&] {
        QStringList cut;
        auto* panelFrame = dialog()->findChild<QWidget*>(u"dialogPanelFrame"_s);
        panel = QRect(panelFrame->mapTo(window.get(), QPoint(0, 0)), panelFrame->size());
        if (!window->rect().contains(panel))
            cut << u"dialogPanelFrame outside the window"_s;
        const auto inPanel = [&](QWidget* widget) {
            return panel.contains(QRect(widget->mapTo(window.get(), QPoint(0, 0)), widget->size()));
        };
        for (const char* name :
             {"solveForCombo", "targetAmountInput", "targetYearInput", "firstOptionPushButton",
              "secondOptionPushButton", "cancelButton", "applyButton"}) {
            // The charts have a segmented button too: look inside the dialog only.
            auto* control = dialog()->findChild<QWidget*>(QString::fromLatin1(name));
            // A field of fixed width asks for no more.
            const QSize asked = control->sizeHint().boundedTo(control->maximumSize());
            if (!inPanel(control) || control->width() < asked.width() ||
                control->height() < asked.height())
                cut << QString::fromLatin1(name);
        }
        for (const char* name :
             {"solveForLabel", "targetAmountLabel", "targetYearLabel", "measureLabel"}) {
            auto* label = dialog()->findChild<QLabel*>(QString::fromLatin1(name));
            if (!inPanel(label) || label->width() < label->sizeHint().width())
                cut << QString::fromLatin1(name);
        }
        for (const char* name : {"goalIntroLabel", "goalAnswerLabel", "goalReachedLabel"}) {
            auto* label = dialog()->findChild<QLabel*>(QString::fromLatin1(name));
            if (!inPanel(label) || label->height() < label->heightForWidth(label->width()))
                cut << QString::fromLatin1(name);
        }
        return cut;
    };
    for (const char* language : {"en", "ro", "de"}) {
        SCOPED_TRACE(language);
        locale->setLocale(language);
        openDialog();
        // Nested layouts settle one level per round of events.
        (void)QTest::qWaitFor([&] { return cutParts().isEmpty(); }, 2000);
        EXPECT_EQ(cutParts(), QStringList());
        // The German answer needs a second line here.
        if (std::string_view(language) == "de") {
            auto* answer = find<QLabel>("goalAnswerLabel");
            EXPECT_GT(answer->height(), answer->fontMetrics().lineSpacing() * 3 / 2);
        }
        dialog()->close();
    }
}

// Each unknown through the dialog as a user goes: pick it, type the target, Apply. The plan
// left behind meets the goal, and nothing else in it changed.
TEST_F(GoalDialogTest, EveryUnknownWritesItsOwnParameterAndThePlanThenMeetsTheGoal)
{
    struct Case {
        GoalUnknown unknown;
        double SimulationParams::*field;
        const char* answer;
    };
    const Case cases[] = {
        {GoalUnknown::RecurringContribution, &SimulationParams::recurringContribution,
         "22.616,68~EUR per year"},
        {GoalUnknown::InitialDeposit, &SimulationParams::initialDeposit, "108.874,79~EUR"},
        {GoalUnknown::ProfitMargin, &SimulationParams::profitMargin, "13.047~%"},
        {GoalUnknown::Years, &SimulationParams::years, "32 years"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.unknown));
        calculator().resetParams();
        const SimulationParams before = calculator().params();
        openDialog();
        choose(c.unknown);
        typeInto(target(), u"2.000.000"_s);
        EXPECT_EQ(answer(), nbsp(c.answer));
        ASSERT_TRUE(dialog()->outcome() && dialog()->outcome()->answer);
        const double value = dialog()->outcome()->answer->value;

        QTest::mouseClick(apply(), Qt::LeftButton);
        EXPECT_FALSE(dialog()->isOpen());
        SimulationParams expected = before;
        expected.*c.field = value;
        EXPECT_EQ(calculator().params(), expected);
        EXPECT_GE(calculator().results()->summary.finalTotal, 2'000'000);
    }
}

// A rate answer reads as the profit margin field shows it once applied, in the conventions
// of the environment; reopened, the dialog suggests exactly the value its answer reported.
TEST_F(GoalDialogTest, TheAnswerReadsAsItsFieldAndReopenedSuggestsWhatItReported)
{
    const struct {
        QLocale environment;
        const char* answer;
    } cases[] = {{QLocale(QLocale::English, QLocale::UnitedStates), "13.047~%"},
                 {QLocale(QLocale::German, QLocale::Germany), "13,047~%"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        QLocale::setDefault(c.environment);
        calculator().resetParams();
        openDialog();
        choose(GoalUnknown::ProfitMargin);
        typeInto(target(), u"2.000.000"_s);
        EXPECT_EQ(answer(), nbsp(c.answer));
        const QString shown = answer();
        QTest::mouseClick(apply(), Qt::LeftButton);
        ASSERT_FALSE(dialog()->isOpen());
        EXPECT_EQ(find<NumericInput>("profitMarginInput")->text(),
                  QString(shown).replace(QChar(0x00A0), u' '));
    }

    // 2.000.000,515 reached: the suggested target and the value below it both read ,51.
    calculator().resetParams();
    openDialog();
    choose(GoalUnknown::RecurringContribution);
    typeInto(target(), u"2.000.000"_s);
    EXPECT_EQ(reached(), nbsp("Value at the end of year 25: 2.000.000,51~EUR"));
    QTest::mouseClick(apply(), Qt::LeftButton);
    ASSERT_FALSE(dialog()->isOpen());
    openDialog();
    EXPECT_EQ(target()->text(), nbsp("2.000.000,51~€"));
    EXPECT_EQ(answer(), nbsp("22.616,68~EUR per year"));
    EXPECT_EQ(reached(), nbsp("Value at the end of year 25: 2.000.000,51~EUR"));
}

TEST_F(GoalDialogTest, TheLargestWithdrawalThatLastsIsWrittenIntoThePhase)
{
    calculator().updateParam(ParamField::Withdrawal,
                             std::optional(WithdrawalConfig{25, 60, Frequency::Monthly, 1000}));
    openDialog();
    choose(GoalUnknown::WithdrawalAmount);
    // The money only has to last; the target and its measure play no part.
    EXPECT_FALSE(target()->isVisible());
    EXPECT_FALSE(find("measureSegmentedButton")->isVisible());
    EXPECT_EQ(find<QLabel>("targetYearLabel")->text(), u"Money lasts until the end of year"_s);
    EXPECT_EQ(year()->text(), u"60"_s);
    ASSERT_TRUE(dialog()->outcome() && dialog()->outcome()->answer);
    const double amount = dialog()->outcome()->answer->value;
    EXPECT_TRUE(answer().endsWith(u" per month"_s)) << answer().toStdString();

    QTest::mouseClick(apply(), Qt::LeftButton);
    EXPECT_EQ(calculator().params().withdrawal,
              (WithdrawalConfig{25, 60, Frequency::Monthly, amount}));
    const auto& rows = calculator().results()->yearlyResults;
    ASSERT_EQ(rows.size(), 60u);
    EXPECT_GT(rows.back().portfolioValue, 0);
}

TEST_F(GoalDialogTest, WithoutAWithdrawalPhaseTheDialogSaysSoAndCannotApply)
{
    openDialog();
    choose(GoalUnknown::WithdrawalAmount);
    EXPECT_EQ(message(), u"Switch on the withdrawal phase in the advanced settings first."_s);
    EXPECT_FALSE(year()->isVisible());
    EXPECT_TRUE(find("goalMessageLabel")->isVisible());
    EXPECT_FALSE(find("goalAnswerLabel")->isVisible());
    EXPECT_FALSE(apply()->isEnabled());
    const SimulationParams before = calculator().params();
    QTest::keyClick(solveFor(), Qt::Key_Return);
    EXPECT_TRUE(dialog()->isOpen());
    EXPECT_EQ(calculator().params(), before);
}

TEST_F(GoalDialogTest, UntouchedFieldsFollowThePlanAndTypedOnesStay)
{
    openDialog();
    // Another year: the target follows it while the user has not typed one.
    typeInto(year(), u"10"_s);
    EXPECT_EQ(answer(), nbsp("12.000,00~EUR per year"));
    EXPECT_TRUE(reached().startsWith(u"Value at the end of year 10: "_s));
    // Today's money, likewise.
    find<SegmentedButton>("measureSegmentedButton")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(find("measureSegmentedButton"), Qt::Key_Right);
    EXPECT_EQ(answer(), nbsp("12.000,00~EUR per year"));
    EXPECT_TRUE(reached().startsWith(u"Value in today\u2019s money at the end of year 10: "_s));

    // Tabbing through the target leaves it the plan's; a spin step makes it the user's.
    target()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(target(), Qt::Key_Tab);
    typeInto(year(), u"12"_s);
    EXPECT_TRUE(reached().startsWith(u"Value in today\u2019s money at the end of year 12: "_s));
    EXPECT_EQ(answer(), nbsp("12.000,00~EUR per year"));
    target()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(target(), Qt::Key_Up);
    typeInto(year(), u"10"_s);
    EXPECT_NE(answer(), nbsp("12.000,00~EUR per year"));

    typeInto(target(), u"250000"_s);
    typeInto(year(), u"20"_s);
    EXPECT_EQ(target()->text(), nbsp("250.000,00~€"));
    EXPECT_NE(answer(), nbsp("12.000,00~EUR per year"));

    // A year beyond the simulation is named, and leaving the field brings it within it.
    typeInto(year(), u"40"_s);
    EXPECT_EQ(message(), u"Choose a year from 1 to 25."_s);
    EXPECT_FALSE(apply()->isEnabled());
    QTest::keyClick(year(), Qt::Key_Tab);
    EXPECT_EQ(year()->text(), u"25"_s);
    EXPECT_TRUE(apply()->isEnabled());

    // An emptied target asks for one.
    typeInto(target(), u""_s);
    QTest::keyClick(target(), Qt::Key_Backspace);
    EXPECT_EQ(message(), u"Enter a target above zero."_s);

    // Opened again, the dialog starts from the plan once more.
    QTest::keyClick(target(), Qt::Key_Escape);
    openDialog();
    EXPECT_EQ(year()->text(), u"25"_s);
    EXPECT_EQ(target()->text(), nbsp("398.060,43~€"));
    EXPECT_EQ(answer(), nbsp("12.000,00~EUR per year"));
}

TEST_F(GoalDialogTest, TabWalksThroughTheDialogInReadingOrder)
{
    openDialog();
    QStringList order;
    for (int step = 0; step < 7; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(order, (QStringList{u"targetAmountInput"_s, u"targetYearInput"_s,
                                  u"measureSegmentedButton"_s, u"cancelButton"_s, u"applyButton"_s,
                                  u"closeToolButton"_s, u"solveForCombo"_s}));
}

TEST_F(GoalDialogTest, CurrencyAndLanguageReachTheOpenDialog)
{
    openDialog();
    calculator().setCurrency(u"JPY"_s);
    EXPECT_EQ(target()->text(), nbsp("1.061.163~¥"));
    EXPECT_EQ(answer(), nbsp("12.000,00~JPY per year"));

    locale->setLocale("ro");
    EXPECT_EQ(dialog()->title(), u"Atinge un obiectiv"_s);
    EXPECT_EQ(solveFor()->currentText(), u"Contribu\u021Bie recurent\u0103"_s);
    EXPECT_EQ(answer(), nbsp("12.000,00~JPY pe an"));
    EXPECT_EQ(find<QPushButton>("applyButton")->text(), u"Aplic\u0103"_s);

    locale->setLocale("de");
    EXPECT_EQ(find<QLabel>("targetYearLabel")->text(), u"Am Ende des Jahres"_s);
    EXPECT_EQ(reached(), nbsp("Wert am Ende des Jahres 25: 1.061.163,98~JPY"));
}

// A plan applied from outside can take the result away while the dialog is open.
TEST_F(GoalDialogTest, AnOpenDialogGoesWithTheResult)
{
    openDialog();
    QPointer<GoalDialog> open = dialog();
    calculator().updateParam(ParamField::Years, 0.0);
    EXPECT_TRUE(open.isNull());
    EXPECT_EQ(find("goalDialog"), nullptr);
}

} // namespace
} // namespace vantorel::test
