/*
 * Tests the goal report: default and last goal years, turning typed choices into a request,
 * suggesting a target from the current plan, the answer texts in several languages, and writing an
 * answer back into the store. solveGoal takes params and a request and gives an outcome, goalTexts
 * renders that outcome, and withGoalValue and goalUpdate carry the answer back into params. Each
 * helper plan starts from defaultParams and changes only the fields its cases need.
 */
#include "report/GoalReport.h"

#include "engine/Simulation.h"
#include "localisation/Formatting.h"
#include "state/CalculatorStore.h"
#include "support/MemoryPreferenceStore.h"
#include "support/QtPrinters.h"

#include <QLocale>
#include <QSignalSpy>

#include <gmock/gmock.h>

#include <functional>
#include <ostream>
#include <string>

// Beside GoalTexts, where GoogleTest looks for it.
namespace vantorel {

// GoogleTest finds PrintTo by argument-dependent lookup, so it must sit in the namespace of
// GoalTexts. It prints the three strings quoted, so a failed comparison shows which text differs.
void PrintTo(const GoalTexts& texts, std::ostream* out)
{
    *out << '"' << texts.answer.toStdString() << "\" \"" << texts.reached.toStdString() << "\" \""
         << texts.message.toStdString() << '"';
}

} // namespace vantorel

namespace vantorel::test {
namespace {

using namespace Qt::StringLiterals;

using U = GoalUnknown;
using M = GoalMeasure;

// One year of saving funded only by the deposit, with a monthly withdrawal of 1000 that runs from
// year 1 to year 40, well past that horizon.
SimulationParams monthlyWithdrawals()
{
    SimulationParams params = defaultParams();
    params.initialDeposit = 500000;
    params.recurringContribution = 0;
    params.years = 1;
    params.withdrawal = WithdrawalConfig{1, 40, Frequency::Monthly, 1000};
    return params;
}

// A yearly withdrawal from year 25 with no stop year, so the phase lasts until the simulation
// ends.
SimulationParams withPhaseFrom25()
{
    SimulationParams params = defaultParams();
    params.withdrawal = WithdrawalConfig{25, std::nullopt, Frequency::Yearly, 50000};
    return params;
}

// With an open-ended phase the last goal year grows to 125, while the default year for unknowns
// other than the withdrawal stays at the 25-year horizon.
TEST(GoalReport, YearsDefaultToTheHorizonAndForAWithdrawalToItsEnd)
{
    EXPECT_EQ(defaultGoalYear(U::RecurringContribution, defaultParams()), 25);
    EXPECT_EQ(lastGoalYear(defaultParams()), 25);
    // The horizon, also while a withdrawal phase runs on past it.
    EXPECT_EQ(defaultGoalYear(U::ProfitMargin, withPhaseFrom25()), 25);
    EXPECT_EQ(lastGoalYear(withPhaseFrom25()), 125);
    // A withdrawal lasts to its stop year, or else to the simulation's end.
    EXPECT_EQ(defaultGoalYear(U::WithdrawalAmount, monthlyWithdrawals()), 40);
    EXPECT_EQ(defaultGoalYear(U::WithdrawalAmount, withPhaseFrom25()), 125);
    EXPECT_EQ(defaultGoalYear(U::WithdrawalAmount, defaultParams()), 25);
}

TEST(GoalReport, RequestsTakeTheTypedNumbersAndLetTheSolverNameWhatIsMissing)
{
    // The final 2 is the number of amount decimals, taken from the currency: cents for EUR, none
    // for JPY.
    const GoalRequest full = goalRequest({U::InitialDeposit, 250000.5, 12, M::Real}, u"EUR"_s);
    EXPECT_EQ(full, (GoalRequest{U::InitialDeposit, 250000.5, 12, M::Real, 2}));
    // Amounts in yen are whole.
    EXPECT_EQ(goalRequest({U::InitialDeposit, 5, 12, M::Real}, u"JPY"_s).amountDecimals, 0);
    // What is left after withdrawals is money in hand.
    EXPECT_EQ(goalRequest({U::WithdrawalAmount, 0, 40, M::Real}, u"EUR"_s).measure, M::Nominal);

    const SimulationParams params = defaultParams();
    struct Missing {
        GoalChoices choices;
        const char* message;
    };
    // A missing or zero target is reported before the year is checked. A year must be a whole
    // number from 1 to the 25-year horizon, so 2.5, 26 and 1e300 all give the same message.
    const Missing cases[] = {
        {{U::RecurringContribution, std::nullopt, 25, M::Nominal}, "Enter a target above zero."},
        {{U::Years, 0, std::nullopt, M::Nominal}, "Enter a target above zero."},
        {{U::InitialDeposit, 1000, std::nullopt, M::Nominal}, "Choose a year from 1 to 25."},
        {{U::InitialDeposit, 1000, 2.5, M::Nominal}, "Choose a year from 1 to 25."},
        {{U::ProfitMargin, 1000, 26, M::Real}, "Choose a year from 1 to 25."},
        {{U::ProfitMargin, 1000, 1e300, M::Real}, "Choose a year from 1 to 25."},
    };
    for (const Missing& c : cases) {
        const GoalRequest request = goalRequest(c.choices, u"EUR"_s);
        const GoalTexts texts =
            goalTexts(params, request, solveGoal(params, request), u"EUR"_s, "en");
        // A rejected request leaves the answer and reached texts empty and sets only the message.
        EXPECT_EQ(texts, (GoalTexts{{}, {}, QString::fromUtf8(c.message)}));
    }
}

// The suggestion is what the plan has now, so solving for any parameter gives it back.
TEST(GoalReport, SuggestedTargetIsMetByThePlanAsItStands)
{
    const SimulationParams params = defaultParams();
    // The suggestion is the plan's value at that year, cut down to the currency's minor unit. A
    // year past the horizon gives no suggestion.
    EXPECT_EQ(suggestedGoalTarget(params, 25, M::Nominal, u"EUR"_s), 1061163.98);
    // 398060.4395 in today's money is cut down, not rounded up.
    EXPECT_EQ(suggestedGoalTarget(params, 25, M::Real, u"EUR"_s), 398060.43);
    EXPECT_EQ(suggestedGoalTarget(params, 25, M::Nominal, u"JPY"_s), 1061163);
    EXPECT_EQ(suggestedGoalTarget(params, 26, M::Nominal, u"EUR"_s), std::nullopt);

    for (const M measure : {M::Nominal, M::Real}) {
        const std::optional<double> target = suggestedGoalTarget(params, 25, measure, u"EUR"_s);
        ASSERT_TRUE(target);
        // A missing answer returns -1, which none of the expected values can equal.
        const auto solved = [&](U unknown) {
            const GoalOutcome outcome = solveGoal(params, {unknown, *target, 25, measure});
            return outcome.answer ? outcome.answer->value : -1;
        };
        // 12000, 0.09 and 25 are the contribution, margin and horizon the plan already has, so
        // exact equality shows the solver returns the current value when the target is what the
        // plan reaches.
        EXPECT_EQ(solved(U::RecurringContribution), 12000);
        EXPECT_EQ(solved(U::ProfitMargin), 0.09);
        EXPECT_EQ(solved(U::Years), 25);
    }
    // Nothing to suggest once the money is gone.
    SimulationParams emptied = defaultParams();
    // With this withdrawal phase starting in year 1, no target is suggested even for year 1.
    emptied.withdrawal = WithdrawalConfig{1, std::nullopt, Frequency::Yearly, 0};
    EXPECT_EQ(suggestedGoalTarget(emptied, 1, M::Nominal, u"EUR"_s), std::nullopt);
}

// Reopened after Apply, the dialog suggests what the plan now reaches; the line under the
// answer reported that very amount, not one a minor unit above it.
TEST(GoalReport, TheValueReachedReadsAsTheTargetSuggestedOnceApplied)
{
    // Each case solves, applies the answer, asks the applied plan for its suggestion, and requires
    // the reached line to end with that amount. Because the suggestion is truncated, the reached
    // amount must be truncated as well, so 2.000.000,515 reads ,51 and not ,52.
    const struct {
        GoalRequest request;
        CurrencyCode currency;
    } cases[] = {
        // Reaches 2.000.000,515...: rounded it would read ,52, the suggestion ,51.
        {{U::RecurringContribution, 2e6, 25}, u"EUR"_s},
        {{U::InitialDeposit, 500000, 25, M::Real}, u"EUR"_s},
        {{U::ProfitMargin, 2e6, 25}, u"RON"_s},
    };
    for (const auto& c : cases) {
        // The unknown is cast to int so the trace can print it.
        SCOPED_TRACE(static_cast<int>(c.request.unknown));
        const SimulationParams params = defaultParams();
        const GoalOutcome outcome = solveGoal(params, c.request);
        ASSERT_TRUE(outcome.answer);
        const SimulationParams applied =
            withGoalValue(params, c.request.unknown, outcome.answer->value);
        const std::optional<double> suggested =
            suggestedGoalTarget(applied, c.request.year, c.request.measure, c.currency);
        ASSERT_TRUE(suggested);
        const GoalTexts shown = goalTexts(params, c.request, outcome, c.currency, "en");
        EXPECT_TRUE(shown.reached.endsWith(formatCurrency(*suggested, c.currency)))
            << shown.reached.toStdString();
    }
}

// One case of the parameterised text test. params is a factory so each case builds its plan fresh,
// and name becomes the generated test's name.
struct TextCase {
    std::string name;
    std::function<SimulationParams()> params;
    GoalRequest request;
    LocaleCode locale;
    CurrencyCode currency;
    GoalTexts expected;
};

// Printing only the name keeps GoogleTest from trying to print the factory and the other members.
void PrintTo(const TextCase& c, std::ostream* out)
{
    *out << c.name;
}

// A rate reads in the conventions of the environment's default locale, pinned to English.
class GoalTextCases : public testing::TestWithParam<TextCase> {
protected:
    // Pinning the default locale makes rates such as 13.047 print with a dot on any machine.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(m_previous); }

private:
    // Built from the default locale when the fixture is constructed, before SetUp changes it, so
    // TearDown restores the earlier default.
    QLocale m_previous;
};

TEST_P(GoalTextCases, ShowTheAnswerWithItsValueOrTheReason)
{
    const TextCase& c = GetParam();
    const SimulationParams params = c.params();
    EXPECT_EQ(goalTexts(params, c.request, solveGoal(params, c.request), c.currency, c.locale),
              c.expected);
}

SimulationParams monthlySaver()
{
    SimulationParams params = defaultParams();
    params.recurringContribution = 500;
    params.contributionFrequency = Frequency::Monthly;
    return params;
}

SimulationParams wealthy()
{
    SimulationParams params = defaultParams();
    params.initialDeposit = 5'000'000;
    return params;
}

// No-break spaces stand before the currency code and the percent sign.
GoalTexts texts(const char* answer, const char* reached, const char* message = "")
{
    // A tilde in an expectation marks a no-break space, which keeps the literals readable.
    const auto nbsp = [](const char* text) {
        return QString::fromUtf8(text).replace(u'~', QChar(0x00A0));
    };
    return {nbsp(answer), nbsp(reached), nbsp(message)};
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GoalTextCases,
    testing::Values(
        TextCase{"ContributionPerYear",
                 defaultParams,
                 {U::RecurringContribution, 2e6, 25},
                 "en",
                 u"EUR"_s,
                 texts("22.616,68~EUR per year", "Value at the end of year 25: 2.000.000,51~EUR")},
        TextCase{"ContributionPerMonthInRomanian",
                 monthlySaver,
                 {U::RecurringContribution, 2e6, 25},
                 "ro",
                 u"RON"_s,
                 texts("1.877,40~RON pe lun\u0103",
                       "Valoarea la sf\u00E2r\u0219itul anului 25: 2.000.010,14~RON")},
        TextCase{"DepositInTodaysMoneyInGerman",
                 defaultParams,
                 {U::InitialDeposit, 500000, 25, M::Real},
                 "de",
                 u"EUR"_s,
                 texts("31.514,75~EUR",
                       "Wert in heutiger Kaufkraft am Ende des Jahres 25: 500.000,01~EUR")},
        TextCase{"ReturnWithAThirdDecimal",
                 defaultParams,
                 {U::ProfitMargin, 2e6, 25},
                 "en",
                 u"EUR"_s,
                 texts("13.047~%", "Value at the end of year 25: 2.000.067,00~EUR")},
        TextCase{"ReturnOnAWholeHundredth",
                 defaultParams,
                 {U::ProfitMargin, 1061163.98, 25},
                 "en",
                 u"EUR"_s,
                 texts("9~%", "Value at the end of year 25: 1.061.163,98~EUR")},
        TextCase{"YearsInGerman",
                 defaultParams,
                 {U::Years, 2e6, 1},
                 "de",
                 u"EUR"_s,
                 texts("32 Jahre", "Wert am Ende des Jahres 32: 2.055.115,70~EUR")},
        TextCase{"WithdrawalPerMonth",
                 monthlyWithdrawals,
                 {U::WithdrawalAmount, 0, 40},
                 "en",
                 u"EUR"_s,
                 texts("3.695,53~EUR per month", "Left at the end of year 40: 6,57~EUR")},
        TextCase{"AlreadyMet",
                 wealthy,
                 {U::RecurringContribution, 1e6, 25},
                 "en",
                 u"EUR"_s,
                 texts("", "", "This target is reached even without a recurring contribution.")},
        TextCase{"AlreadyMetInRomanian",
                 defaultParams,
                 {U::InitialDeposit, 1e6, 25},
                 "ro",
                 u"EUR"_s,
                 texts("", "",
                       "\u021Ainta este atins\u0103 chiar \u0219i f\u0103r\u0103 o investi\u021Bie "
                       "ini\u021Bial\u0103.")},
        TextCase{
            "DepositBeyondTheLargest",
            defaultParams,
            {U::InitialDeposit, 1e16, 1},
            "en",
            u"EUR"_s,
            texts("", "",
                  "No initial investment up to 1.000.000.000.000,00~EUR reaches this target.")},
        TextCase{
            "ReturnAboveTheBound",
            defaultParams,
            {U::ProfitMargin, 1e12, 25},
            "de",
            u"EUR"_s,
            texts("", "", "Selbst eine Rendite von 100% pro Jahr erreicht dieses Ziel nicht.")},
        TextCase{"YearsBeyondTheBound",
                 defaultParams,
                 {U::Years, 1e12, 1},
                 "en",
                 u"EUR"_s,
                 texts("", "", "Not even 100 years are enough to reach this target.")},
        TextCase{"NoWithdrawalPhase",
                 defaultParams,
                 {U::WithdrawalAmount, 0, 25},
                 "en",
                 u"EUR"_s,
                 texts("", "", "Switch on the withdrawal phase in the advanced settings first.")},
        TextCase{"AnyWithdrawalLasts",
                 withPhaseFrom25,
                 {U::WithdrawalAmount, 0, 24},
                 "ro",
                 u"EUR"_s,
                 texts("", "",
                       "Orice sum\u0103 retras\u0103 ajunge p\u00E2n\u0103 la sf\u00E2r\u0219itul "
                       "anului 24, deci nu exist\u0103 o sum\u0103 maxim\u0103.")}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

// Apply is one updateParam call that leaves the rest of the parameters as they are, and the
// plan it leaves behind meets the goal.
TEST(GoalReport, AnUpdateWritesTheAnswerInOneCall)
{
    // The calculator store is built over an in-test preference store and seeded with the monthly
    // withdrawal plan.
    MemoryPreferenceStore preferences;
    CalculatorStore calculator(preferences);
    SimulationParams params = monthlyWithdrawals();
    calculator.setParams(params);

    const struct {
        GoalUnknown unknown;
        double value;
    } answers[] = {{U::RecurringContribution, 123.45},
                   {U::InitialDeposit, 600000},
                   {U::ProfitMargin, 0.07123},
                   {U::Years, 3},
                   {U::WithdrawalAmount, 2443.46}};
    for (const auto& answer : answers) {
        SCOPED_TRACE(static_cast<int>(answer.unknown));
        // A fresh spy for each answer counts only that update's signals, so each apply must emit
        // paramsChanged exactly once.
        QSignalSpy changed(&calculator, &CalculatorStore::paramsChanged);
        // goalUpdate reads the store's current params, which already hold the earlier answers. The
        // expected params advance the same way through withGoalValue, so the two stay in step
        // across the loop.
        const GoalUpdate update = goalUpdate(calculator.params(), answer.unknown, answer.value);
        EXPECT_TRUE(calculator.updateParam(update.field, update.value));
        EXPECT_EQ(changed.count(), 1);
        params = withGoalValue(params, answer.unknown, answer.value);
        EXPECT_EQ(calculator.params(), params);
    }
    // The withdrawal kept its start, stop and frequency.
    EXPECT_EQ(calculator.params().withdrawal,
              (WithdrawalConfig{1, 40, Frequency::Monthly, 2443.46}));
    // After the sequence of updates the store still holds simulation results.
    EXPECT_TRUE(calculator.results().has_value());
}

TEST(GoalReport, UnknownsAreNamedAsInTheForm)
{
    std::vector<QString> labels;
    // The order of GoalUnknowns fixes the order of the labels compared below.
    for (const GoalUnknown unknown : GoalUnknowns)
        labels.push_back(goalUnknownLabel(unknown, "en"));
    EXPECT_THAT(labels, testing::ElementsAre(u"Recurring Contribution"_s, u"Initial Investment"_s,
                                             u"Annual Profit Margin"_s, u"Number of Years"_s,
                                             u"Withdrawal Amount"_s));
    EXPECT_EQ(goalUnknownLabel(U::WithdrawalAmount, "de"), u"Entnahmebetrag"_s);
}

} // namespace
} // namespace vantorel::test
