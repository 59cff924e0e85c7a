/*
 * Checks NumericInput, a text field that shows an optional number as money in a currency, as a
 * percentage or as a whole number. Typed text stays uncommitted until a commit: Tab, Return,
 * keypad Enter or focus leaving. A commit parses the text, clamps it to the bounds, rounds it to
 * the shown precision and emits committed with a std::optional<double>. Arrow keys, Home and End
 * at set bounds, and the spin buttons step and commit at once, and a commit reformats the text.
 * Each test sets the default locale to US English and restores it afterwards. makeInput builds a
 * fresh window, input and signal spy for every case, and commits() lists what the spy caught.
 */
#include "ui/controls/NumericInput.h"

#include "support/QtPrinters.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vantorel::test {
namespace {

using namespace Qt::StringLiterals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Mode = NumericInput::Mode;
using Commits = std::vector<std::optional<double>>;

// An unset minimum or maximum means the field has no bound on that side.
struct Settings {
    std::optional<double> minimum;
    std::optional<double> maximum;
    double step = 1;
};

// The settings of the form's fields.
const Settings Years{1, 100, 1};
// A minimum of −100 lets this field take a minus sign. The others below, which have a minimum of 0
// or 1, reject one.
const Settings ProfitMargin{-100, 100, 0.5};
const Settings InflationRate{0, 100, 0.5};
// With no maximum, End only moves the cursor; Home still jumps to 0.
const Settings Deposit{0, std::nullopt, 1000};
const Settings Unbounded{std::nullopt, std::nullopt, 1};

// Money text is expected in German form even while US English is the default locale; percentages
// follow the default locale.
const QLocale English(QLocale::English, QLocale::UnitedStates);
const QLocale German(QLocale::German, QLocale::Germany);

class NumericInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // QLocale::setDefault is process-wide and some tests change it. The locale in force is
        // therefore saved here and put back in TearDown.
        m_savedLocale = QLocale();
        QLocale::setDefault(English);
    }

    void TearDown() override { QLocale::setDefault(m_savedLocale); }

    // The input in a shown, active window, between two plain fields to move the focus to.
    NumericInput* makeInput(Mode mode, const Settings& settings, std::optional<double> value,
                            const QString& currency = u"EUR"_s)
    {
        // The spy is dropped first, so none stays attached to the input that the next assignment
        // destroys with the old window.
        m_spy.reset();
        m_window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(m_window.get());
        m_before = new QLineEdit;
        m_input = new NumericInput(mode);
        m_after = new QLineEdit;
        m_input->setObjectName(u"testInput"_s);
        // Bounds, step and currency are set before the value, so the first text shown is formatted
        // under them.
        m_input->setMinimum(settings.minimum);
        m_input->setMaximum(settings.maximum);
        m_input->setStep(settings.step);
        m_input->setCurrency(currency);
        m_input->setValue(value);
        layout->addWidget(m_before);
        layout->addWidget(m_input);
        layout->addWidget(m_after);
        m_window->show();
        m_window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        // The spy is created last, so nothing emitted while the input is set up counts as a
        // commit.
        m_spy = std::make_unique<QSignalSpy>(m_input, &NumericInput::committed);
        return m_input;
    }

    void focusInput()
    {
        m_input->setFocus(Qt::OtherFocusReason);
        EXPECT_TRUE(QTest::qWaitFor([this] { return m_input->hasFocus(); }));
    }

    // Selects what the field shows and types over it.
    void typeOver(const QString& text)
    {
        focusInput();
        // Ctrl+A selects all the text and Backspace clears it, so the typed characters replace it
        // completely.
        QTest::keyClick(m_input, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(m_input, Qt::Key_Backspace);
        for (const QChar c : text) {
            // ASCII characters go as key clicks. Others, such as € or a non-breaking space, go as
            // key events that carry only text.
            if (c.unicode() < 0x80) {
                QTest::keyClick(m_input, c.toLatin1());
            } else {
                // Qt Test types only ASCII by key; other characters come as text.
                QTest::sendKeyEvent(QTest::Click, m_input, Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
            }
        }
    }

    QAbstractButton* button(const QString& name) const
    {
        return m_input->findChild<QAbstractButton*>(name);
    }

    Commits commits() const
    {
        Commits values;
        // The first argument of each committed emission is the committed value.
        for (const QList<QVariant>& arguments : *m_spy) {
            values.push_back(arguments.at(0).value<std::optional<double>>());
        }
        return values;
    }

    QLocale m_savedLocale;
    std::unique_ptr<QWidget> m_window;
    QLineEdit* m_before = nullptr;
    NumericInput* m_input = nullptr;
    QLineEdit* m_after = nullptr;
    std::unique_ptr<QSignalSpy> m_spy;
};

TEST_F(NumericInputTest, TypingCommitsNothingUntilTheEditIsCommitted)
{
    const struct {
        const char* name;
        std::function<void()> commitEdit;
        bool staysFocused;
    } cases[] = {
        {"tab", [this] { QTest::keyClick(m_input, Qt::Key_Tab); }, false},
        {"backtab", [this] { QTest::keyClick(m_input, Qt::Key_Tab, Qt::ShiftModifier); }, false},
        {"return", [this] { QTest::keyClick(m_input, Qt::Key_Return); }, true},
        {"keypadEnter", [this] { QTest::keyClick(m_input, Qt::Key_Enter, Qt::KeypadModifier); },
         true},
        {"clickElsewhere", [this] { QTest::mouseClick(m_after, Qt::LeftButton); }, false},
        {"focusElsewhere", [this] { m_after->setFocus(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeInput(Mode::Money, Deposit, 0);
        // The typed text "1234,5" stays as typed and the value stays 0 until a commit.
        typeOver(u"1234,5"_s);
        EXPECT_EQ(m_input->text(), u"1234,5"_s);
        EXPECT_THAT(commits(), IsEmpty());
        EXPECT_EQ(m_input->value(), 0.0);

        c.commitEdit();
        EXPECT_TRUE(QTest::qWaitFor([this] { return !m_spy->isEmpty(); }));
        EXPECT_THAT(commits(), ElementsAre(1234.5));
        EXPECT_EQ(m_input->value(), 1234.5);
        // After the commit the money is reformatted with a dot for grouping, a comma before two
        // decimals and a non-breaking space before the sign.
        EXPECT_EQ(m_input->text(), u"1.234,50\u00A0€"_s);
        // Return and keypad Enter commit and keep the focus; the other ways move it away.
        EXPECT_EQ(m_input->hasFocus(), c.staysFocused);
    }
}

TEST_F(NumericInputTest, CommitReadsTheTextBackWithinTheBounds)
{
    const struct {
        const char* name;
        Mode mode;
        Settings settings;
        QString currency;
        QString typed;
        std::optional<double> expected;
        QString shown;
    } cases[] = {
        {"yearsAboveMax", Mode::WholeNumber, Years, {}, u"150"_s, 100, u"100"_s},
        {"yearsBelowMin", Mode::WholeNumber, Years, {}, u"0"_s, 1, u"1"_s},
        {"yearsWithin", Mode::WholeNumber, Years, {}, u"25"_s, 25, u"25"_s},
        {"yearsEmptied", Mode::WholeNumber, Years, {}, u""_s, std::nullopt, u""_s},
        {"marginBelowMin", Mode::Percent, ProfitMargin, {}, u"-150"_s, -100, u"-100 %"_s},
        {"marginNegative", Mode::Percent, ProfitMargin, {}, u"-2.5"_s, -2.5, u"-2.5 %"_s},
        {"marginWithSuffix", Mode::Percent, ProfitMargin, {}, u"4.25 %"_s, 4.25, u"4.25 %"_s},
        {"marginFiveDecimals", Mode::Percent, ProfitMargin, {}, u"1.23456"_s, 1.235, u"1.235 %"_s},
        {"inflationEmptied", Mode::Percent, InflationRate, {}, u""_s, std::nullopt, u""_s},
        {"depositGrouped", Mode::Money, Deposit, u"EUR"_s, u"12.000"_s, 12000,
         u"12.000,00\u00A0€"_s},
        {"depositEmptied", Mode::Money, Deposit, u"EUR"_s, u""_s, std::nullopt, u""_s},
        // The field commits the number it then shows, not more decimals than that.
        {"depositThreeDecimals", Mode::Money, Deposit, u"EUR"_s, u"12,345"_s, 12.35,
         u"12,35\u00A0€"_s},
        {"yenDecimals", Mode::Money, Deposit, u"JPY"_s, u"1234,5"_s, 1235, u"1.235\u00A0¥"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a value of 7. An empty currency in the table falls back to EUR.
        makeInput(c.mode, c.settings, 7, c.currency.isEmpty() ? u"EUR"_s : c.currency);
        // Examples from the table: 150 years clamps to 100 and 0 to 1, "1.23456" percent rounds to
        // three decimals as 1.235, "12,345" EUR rounds to 12.35, and "1234,5" JPY becomes 1235.
        typeOver(c.typed);
        EXPECT_EQ(m_input->text(), c.typed);
        QTest::keyClick(m_input, Qt::Key_Tab);
        // An emptied field commits std::nullopt rather than 0.
        EXPECT_THAT(commits(), ElementsAre(c.expected));
        EXPECT_EQ(m_input->value(), c.expected);
        EXPECT_EQ(m_input->text(), c.shown);
    }
}

// Only what belongs to a number counts; a percentage takes either decimal separator.
TEST_F(NumericInputTest, CharactersOutsideTheNumberAreIgnored)
{
    const struct {
        const char* name;
        Mode mode;
        Settings settings;
        QString typed;
        double expected;
        QString shown;
    } cases[] = {
        {"percentDecimalComma", Mode::Percent, InflationRate, u"4,5"_s, 4.5, u"4.5 %"_s},
        {"percentDecimalCommaSuffix", Mode::Percent, ProfitMargin, u"-4,25 %"_s, -4.25,
         u"-4.25 %"_s},
        {"strayMinus", Mode::Percent, ProfitMargin, u"5-3"_s, 53, u"53 %"_s},
        {"doubleMinus", Mode::Percent, ProfitMargin, u"--5"_s, -5, u"-5 %"_s},
        {"signInTheMiddle", Mode::Money, Deposit, u"12€3"_s, 123, u"123,00\u00A0€"_s},
        {"signInFront", Mode::Money, Deposit, u"€ 12,5"_s, 12.5, u"12,50\u00A0€"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Traced cases: the stray minus in "5-3" is dropped, giving 53; "--5" reads as −5; a €
        // inside or in front of the digits is ignored; a percentage reads "4,5" as 4.5.
        makeInput(c.mode, c.settings, 7);
        typeOver(c.typed);
        ASSERT_EQ(m_input->text(), c.typed);
        QTest::keyClick(m_input, Qt::Key_Tab);
        EXPECT_THAT(commits(), ElementsAre(c.expected));
        EXPECT_EQ(m_input->text(), c.shown);
    }

    // A step starts from the number the text holds.
    makeInput(Mode::Percent, ProfitMargin, 7);
    // The following Up steps from 53, the number the text holds, to 53.5. Only the step commits,
    // not the text before it.
    typeOver(u"5-3"_s);
    QTest::keyClick(m_input, Qt::Key_Up);
    EXPECT_THAT(commits(), ElementsAre(53.5));
}

// Only an emptied field commits no value; text without a number keeps the value.
TEST_F(NumericInputTest, TextWithoutANumberCommitsNothingAndShowsTheValueAgain)
{
    const struct {
        const char* name;
        Mode mode;
        Settings settings;
        QString typed;
        QString shown;
    } cases[] = {
        {"bareMinus", Mode::Percent, ProfitMargin, u"-"_s, u"7 %"_s},
        {"separatorOnly", Mode::Money, Deposit, u","_s, u"7,00\u00A0€"_s},
        {"twoDecimalCommas", Mode::Money, Deposit, u"1.2.3,4,5"_s, u"7,00\u00A0€"_s},
        {"twoDecimalPoints", Mode::Percent, InflationRate, u"4.5.6"_s, u"7 %"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Text holding no readable number commits nothing and shows the old 7 again. A bare minus,
        // a lone separator, two decimal commas and two decimal points all fall under this.
        makeInput(c.mode, c.settings, 7);
        typeOver(c.typed);
        ASSERT_EQ(m_input->text(), c.typed);
        QTest::keyClick(m_input, Qt::Key_Tab);
        EXPECT_THAT(commits(), IsEmpty());
        EXPECT_EQ(m_input->value(), 7);
        EXPECT_EQ(m_input->text(), c.shown);
    }

    // A step starts from the value the text replaced.
    makeInput(Mode::Percent, ProfitMargin, 7);
    // Up after an unreadable "-" steps from the kept value 7 to 7.5.
    typeOver(u"-"_s);
    QTest::keyClick(m_input, Qt::Key_Up);
    EXPECT_THAT(commits(), ElementsAre(7.5));

    // Removing the number and leaving the sign empties the field.
    makeInput(Mode::Money, Deposit, 7);
    // A currency sign with no digits counts as an emptied field and commits std::nullopt.
    typeOver(u" €"_s);
    QTest::keyClick(m_input, Qt::Key_Tab);
    EXPECT_THAT(commits(), ElementsAre(std::nullopt));
    EXPECT_EQ(m_input->text(), u""_s);
}

// Some locales write their minus sign with a direction mark in front; every field must
// read back its own text.
TEST_F(NumericInputTest, ReadsBackItsOwnTextInEveryLocale)
{
    // The list mixes locales whose minus sign may carry a direction mark with locales that use a
    // plain minus.
    for (const char* name : {"he_IL", "ar_EG", "fa_IR", "ur_PK", "en_US", "de_DE", "ro_RO"}) {
        SCOPED_TRACE(name);
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        makeInput(Mode::Percent, ProfitMargin, -4.5);
        const QString shown = m_input->text();
        focusInput();
        // Return commits the unchanged −4.5; then Up, Down and Down step to −4, −4.5 and −5. A
        // final Up back to −4.5 must give the text first shown in that locale.
        QTest::keyClick(m_input, Qt::Key_Return);
        QTest::keyClick(m_input, Qt::Key_Up);
        QTest::keyClick(m_input, Qt::Key_Down);
        QTest::keyClick(m_input, Qt::Key_Down);
        EXPECT_THAT(commits(), ElementsAre(-4.5, -4, -4.5, -5));
        QTest::keyClick(m_input, Qt::Key_Up);
        EXPECT_EQ(m_input->text(), shown);

        // An unbounded −1234.5 adds grouping to the minus sign, and Return must read it back
        // unchanged.
        makeInput(Mode::Percent, Unbounded, -1234.5);
        focusInput();
        QTest::keyClick(m_input, Qt::Key_Return);
        EXPECT_THAT(commits(), ElementsAre(-1234.5));
    }
}

TEST_F(NumericInputTest, LeavingAFieldCommitsTheNumberItShowsEvenUnchanged)
{
    const struct {
        QString currency;
        double value;
        QString shown;
        double expected;
    } cases[] = {
        {u"JPY"_s, 1234.5, u"1.235\u00A0¥"_s, 1235},
        {u"EUR"_s, 12000, u"12.000,00\u00A0€"_s, 12000},
        {u"EUR"_s, 0.125, u"0,13\u00A0€"_s, 0.13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.currency.toStdString() + " " + std::to_string(c.value));
        // Merely leaving a field commits what it shows. JPY 1234.5 shows 1.235 and commits 1235;
        // EUR 0.125 shows 0,13 and commits 0.13.
        makeInput(Mode::Money, Deposit, c.value, c.currency);
        EXPECT_EQ(m_input->text(), c.shown);
        focusInput();
        QTest::keyClick(m_input, Qt::Key_Tab);
        EXPECT_THAT(commits(), ElementsAre(c.expected));
        EXPECT_EQ(m_input->text(), c.shown);
    }
}

// Typing leaves the cursor at the end; once committed, a value longer than the field shows
// its start, where its size can be read.
TEST_F(NumericInputTest, ALongCommittedAmountShowsItsStart)
{
    makeInput(Mode::Money, Deposit, 0);
    // At 90 px, the 12-digit amount with grouping, decimals and sign is wider than the field, as
    // the assert below confirms.
    m_input->setFixedWidth(90);
    typeOver(u"123456789012"_s);
    // While typing, the cursor stays after the last character.
    EXPECT_EQ(m_input->cursorPosition(), m_input->text().size());
    QTest::keyClick(m_input, Qt::Key_Tab);
    ASSERT_THAT(commits(), ElementsAre(123456789012.0));
    ASSERT_GT(m_input->fontMetrics().horizontalAdvance(m_input->text()), m_input->width());
    // After the commit the cursor is placed at 0, so the amount's leading digits are in view.
    EXPECT_EQ(m_input->cursorPosition(), 0);
}

TEST_F(NumericInputTest, MinusSignOnlyWhereTheMinimumIsNegativeOrUnset)
{
    const struct {
        const char* name;
        Mode mode;
        Settings settings;
        QString typed;
        double expected;
    } cases[] = {
        {"deposit", Mode::Money, Deposit, u"5"_s, 5},
        {"inflation", Mode::Percent, InflationRate, u"5"_s, 5},
        {"years", Mode::WholeNumber, Years, u"5"_s, 5},
        {"profitMargin", Mode::Percent, ProfitMargin, u"-5"_s, -5},
        {"unboundedMoney", Mode::Money, Unbounded, u"-5"_s, -5},
        {"unboundedWhole", Mode::WholeNumber, Unbounded, u"-5"_s, -5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Where the minimum is 0 or more, typing "-5" gives "5" and commits 5. Only the profit
        // margin and unbounded fields keep the minus.
        makeInput(c.mode, c.settings, std::nullopt);
        typeOver(u"-5"_s);
        EXPECT_EQ(m_input->text(), c.typed);
        QTest::keyClick(m_input, Qt::Key_Return);
        EXPECT_THAT(commits(), ElementsAre(c.expected));
    }
}

TEST_F(NumericInputTest, OnlyCharactersOfANumberReachTheText)
{
    makeInput(Mode::WholeNumber, Years, std::nullopt);
    // A whole-number field keeps only the digits, so letters, separators and spaces are dropped
    // and "123" remains.
    typeOver(u"1a2.,3 x"_s);
    EXPECT_EQ(m_input->text(), u"123"_s);

    // Pasting goes through the same gate.
    makeInput(Mode::Money, Deposit, 12000);
    focusInput();
    // A pasted "-5" holds a minus that Deposit rejects. "5 apples" holds letters. Each paste
    // leaves the shown text as it was and commits nothing.
    QGuiApplication::clipboard()->setText(u"-5"_s);
    QTest::keyClick(m_input, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(m_input->text(), u"12.000,00\u00A0€"_s);
    QGuiApplication::clipboard()->setText(u"5 apples"_s);
    QTest::keyClick(m_input, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(m_input->text(), u"12.000,00\u00A0€"_s);
    EXPECT_THAT(commits(), IsEmpty());
}

TEST_F(NumericInputTest, TheSignsOfTheShownTextMayStayWhileEditing)
{
    // Without bounds, Home moves the cursor to the start.
    makeInput(Mode::Money, Unbounded, 12000, u"AUD"_s);
    // Unbounded has no minimum, so Home moves the cursor to the start instead of jumping to a
    // bound.
    focusInput();
    QTest::keyClick(m_input, Qt::Key_Home);
    QTest::keyClicks(m_input, u"1"_s);
    // The grouping, decimals and AU$ sign remain in the text while editing, and the commit still
    // reads 112000 from it.
    EXPECT_EQ(m_input->text(), u"112.000,00\u00A0AU$"_s);
    QTest::keyClick(m_input, Qt::Key_Tab);
    EXPECT_THAT(commits(), ElementsAre(112000));

    makeInput(Mode::Percent, ProfitMargin, 4.5);
    focusInput();
    // Two Left presses from the end of "4.5 %" put the cursor after "4.5". Shift+Home then selects
    // back to the start, and typing 1 replaces the selection.
    QTest::keyClick(m_input, Qt::Key_Left);
    QTest::keyClick(m_input, Qt::Key_Left);
    QTest::keyClick(m_input, Qt::Key_Home, Qt::ShiftModifier); // selects "4.5", does not jump
    QTest::keyClicks(m_input, u"1"_s);
    EXPECT_EQ(m_input->text(), u"1 %"_s);
    QTest::keyClick(m_input, Qt::Key_Return);
    EXPECT_THAT(commits(), ElementsAre(1));
}

TEST_F(NumericInputTest, ArrowKeysStepFromTheShownValueAndCommitEachStep)
{
    makeInput(Mode::Percent, ProfitMargin, 9);
    focusInput();
    for (int i = 0; i < 3; ++i) {
        // Each Up press adds the 0.5 step and commits: 9.5, 10, 10.5. Down then commits 10.
        QTest::keyClick(m_input, Qt::Key_Up);
    }
    EXPECT_THAT(commits(), ElementsAre(9.5, 10, 10.5));
    EXPECT_EQ(m_input->text(), u"10.5 %"_s);
    QTest::keyClick(m_input, Qt::Key_Down);
    EXPECT_THAT(commits(), ElementsAre(9.5, 10, 10.5, 10));

    // At the maximum further steps keep it.
    makeInput(Mode::Percent, ProfitMargin, 99.5);
    // From 99.5 the first Up reaches the maximum 100. Further presses still commit 100 each time.
    focusInput();
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(m_input, Qt::Key_Up);
    }
    EXPECT_THAT(commits(), ElementsAre(100, 100, 100));
    EXPECT_EQ(m_input->text(), u"100 %"_s);

    // From the text as typed, not yet committed.
    makeInput(Mode::Percent, ProfitMargin, 9);
    // The step starts from the typed 20, not from the stored 9. Only the stepped 20.5 is
    // committed.
    typeOver(u"20"_s);
    QTest::keyClick(m_input, Qt::Key_Up);
    EXPECT_THAT(commits(), ElementsAre(20.5));

    // An empty field counts as zero.
    makeInput(Mode::Money, Deposit, std::nullopt);
    // From an empty field, Up gives 0 + 1000. Down returns to 0, and a further Down stays at the
    // minimum 0 yet commits again.
    focusInput();
    QTest::keyClick(m_input, Qt::Key_Up);
    QTest::keyClick(m_input, Qt::Key_Down);
    QTest::keyClick(m_input, Qt::Key_Down);
    EXPECT_THAT(commits(), ElementsAre(1000, 0, 0));
    EXPECT_EQ(m_input->text(), u"0,00\u00A0€"_s);
}

TEST_F(NumericInputTest, StepSumsKeepTheDecimalsOfTheirOperands)
{
    const struct {
        Mode mode;
        double start;
        double step;
        int direction;
        double expected;
        QString shown;
    } cases[] = {
        {Mode::Percent, 0.1, 0.2, 1, 0.3, u"0.3 %"_s},
        {Mode::Percent, 0.7, 0.1, 1, 0.8, u"0.8 %"_s},
        {Mode::Percent, 0.3, 0.1, -1, 0.2, u"0.2 %"_s},
        {Mode::Percent, 1.1, 2.2, 1, 3.3, u"3.3 %"_s},
        {Mode::Percent, 10.5, 0.25, 1, 10.75, u"10.75 %"_s},
        {Mode::Percent, 1.005, 0.001, 1, 1.006, u"1.006 %"_s},
        {Mode::Money, 0.1, 0.2, 1, 0.3, u"0,30\u00A0€"_s},
        {Mode::Money, 1234.56, 100, -1, 1134.56, u"1.134,56\u00A0€"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " " + std::to_string(c.direction * c.step));
        // Unbounded is used so that no bound clamps the sums. The step is then replaced by the
        // case's own.
        makeInput(c.mode, Unbounded, c.start);
        m_input->setStep(c.step);
        focusInput();
        // Each sum must come out exact in the operands' decimals: 0.1 + 0.2 gives 0.3 and 1.005 +
        // 0.001 gives 1.006, with no stray binary digits.
        QTest::keyClick(m_input, c.direction > 0 ? Qt::Key_Up : Qt::Key_Down);
        EXPECT_THAT(commits(), ElementsAre(c.expected));
        EXPECT_EQ(m_input->text(), c.shown);
    }
}

TEST_F(NumericInputTest, HomeAndEndJumpToTheBoundsWhereSet)
{
    makeInput(Mode::WholeNumber, Years, 25);
    focusInput();
    // With both bounds set, End jumps to the maximum 100 and Home to the minimum 1, each with a
    // commit.
    QTest::keyClick(m_input, Qt::Key_End);
    EXPECT_EQ(m_input->text(), u"100"_s);
    QTest::keyClick(m_input, Qt::Key_Home);
    EXPECT_EQ(m_input->text(), u"1"_s);
    EXPECT_THAT(commits(), ElementsAre(100, 1));

    makeInput(Mode::Percent, ProfitMargin, 9);
    focusInput();
    QTest::keyClick(m_input, Qt::Key_Home);
    EXPECT_THAT(commits(), ElementsAre(-100));
    EXPECT_EQ(m_input->text(), u"-100 %"_s);

    // Without a maximum, End only moves the cursor.
    makeInput(Mode::Money, Deposit, 12000);
    // Deposit has no maximum, so End only moves the cursor from 0 to the end of the text. Home
    // still jumps to the minimum 0 and commits.
    focusInput();
    m_input->setCursorPosition(0);
    QTest::keyClick(m_input, Qt::Key_End);
    EXPECT_THAT(commits(), IsEmpty());
    EXPECT_EQ(m_input->cursorPosition(), m_input->text().size());
    QTest::keyClick(m_input, Qt::Key_Home);
    EXPECT_THAT(commits(), ElementsAre(0));

    makeInput(Mode::WholeNumber, Unbounded, 2025);
    focusInput();
    // With neither bound, Home and End only move the cursor, to 0 and to 4, the end of "2025".
    QTest::keyClick(m_input, Qt::Key_Home);
    EXPECT_EQ(m_input->cursorPosition(), 0);
    QTest::keyClick(m_input, Qt::Key_End);
    EXPECT_EQ(m_input->cursorPosition(), 4);
    EXPECT_THAT(commits(), IsEmpty());
}

TEST_F(NumericInputTest, SpinButtonsStepAtTheirPress)
{
    makeInput(Mode::Percent, ProfitMargin, 9);
    QAbstractButton* up = button(u"incrementSpinButton"_s);
    QAbstractButton* down = button(u"decrementSpinButton"_s);
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);

    // A click on the up button commits 9.5.
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_THAT(commits(), ElementsAre(9.5));
    // The step happens on the press: the down press commits 9, and the release that follows
    // commits nothing more.
    QTest::mousePress(down, Qt::LeftButton);
    EXPECT_THAT(commits(), ElementsAre(9.5, 9));
    QTest::mouseRelease(down, Qt::LeftButton);
    EXPECT_THAT(commits(), ElementsAre(9.5, 9));
    EXPECT_EQ(m_input->text(), u"9 %"_s);
}

TEST_F(NumericInputTest, AHeldSpinButtonRepeatsUntilReleased)
{
    makeInput(Mode::Percent, ProfitMargin, 9);
    QAbstractButton* up = button(u"incrementSpinButton"_s);
    ASSERT_NE(up, nullptr);
    // The button repeats after holding for 500 ms, then every 40 ms.
    EXPECT_TRUE(up->autoRepeat());
    EXPECT_EQ(up->autoRepeatDelay(), 500);
    EXPECT_EQ(up->autoRepeatInterval(), 40);

    QTest::mousePress(up, Qt::LeftButton);
    // The press commits once straight away, before any repeat.
    EXPECT_EQ(m_spy->count(), 1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_spy->count() >= 4; }));
    QTest::mouseRelease(up, Qt::LeftButton);
    const Commits held = commits();
    for (std::size_t i = 0; i < held.size(); ++i) {
        // Each commit is one step further than the last: 9.5, 10, 10.5, 11, and so on.
        EXPECT_EQ(held[i], 9 + 0.5 * static_cast<double>(i + 1)) << "step " << i;
    }
    EXPECT_FALSE(up->isDown());
    // After release, no further commit may arrive within 300 ms.
    EXPECT_FALSE(m_spy->wait(300));
    EXPECT_EQ(commits(), held);
}

TEST_F(NumericInputTest, AHeldSpinButtonStopsWhenThePointerLeavesIt)
{
    makeInput(Mode::Percent, ProfitMargin, 9);
    QAbstractButton* down = button(u"decrementSpinButton"_s);
    ASSERT_NE(down, nullptr);

    QTest::mousePress(down, Qt::LeftButton);
    // The wait catches at least one commit after the press before the pointer leaves.
    ASSERT_TRUE(m_spy->wait());
    const QPoint outside(down->width() / 2, down->height() + 20);
    // Moving the pointer 20 px below the button lets go of it and stops the repeat.
    QTest::mouseMove(down, outside);
    EXPECT_FALSE(down->isDown());
    const Commits held = commits();
    EXPECT_FALSE(m_spy->wait(300));
    QTest::mouseRelease(down, Qt::LeftButton, {}, outside);
    EXPECT_EQ(commits(), held);
    // The held commits run 8.5, 8, and so on, so after n of them the last one is 9 − 0.5·n.
    EXPECT_EQ(held.back(), 9 - 0.5 * static_cast<double>(held.size()));
}

// Back over the button with the mouse button still held, nothing starts again.
TEST_F(NumericInputTest, AHeldSpinButtonLeftOnceStaysStoppedUntilTheNextPress)
{
    makeInput(Mode::Percent, ProfitMargin, 9);
    QAbstractButton* up = button(u"incrementSpinButton"_s);
    ASSERT_NE(up, nullptr);
    const QPoint inside = up->rect().center();
    const QPoint outside(inside.x(), up->height() + 20);
    // A move event is built by hand so that it can report the left mouse button as still held.
    const auto moveHeld = [up](const QPoint& to) {
        QMouseEvent move(QEvent::MouseMove, to, up->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(up, &move);
    };

    QTest::mousePress(up, Qt::LeftButton, {}, inside);
    moveHeld(outside);
    moveHeld(inside);
    EXPECT_FALSE(up->isDown());
    // The 700 ms wait is longer than the 500 ms repeat delay, so a repeat restarted by moving back
    // would show up here.
    EXPECT_FALSE(m_spy->wait(700));
    QTest::mouseRelease(up, Qt::LeftButton, {}, inside);
    EXPECT_THAT(commits(), ElementsAre(9.5));

    // The next press steps again.
    QTest::mouseClick(up, Qt::LeftButton, {}, inside);
    // A fresh click steps again from 9.5 to 10.
    EXPECT_THAT(commits(), ElementsAre(9.5, 10));
}

TEST_F(NumericInputTest, MoneyShowsGermanConventionsWithTheCurrencysMinorUnit)
{
    const struct {
        QString currency;
        double value;
        QString shown;
    } cases[] = {
        {u"EUR"_s, 12000, u"12.000,00\u00A0€"_s},        {u"RON"_s, 12000, u"12.000,00\u00A0RON"_s},
        {u"JPY"_s, 12000, u"12.000\u00A0¥"_s},           {u"AUD"_s, 1234.5, u"1.234,50\u00A0AU$"_s},
        {u"JPY"_s, 1234.5, u"1.235\u00A0¥"_s},           {u"EUR"_s, -1234.5, u"-1.234,50\u00A0€"_s},
        {u"CNY"_s, 1000000, u"1.000.000,00\u00A0CN¥"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.currency.toStdString());
        // The money text uses dot grouping, a decimal comma and a non-breaking space before the
        // sign, even while US English is the default locale. The currency's minor unit sets the
        // decimals: two for EUR, none for JPY, where 1234.5 shows as 1.235.
        makeInput(Mode::Money, Unbounded, c.value, c.currency);
        EXPECT_EQ(m_input->text(), c.shown);
    }
}

TEST_F(NumericInputTest, ChangingTheCurrencyRedrawsAtOnce)
{
    makeInput(Mode::Money, Deposit, 12000);
    // Changing the currency reformats the current value at once: 12000 as JPY drops its decimals.
    m_input->setCurrency(u"JPY"_s);
    EXPECT_EQ(m_input->text(), u"12.000\u00A0¥"_s);

    // Also over what the user is typing.
    typeOver(u"5"_s);
    // The currency change throws away the typed "5" and shows 12000 in USD, without committing.
    // The Tab afterwards commits 12000, not 5.
    m_input->setCurrency(u"USD"_s);
    EXPECT_EQ(m_input->text(), u"12.000,00\u00A0$"_s);
    EXPECT_THAT(commits(), IsEmpty());
    QTest::keyClick(m_input, Qt::Key_Tab);
    EXPECT_THAT(commits(), ElementsAre(12000));
}

TEST_F(NumericInputTest, PercentFollowsTheDefaultLocale)
{
    const struct {
        QLocale locale;
        double value;
        QString shown;
    } cases[] = {
        {English, 4.5, u"4.5 %"_s},      {German, 4.5, u"4,5 %"_s},
        {English, 0.07 * 100, u"7 %"_s}, {English, 12.3456, u"12.346 %"_s},
        {German, -2.5, u"-2,5 %"_s},     {German, 1234.5, u"1.234,5 %"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString() + " " + std::to_string(c.value));
        QLocale::setDefault(c.locale);
        // Percent text follows the default locale: "4.5 %" in US English, "4,5 %" in German. It
        // shows up to three decimals, so 12.3456 shows as 12.346, and 0.07 × 100 shows as "7 %".
        makeInput(Mode::Percent, Unbounded, c.value);
        EXPECT_EQ(m_input->text(), c.shown);
    }

    QLocale::setDefault(German);
    makeInput(Mode::Percent, ProfitMargin, 9);
    // In German the typed "-2,5" reads as −2.5.
    typeOver(u"-2,5"_s);
    QTest::keyClick(m_input, Qt::Key_Tab);
    EXPECT_THAT(commits(), ElementsAre(-2.5));
    EXPECT_EQ(m_input->text(), u"-2,5 %"_s);
}

TEST_F(NumericInputTest, SetValueRedrawsAtOnceWithoutCommitting)
{
    makeInput(Mode::WholeNumber, Years, std::nullopt);
    EXPECT_EQ(m_input->text(), u""_s);
    m_input->setValue(25);
    EXPECT_EQ(m_input->text(), u"25"_s);
    EXPECT_EQ(m_input->value(), 25.0);
    // A whole number is shown without grouping, so 2024 stays "2024".
    m_input->setValue(2024); // no grouping
    EXPECT_EQ(m_input->text(), u"2024"_s);

    // A new value replaces what the user is typing, even while focused.
    typeOver(u"7"_s);
    // A new value replaces the typed "7" even while the field keeps focus.
    m_input->setValue(30);
    EXPECT_EQ(m_input->text(), u"30"_s);
    EXPECT_TRUE(m_input->hasFocus());

    // The same value again leaves the user's text alone.
    typeOver(u"7"_s);
    // Setting the value it already holds leaves the typed "7" in place.
    m_input->setValue(30);
    EXPECT_EQ(m_input->text(), u"7"_s);

    // Setting std::nullopt empties the text and clears the value. Neither this nor any setValue
    // above commits.
    m_input->setValue(std::nullopt);
    EXPECT_EQ(m_input->text(), u""_s);
    EXPECT_FALSE(m_input->value().has_value());
    EXPECT_THAT(commits(), IsEmpty());

    // What counts is the shown value: a stored 0.07 comes back as 7.000000000000001.
    makeInput(Mode::Percent, ProfitMargin, 7);
    // The stored 7 and the new 0.07 × 100 both show as 7, so the typed "8" stays. value() still
    // returns the new number.
    typeOver(u"8"_s);
    m_input->setValue(0.07 * 100);
    EXPECT_EQ(m_input->text(), u"8"_s);
    EXPECT_EQ(m_input->value(), 0.07 * 100);
    // A value that shows differently, 7.5, does replace the typed text.
    m_input->setValue(7.5);
    EXPECT_EQ(m_input->text(), u"7.5 %"_s);
    EXPECT_THAT(commits(), IsEmpty());
}

TEST_F(NumericInputTest, KeyboardAndAssistiveTechnologyReachTheEditor)
{
    makeInput(Mode::WholeNumber, Years, 25);
    m_input->setAccessibleName(u"Number of Years"_s);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(m_input);
    ASSERT_NE(accessible, nullptr);
    // Assistive technology sees editable text named by setAccessibleName. Its value is the shown
    // text "25".
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    EXPECT_EQ(accessible->text(QAccessible::Name), u"Number of Years"_s);
    EXPECT_EQ(accessible->text(QAccessible::Value), u"25"_s);

    // Tab reaches the input and leaves it for the next field; the spin buttons are skipped.
    m_before->setFocus();
    // Tab goes from the field before the input, to the input, and on to the field after it.
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_before->hasFocus(); }));
    QTest::keyClick(m_before, Qt::Key_Tab);
    EXPECT_TRUE(m_input->hasFocus());
    QTest::keyClick(m_input, Qt::Key_Tab);
    EXPECT_TRUE(m_after->hasFocus());
    // The spin buttons take no focus, which keeps them out of the Tab order.
    EXPECT_EQ(button(u"incrementSpinButton"_s)->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(button(u"decrementSpinButton"_s)->focusPolicy(), Qt::NoFocus);

    // The spin buttons carry Qt's own names for stepping.
    for (const auto& [name, expected] : {std::pair{u"incrementSpinButton"_s, u"Step up"_s},
                                         std::pair{u"decrementSpinButton"_s, u"Step down"_s}}) {
        // The spin buttons' accessible names are Qt's "Step up" and "Step down".
        QAccessibleInterface* spin = QAccessible::queryAccessibleInterface(button(name));
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(spin->text(QAccessible::Name), expected);
    }
}

TEST_F(NumericInputTest, SpinButtonsStandStackedAtTheRightEnd)
{
    makeInput(Mode::Money, Deposit, 12000);
    QAbstractButton* up = button(u"incrementSpinButton"_s);
    QAbstractButton* down = button(u"decrementSpinButton"_s);
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    EXPECT_TRUE(up->isVisible());
    // The up button sits directly above the down button at the same x, in the right half and
    // within the input's width.
    EXPECT_EQ(up->x(), down->x());
    EXPECT_EQ(up->geometry().bottom() + 1, down->y());
    EXPECT_GT(up->x(), m_input->width() / 2);
    EXPECT_LE(up->geometry().right(), m_input->width());
    // The text keeps clear of them.
    EXPECT_GE(m_input->textMargins().right(), up->width());

    // Hiding the spin buttons sets the right text margin to 0.
    m_input->setSpinButtonsVisible(false);
    EXPECT_FALSE(up->isVisible());
    EXPECT_FALSE(down->isVisible());
    EXPECT_EQ(m_input->textMargins().right(), 0);
    // The arrow keys still step.
    focusInput();
    // With the buttons hidden, Up still steps Deposit from 12000 to 13000 and commits.
    QTest::keyClick(m_input, Qt::Key_Up);
    EXPECT_THAT(commits(), ElementsAre(13000));
}

} // namespace
} // namespace vantorel::test
