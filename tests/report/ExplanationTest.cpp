/*
 * Checks the percent text of the inflation explanation and the sentence built from a simulation
 * result. The first test pins how a rate becomes a percent with one decimal, covering ties, signed
 * zero, negative ties and NaN. The other tests run the simulation and compare whole sentences in
 * three languages. They also show that the percent comes from the global inflation rate while the
 * purchasing-power amount comes from the result.
 */
#include "report/Explanation.h"

#include "engine/Simulation.h"
#include "support/QtPrinters.h"

#include <gmock/gmock.h>

#include <limits>

namespace vantorel::test {
namespace {

// Rounding goes by the binary value of the double times 100, not by its shortest decimal. A tie at
// exactly five hundredths goes toward positive infinity, so 1.25 gives 1.3 while -1.25 gives -1.2.
// A result that rounds to zero, such as -0.04, prints without a sign.
TEST(ExamplePercent, RoundsTheExactDoubleToATenthTiesToTheLarger)
{
    struct Case {
        double rate;
        const char16_t* expected;
    };
    const Case cases[] = {
        {0.04, u"4.0"},
        {0.045, u"4.5"},
        // 1.25 exactly: a tie, so the larger tenth.
        {0.0125, u"1.3"},
        {0.0025, u"0.3"},
        {0, u"0.0"},
        {-0.0, u"0.0"},
        {1, u"100.0"},
        // 0.15 as a double lies just below the half, 0.35 just above it; the shortest
        // decimal would round both up.
        {0.0015, u"0.1"},
        {0.0115, u"1.1"},
        {0.0035, u"0.4"},
        {0.0175, u"1.8"},
        {0.9995, u"100.0"},
        {0.999, u"99.9"},
        {0.00049, u"0.0"},
        {123.456, u"12345.6"},
        // A tie below zero goes to the larger tenth too.
        {-0.0125, u"-1.2"},
        {-0.0126, u"-1.3"},
        {-0.0004, u"0.0"},
        {std::numeric_limits<double>::quiet_NaN(), u"NaN"},
    };
    for (const Case& c : cases) {
        // All cases share one expectation, so the trace names the rate of whichever case fails.
        SCOPED_TRACE(c.rate);
        EXPECT_EQ(examplePercent(c.rate), QStringView(c.expected));
    }
}

TEST(ExplanationExample, WorkedExampleInEveryLanguage)
{
    const SimulationResult result = simulate(defaultParams());
    // Amounts keep dot grouping and a comma decimal in every language while the rate keeps a dot.
    // The currency code is the argument passed in, and a no-break space joins it to the amount.
    EXPECT_EQ(explanationExample(result, u"EUR", "en"),
              u"With 4.0% annual inflation, your final total of 1.061.163,98\u00A0EUR has the "
              u"purchasing power of 398.060,44\u00A0EUR in today's money.");
    EXPECT_EQ(explanationExample(result, u"EUR", "de"),
              u"Bei 4.0% jährlicher Inflation hat Ihr Endbetrag von 1.061.163,98\u00A0EUR die "
              u"Kaufkraft von 398.060,44\u00A0EUR in heutigem Geld.");
    EXPECT_EQ(explanationExample(result, u"GBP", "ro"),
              u"Cu o inflație anuală de 4.0%, totalul final de 1.061.163,98\u00A0GBP are puterea "
              u"de cumpărare a 398.060,44\u00A0GBP în banii de azi.");
}

TEST(ExplanationExample, UsesTheGlobalRateNeverAnOverride)
{
    SimulationParams params = defaultParams();
    // With no inflation the real value equals the final total, so both amounts in the sentence
    // match.
    params.inflationRate = 0;
    const SimulationResult flat = simulate(params);
    EXPECT_EQ(explanationExample(flat, u"EUR", "en"),
              u"With 0.0% annual inflation, your final total of 1.061.163,98\u00A0EUR has the "
              u"purchasing power of 1.061.163,98\u00A0EUR in today's money.");

    // An override at year 10 pulls the real value below the total, which the assertion guards. The
    // sentence still says 0.0%, so the rate is the global one, while the amount differs from the
    // total because it is read from the result.
    params.inflationOverrides = {{10, 0.03}};
    const SimulationResult overridden = simulate(params);
    ASSERT_LT(overridden.summary.finalRealValue, overridden.summary.finalTotal);
    EXPECT_THAT(explanationExample(overridden, u"EUR", "en").toStdString(),
                testing::AllOf(testing::StartsWith("With 0.0% annual inflation"),
                               testing::Not(testing::HasSubstr("purchasing power of "
                                                               "1.061.163,98"))));
}

} // namespace
} // namespace vantorel::test
