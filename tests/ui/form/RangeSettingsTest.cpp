/*
 * Tests the advanced block that holds the plan's volatility and seed. It checks that the block
 * shows the plan's values and the active language, that each field commits one update clamped to
 * its bounds, and the spin step. It also checks that the New draw button takes its seed from a
 * replaceable source. The fixture opens the advanced part and clears the update record first, so
 * each test counts only its own edits.
 */
#include "FormFixture.h"
#include "ui/form/RangeSettingsPanel.h"

#include <QPushButton>

#include <cmath>
#include <set>

namespace vantorel::test {
namespace {

using namespace Qt::StringLiterals;

class RangeSettingsTest : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        // The fields live in the advanced part, so it must be open before any input can be found
        // or typed into; clearing afterwards keeps whatever the opening recorded out of the
        // counts.
        openAdvanced();
        updates->clear();
    }
};

TEST_F(RangeSettingsTest, TheBlockShowsThePlansVolatilityAndSeed)
{
    EXPECT_EQ(text(*form, "rangeSettingsTitleLabel"), u"Range of outcomes"_s);
    EXPECT_EQ(text(*form, "volatilityLabel"), u"Volatility (%)"_s);
    EXPECT_EQ(text(*form, "rangeSeedLabel"), u"Seed"_s);
    // A stored fraction shows as whole percent: 0.15 reads as "15 %".
    EXPECT_EQ(input("volatilityInput")->text(), u"15 %"_s);
    EXPECT_EQ(input("rangeSeedInput")->text(), u"1"_s);

    SimulationParams loaded = params();
    loaded.volatility = 0.07;
    loaded.seed = 9007199254740991.0;
    // Setting a plan from outside refreshes the fields. The seed appears as plain digits, with no
    // grouping and no exponent.
    calculator().setParams(loaded);
    EXPECT_EQ(input("volatilityInput")->text(), u"7 %"_s);
    EXPECT_EQ(input("rangeSeedInput")->text(), u"9007199254740991"_s);

    // Changing the locale relabels the block while it is open.
    context->locale().setLocale("de");
    EXPECT_EQ(text(*form, "rangeSettingsTitleLabel"), u"Spanne der Ergebnisse"_s);
    EXPECT_EQ(get<QPushButton>("newDrawButton")->text(), u"Neu ziehen"_s);
}

TEST_F(RangeSettingsTest, EachFieldCommitsOneUpdateWithinItsBounds)
{
    struct Case {
        const char* input;
        QString typed;
        double volatility;
        double seed;
    };
    // The cases run in order and the state carries over between them. Because the last volatility
    // row empties the field, every seed row expects volatility 0. The seed stays 1 until a seed
    // row changes it. The 20-digit entry is clamped to the same ceiling as the value loaded above.
    const Case cases[] = {
        {"volatilityInput", u"25"_s, 0.25, 1},
        // Beyond 100 % is brought back to the bound; emptied is 0.
        {"volatilityInput", u"250"_s, 1.0, 1},
        {"volatilityInput", u""_s, 0.0, 1},
        {"rangeSeedInput", u"42"_s, 0.0, 42},
        {"rangeSeedInput", u"99999999999999999999"_s, 0.0, 9007199254740991.0},
        {"rangeSeedInput", u""_s, 0.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        SCOPED_TRACE(c.typed.toStdString());
        enter(input(c.input), c.typed);
        EXPECT_EQ(updates->count(), 1);
        EXPECT_EQ(params().volatility, c.volatility);
        EXPECT_EQ(params().seed, c.seed);
    }
    // A spin step of the volatility is one percentage point.
    enter(input("volatilityInput"), u"15"_s);
    // Starting from 15 %, one Up key gives 16 %. EXPECT_DOUBLE_EQ is used because 0.15 + 0.01 need
    // not equal 0.16 exactly as a double.
    park();
    focus(input("volatilityInput"));
    QTest::keyClick(input("volatilityInput"), Qt::Key_Up);
    EXPECT_DOUBLE_EQ(params().volatility, 0.16);
}

TEST_F(RangeSettingsTest, NewDrawPicksAFreshWholeSeedThePlanCanKeep)
{
    auto* panel = form->findChild<RangeSettingsPanel*>(u"rangeSettingsPanel"_s);
    ASSERT_NE(panel, nullptr);
    // A fixed source makes the drawn seed known in advance, so the click can be checked against
    // it.
    panel->setSeedSource([] { return 123456789.0; });
    click("newDrawButton");
    EXPECT_EQ(updates->count(), 1);
    EXPECT_EQ(params().seed, 123456789.0);
    EXPECT_EQ(input("rangeSeedInput")->text(), u"123456789"_s);

    // The system's draws are whole numbers within what a plan document keeps exactly, and
    // differ from one draw to the next.
    std::set<double> draws;
    // Twenty draws must each be whole and between 0 and MaxRangeSeed. The check asks only for more
    // than one distinct value, so an occasional repeat still passes.
    for (int draw = 0; draw < 20; ++draw) {
        const double seed = RangeSettingsPanel::randomSeed();
        EXPECT_EQ(seed, std::trunc(seed));
        EXPECT_GE(seed, 0);
        EXPECT_LE(seed, MaxRangeSeed);
        draws.insert(seed);
    }
    EXPECT_GT(draws.size(), 1u);
}

} // namespace
} // namespace vantorel::test
