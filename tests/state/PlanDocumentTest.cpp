/*
 * Tests the JSON mapping of simulation parameters and stored plans. paramsToJson writes each field
 * under its own name, paramsFromJson reads it back equal, and deepCopy copies a parameter set
 * while turning numbers that are not finite into NaN or empty optionals. In every case shown,
 * reading does not fail: wrong types, missing keys and non-objects become NaN, Unknown enum values
 * or empty lists, and validation reports them later. The range-of-outcomes and cost settings are
 * written only when they differ from their defaults, so documents without them keep their exact
 * stored text. withinPlanLimits bounds the one-off list, and planFromDocument reads a whole plan
 * document with damaged fields.
 */
#include "state/PlanDocument.h"

#include "engine/Costs.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <limits>

namespace vantorel {
namespace {

// Non-finite inputs used to check that copying and writing never carry infinities or NaN through
// as numbers.
constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Parses JSON text into an object and records a test failure, with the text, if it does not parse;
// on failure the returned object is empty.
QJsonObject json(const char* text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    return document.object();
}

// Baseline where every written field differs from its default, including a negative margin,
// overrides with and without a value, and a withdrawal with a stop year.
SimulationParams fullParams()
{
    SimulationParams params;
    params.initialDeposit = 5000;
    params.recurringContribution = 250.5;
    params.contributionFrequency = Frequency::Monthly;
    params.profitMargin = -0.125;
    params.contributionIncrease = 10;
    params.years = 30;
    params.inflationRate = 0.03;
    // The year 3 entry has no contribution, so it is written as an entry holding only its year.
    params.contributionOverrides = {{2, 400}, {3, std::nullopt}};
    params.inflationOverrides = {{4, 0.07}, {5, std::nullopt}};
    params.withdrawal = WithdrawalConfig{20, 45, Frequency::Monthly, 1500};
    return params;
}

TEST(PlanDocument, ParamsAreWrittenUnderTheirOwnNames)
{
    // QJsonObject equality ignores key order in the text, and JSON numbers are compared as
    // doubles.
    EXPECT_EQ(paramsToJson(fullParams()), json(R"({
        "initialDeposit": 5000, "recurringContribution": 250.5,
        "contributionFrequency": "monthly", "profitMargin": -0.125,
        "contributionIncrease": 10, "years": 30, "inflationRate": 0.03,
        "contributionOverrides": [{"year": 2, "contribution": 400}, {"year": 3}],
        "inflationOverrides": [{"year": 4, "inflationRate": 0.07}, {"year": 5}],
        "withdrawal": {"startYear": 20, "stopYear": 45, "frequency": "monthly", "amount": 1500}
    })"));
}

TEST(PlanDocument, AnAbsentWithdrawalIsNullAndAnAbsentStopYearIsLeftOut)
{
    // Default parameters have no withdrawal and empty override lists.
    SimulationParams params = defaultParams();
    const QJsonObject defaults = paramsToJson(params);
    // An absent withdrawal is written as an explicit null, not left out, unlike an absent stop
    // year below.
    EXPECT_TRUE(defaults.value(QStringLiteral("withdrawal")).isNull());
    EXPECT_EQ(defaults.value(QStringLiteral("contributionFrequency")), QStringLiteral("yearly"));
    EXPECT_EQ(defaults.value(QStringLiteral("contributionOverrides")), QJsonArray());

    // With stopYear empty, the stopYear key is omitted entirely rather than written as null.
    params.withdrawal = WithdrawalConfig{25, std::nullopt, Frequency::Yearly, 0};
    EXPECT_EQ(paramsToJson(params).value(QStringLiteral("withdrawal")),
              json(R"({"startYear": 25, "frequency": "yearly", "amount": 0})"));
}

TEST(PlanDocument, ParamsReadBackEqualToWhatWasWritten)
{
    // Both baselines must survive a write and a read unchanged, compared with SimulationParams
    // equality.
    for (const SimulationParams& params : {fullParams(), defaultParams()})
        EXPECT_EQ(paramsFromJson(paramsToJson(params)), params);
}

TEST(PlanDocument, DeepCopyTurnsNumbersThatAreNotFiniteIntoMissingValues)
{
    SimulationParams params = fullParams();
    params.initialDeposit = Infinity;
    params.years = NaN;
    params.contributionOverrides = {{-Infinity, Infinity}};
    params.inflationOverrides = {{1, NaN}};
    // Dereferencing withdrawal relies on fullParams having set it.
    params.withdrawal->stopYear = Infinity;
    params.withdrawal->frequency = Frequency::Unknown;

    const SimulationParams copy = deepCopy(params);
    // Plain double fields that are infinite or NaN come out as NaN, so an infinity is never kept.
    EXPECT_TRUE(std::isnan(copy.initialDeposit));
    EXPECT_TRUE(std::isnan(copy.years));
    ASSERT_EQ(copy.contributionOverrides.size(), 1u);
    EXPECT_TRUE(std::isnan(copy.contributionOverrides[0].year));
    // An optional value that is not finite becomes empty rather than NaN, while the entry and its
    // NaN year are kept.
    EXPECT_EQ(copy.contributionOverrides[0].contribution, std::nullopt);
    ASSERT_EQ(copy.inflationOverrides.size(), 1u);
    EXPECT_EQ(copy.inflationOverrides[0].inflationRate, std::nullopt);
    ASSERT_TRUE(copy.withdrawal.has_value());
    // An infinite stop year becomes empty, and the withdrawal itself stays present.
    EXPECT_EQ(copy.withdrawal->stopYear, std::nullopt);
    // Enum values, including Unknown, and finite numbers such as the amount are copied unchanged.
    EXPECT_EQ(copy.withdrawal->frequency, Frequency::Unknown);
    EXPECT_EQ(copy.withdrawal->amount, 1500);
    EXPECT_EQ(copy.recurringContribution, params.recurringContribution);
}

// A plan that never used the range of outcomes is stored byte for byte as before the
// range existed, and such a document reads with the range's defaults.
TEST(PlanDocument, RangeSettingsAtTheirDefaultsAreNotWritten)
{
    // Compact text of fullParams with keys in sorted order, which is the order QJsonDocument emits
    // for a QJsonObject.
    const QByteArray stored =
        R"({"contributionFrequency":"monthly","contributionIncrease":10,)"
        R"("contributionOverrides":[{"contribution":400,"year":2},{"year":3}],)"
        R"("inflationOverrides":[{"inflationRate":0.07,"year":4},{"year":5}],)"
        R"("inflationRate":0.03,"initialDeposit":5000,"profitMargin":-0.125,)"
        R"("recurringContribution":250.5,"withdrawal":{"amount":1500,"frequency":"monthly",)"
        R"("startYear":20,"stopYear":45},"years":30})";
    const SimulationParams read = paramsFromJson(QJsonDocument::fromJson(stored).object());
    EXPECT_EQ(read, fullParams());
    // With no range keys present, the reader supplies volatility 0.15, seed 1 and showRange false.
    EXPECT_EQ(read.volatility, 0.15);
    EXPECT_EQ(read.seed, 1);
    EXPECT_FALSE(read.showRange);
    // Byte equality proves that none of the three range keys is written while they hold their
    // defaults.
    EXPECT_EQ(QJsonDocument(paramsToJson(read)).toJson(QJsonDocument::Compact), stored);
    // Ten keys are the ten fields shown in fullParams; no range or cost key appears for default
    // parameters.
    EXPECT_EQ(paramsToJson(defaultParams()).keys().size(), 10);
}

TEST(PlanDocument, RangeSettingsAreWrittenWhenTheyDiffer)
{
    SimulationParams params = fullParams();
    params.volatility = 0.3;
    // MaxRangeSeed is written below as 9007199254740991, which is 2^53 − 1, the largest integer a
    // double holds exactly.
    params.seed = MaxRangeSeed;
    params.showRange = true;
    const QJsonObject object = paramsToJson(params);
    EXPECT_EQ(object.value(QStringLiteral("volatility")), 0.3);
    // JSON numbers are held as doubles, so the seed is compared with a double literal.
    EXPECT_EQ(object.value(QStringLiteral("seed")), 9007199254740991.0);
    EXPECT_EQ(object.value(QStringLiteral("showRange")), true);
    EXPECT_EQ(paramsFromJson(object), params);
    EXPECT_EQ(deepCopy(params), params);
    // The largest seed survives JSON text, too.
    const QByteArray text = QJsonDocument(object).toJson();
    // The text must carry every digit of the seed, since a shortened or exponent form would read
    // back as a different integer.
    EXPECT_TRUE(text.contains("9007199254740991")) << text.constData();
    EXPECT_EQ(paramsFromJson(QJsonDocument::fromJson(text).object()).seed, MaxRangeSeed);

    // Each one alone; a volatility of 0 is a value like any other.
    SimulationParams still = defaultParams();
    // 0 differs from the default 0.15, so it is written: the check is against the default value,
    // not against zero, giving 10 + 1 = 11 keys.
    still.volatility = 0;
    EXPECT_EQ(paramsToJson(still).keys().size(), 11);
    EXPECT_EQ(paramsFromJson(paramsToJson(still)).volatility, 0);
}

TEST(PlanDocument, DamagedRangeSettingsAreLeftForValidationToReport)
{
    // A text volatility and a null seed become NaN, and a showRange that is not a boolean becomes
    // false.
    const SimulationParams params = paramsFromJson(
        json(R"({"volatility": "high", "seed": null, "showRange": "yes", "years": 10})"));
    EXPECT_TRUE(std::isnan(params.volatility));
    EXPECT_TRUE(std::isnan(params.seed));
    EXPECT_FALSE(params.showRange);
    // A fractional seed is kept as read, leaving range checks to validation.
    EXPECT_EQ(paramsFromJson(json(R"({"seed": 2.5})")).seed, 2.5);

    SimulationParams unwritable = defaultParams();
    unwritable.volatility = Infinity;
    unwritable.seed = NaN;
    // deepCopy turns both the infinite volatility and the NaN seed into NaN.
    const SimulationParams copy = deepCopy(unwritable);
    EXPECT_TRUE(std::isnan(copy.volatility));
    EXPECT_TRUE(std::isnan(copy.seed));
}

// One damaged-input case: name becomes the test name, json is a whole document whose "params"
// value is read, and check asserts on the result.
struct DamagedParams {
    const char* name;
    const char* json;
    std::function<void(const SimulationParams&)> check;
};

class DamagedParamsTest : public ::testing::TestWithParam<DamagedParams> {};

TEST_P(DamagedParamsTest, ReadsWhatItCanAndMarksTheRest)
{
    // The "params" value is passed as a QJsonValue, undefined when the key is absent, so
    // paramsFromJson must accept any value, not only objects.
    const QJsonValue value =
        QJsonDocument::fromJson(GetParam().json).object().value(QStringLiteral("params"));
    GetParam().check(paramsFromJson(value));
}

INSTANTIATE_TEST_SUITE_P(
    PlanDocument, DamagedParamsTest,
    ::testing::Values(
        DamagedParams{"Missing", R"({})",
                      [](const SimulationParams& params) {
                          // With nothing to read, every number is NaN, the frequency is Unknown,
                          // the lists are empty and no withdrawal exists.
                          EXPECT_TRUE(std::isnan(params.initialDeposit));
                          EXPECT_TRUE(std::isnan(params.years));
                          EXPECT_TRUE(std::isnan(params.inflationRate));
                          EXPECT_EQ(params.contributionFrequency, Frequency::Unknown);
                          EXPECT_TRUE(params.contributionOverrides.empty());
                          EXPECT_FALSE(params.withdrawal.has_value());
                      }},
        DamagedParams{"NotAnObject", R"({"params": [1, 2]})",
                      [](const SimulationParams& params) {
                          // An array in place of the object is read the same way as a missing one.
                          EXPECT_TRUE(std::isnan(params.recurringContribution));
                      }},
        DamagedParams{"WrongTypes",
                      R"({"params": {"initialDeposit": "5000", "years": true,
                          "profitMargin": null, "inflationRate": {},
                          "recurringContribution": 12000, "contributionFrequency": 12,
                          "contributionOverrides": "none", "inflationOverrides": {}}})",
                      [](const SimulationParams& params) {
                          // Numbers held as text, booleans, null and objects all give NaN; no text
                          // is converted to a number.
                          EXPECT_TRUE(std::isnan(params.initialDeposit));
                          EXPECT_TRUE(std::isnan(params.years));
                          EXPECT_TRUE(std::isnan(params.profitMargin));
                          EXPECT_TRUE(std::isnan(params.inflationRate));
                          // A value of the right type is still read even when its neighbours are
                          // damaged.
                          EXPECT_EQ(params.recurringContribution, 12000);
                          EXPECT_EQ(params.contributionFrequency, Frequency::Unknown);
                          // A number for the frequency gives Unknown, and override lists that are
                          // not arrays read as empty.
                          EXPECT_TRUE(params.contributionOverrides.empty());
                          EXPECT_TRUE(params.inflationOverrides.empty());
                      }},
        DamagedParams{"NaNLikeTexts",
                      R"({"params": {"initialDeposit": "NaN", "years": "Infinity",
                          "contributionFrequency": "weekly"}})",
                      [](const SimulationParams& params) {
                          // The texts "NaN" and "Infinity" are not parsed as numbers, and "weekly"
                          // is not a known frequency name.
                          EXPECT_TRUE(std::isnan(params.initialDeposit));
                          EXPECT_TRUE(std::isnan(params.years));
                          EXPECT_EQ(params.contributionFrequency, Frequency::Unknown);
                      }},
        DamagedParams{"HugeNumbers",
                      R"({"params": {"initialDeposit": 1.7976931348623157e308,
                          "years": -1e308, "profitMargin": 1e-320}})",
                      [](const SimulationParams& params) {
                          // The largest finite double and a large negative value are read as they
                          // are, and the tiny 1e-320 is not flushed to zero.
                          EXPECT_EQ(params.initialDeposit, std::numeric_limits<double>::max());
                          EXPECT_EQ(params.years, -1e308);
                          EXPECT_GT(params.profitMargin, 0);
                      }},
        DamagedParams{"OverrideEntries",
                      R"({"params": {"contributionOverrides": [7, {"year": "2"},
                          {"year": 3, "contribution": null}, {"year": 4, "contribution": "x"}]}})",
                      [](const SimulationParams& params) {
                          // Entries stay, so that validation reports their years.
                          ASSERT_EQ(params.contributionOverrides.size(), 4u);
                          // A non-object entry is kept with a NaN year and no contribution, and a
                          // year given as text also becomes NaN.
                          EXPECT_TRUE(std::isnan(params.contributionOverrides[0].year));
                          EXPECT_FALSE(params.contributionOverrides[0].contribution);
                          EXPECT_TRUE(std::isnan(params.contributionOverrides[1].year));
                          EXPECT_EQ(params.contributionOverrides[2].year, 3);
                          // A null contribution reads as empty, while text in its place reads as a
                          // present NaN, so the two cases stay apart.
                          EXPECT_FALSE(params.contributionOverrides[2].contribution);
                          ASSERT_TRUE(params.contributionOverrides[3].contribution);
                          EXPECT_TRUE(std::isnan(*params.contributionOverrides[3].contribution));
                      }},
        DamagedParams{"WithdrawalOfAnotherType", R"({"params": {"withdrawal": "yes"}})",
                      [](const SimulationParams& params) {
                          // A withdrawal of the wrong type, unlike an absent one, gives a present
                          // withdrawal with NaN fields, Unknown frequency and no stop year.
                          ASSERT_TRUE(params.withdrawal.has_value());
                          EXPECT_TRUE(std::isnan(params.withdrawal->startYear));
                          EXPECT_TRUE(std::isnan(params.withdrawal->amount));
                          EXPECT_EQ(params.withdrawal->frequency, Frequency::Unknown);
                          EXPECT_FALSE(params.withdrawal->stopYear.has_value());
                      }},
        DamagedParams{"WithdrawalFields",
                      R"({"params": {"withdrawal": {"startYear": 3, "stopYear": "never",
                          "frequency": "Monthly", "amount": 10}}})",
                      [](const SimulationParams& params) {
                          ASSERT_TRUE(params.withdrawal.has_value());
                          EXPECT_EQ(params.withdrawal->startYear, 3);
                          ASSERT_TRUE(params.withdrawal->stopYear.has_value());
                          // A stop year given as text is present but NaN, unlike a missing stop
                          // year, which stays empty.
                          EXPECT_TRUE(std::isnan(*params.withdrawal->stopYear));
                          // Frequency names are case-sensitive, so "Monthly" reads as Unknown.
                          EXPECT_EQ(params.withdrawal->frequency, Frequency::Unknown);
                          EXPECT_EQ(params.withdrawal->amount, 10);
                      }},
        DamagedParams{"CostFields",
                      R"({"params": {"annualFee": "1%", "taxMode": 2, "taxRate": null,
                          "oneOffs": [5, {"year": 3, "amount": "x"}, {"year": 2, "amount": -7}]}})",
                      [](const SimulationParams& params) {
                          // A fee as text and a null tax rate give NaN, and a number for the tax
                          // mode gives Unknown.
                          EXPECT_TRUE(std::isnan(params.annualFee));
                          EXPECT_EQ(params.taxMode, TaxMode::Unknown);
                          EXPECT_TRUE(std::isnan(params.taxRate));
                          // Entries stay, so that validation reports them.
                          ASSERT_EQ(params.oneOffs.size(), 3u);
                          // One-off entries that are not objects or hold text fields are kept with
                          // NaN parts, and a negative amount is read unchanged.
                          EXPECT_TRUE(std::isnan(params.oneOffs[0].year));
                          EXPECT_TRUE(std::isnan(params.oneOffs[1].amount));
                          EXPECT_EQ(params.oneOffs[2], (OneOff{2, -7}));
                      }},
        DamagedParams{"CostsOfAnotherKind",
                      R"({"params": {"taxMode": "monthly", "oneOffs": {"year": 1}}})",
                      [](const SimulationParams& params) {
                          // "monthly" is a frequency name but not a tax mode, so it reads as
                          // Unknown; a one-off list given as an object reads as empty.
                          EXPECT_EQ(params.taxMode, TaxMode::Unknown);
                          EXPECT_TRUE(params.oneOffs.empty());
                      }}),
    [](const ::testing::TestParamInfo<DamagedParams>& info) { return info.param.name; });

TEST(PlanDocument, CostsAreWrittenOnlyWhenUsed)
{
    // fullParams uses no costs, so none of the four cost keys may appear.
    const QJsonObject plain = paramsToJson(fullParams());
    for (const char* key : {"annualFee", "oneOffs", "taxMode", "taxRate"})
        EXPECT_FALSE(plain.contains(QLatin1String(key))) << key;
    // The stored text of a plan without costs is the text written before they existed.
    EXPECT_EQ(QJsonDocument(paramsToJson(defaultParams())).toJson(QJsonDocument::Compact),
              QByteArray(R"({"contributionFrequency":"yearly","contributionIncrease":0,)"
                         R"("contributionOverrides":[],"inflationOverrides":[],)"
                         R"("inflationRate":0.04,"initialDeposit":0,"profitMargin":0.09,)"
                         R"("recurringContribution":12000,"withdrawal":null,"years":25})"));

    SimulationParams params = fullParams();
    params.annualFee = 0.0125;
    params.oneOffs = {{3, 2500}, {7, -1000}};
    params.taxMode = TaxMode::OnWithdrawal;
    params.taxRate = 0.1;
    // The expected object is the plain one plus the four cost keys; the one-off array is taken
    // from a wrapper object because json() parses only objects.
    QJsonObject expected = plain;
    expected.insert(QStringLiteral("annualFee"), 0.0125);
    expected.insert(QStringLiteral("oneOffs"), json(R"({"list": [{"year": 3, "amount": 2500},
        {"year": 7, "amount": -1000}]})")
                                                   .value(QStringLiteral("list")));
    // TaxMode::OnWithdrawal is written as the text "onWithdrawal".
    expected.insert(QStringLiteral("taxMode"), QStringLiteral("onWithdrawal"));
    expected.insert(QStringLiteral("taxRate"), 0.1);
    EXPECT_EQ(paramsToJson(params), expected);
    EXPECT_EQ(paramsFromJson(paramsToJson(params)), params);

    // Each field on its own: a mode without a rate, a rate left from an earlier mode.
    SimulationParams modeOnly = defaultParams();
    // A tax mode set alone is written alone; the rate, still at its default, stays out.
    modeOnly.taxMode = TaxMode::Yearly;
    EXPECT_EQ(paramsToJson(modeOnly).value(QStringLiteral("taxMode")), QStringLiteral("yearly"));
    EXPECT_FALSE(paramsToJson(modeOnly).contains(QStringLiteral("taxRate")));
    EXPECT_EQ(paramsFromJson(paramsToJson(modeOnly)), modeOnly);
    // Each cost field is decided on its own: a rate with no mode is written and read back without
    // a taxMode key.
    SimulationParams rateOnly = defaultParams();
    rateOnly.taxRate = 0.3;
    EXPECT_FALSE(paramsToJson(rateOnly).contains(QStringLiteral("taxMode")));
    EXPECT_EQ(paramsFromJson(paramsToJson(rateOnly)), rateOnly);
}

TEST(PlanDocument, AnOlderDocumentReadsWithoutCosts)
{
    // A document with no range or cost keys reads equal to defaultParams, so the defaults used for
    // absent keys match it.
    const SimulationParams params = paramsFromJson(json(R"({
        "initialDeposit": 0, "recurringContribution": 12000, "contributionFrequency": "yearly",
        "profitMargin": 0.09, "contributionIncrease": 0, "years": 25, "inflationRate": 0.04,
        "contributionOverrides": [], "inflationOverrides": [], "withdrawal": null})"));
    EXPECT_EQ(params, defaultParams());
}

TEST(PlanDocument, DeepCopyKeepsCostsAndTurnsNonFiniteOnesIntoNaN)
{
    // deepCopy keeps a NaN fee as NaN, turns an infinite one-off year or amount into NaN, keeps
    // the finite parts and copies Unknown as is.
    SimulationParams params = defaultParams();
    params.annualFee = NaN;
    params.oneOffs = {{Infinity, 5}, {2, -Infinity}};
    params.taxMode = TaxMode::Unknown;
    const SimulationParams copy = deepCopy(params);
    EXPECT_TRUE(std::isnan(copy.annualFee));
    ASSERT_EQ(copy.oneOffs.size(), 2u);
    EXPECT_TRUE(std::isnan(copy.oneOffs[0].year));
    EXPECT_EQ(copy.oneOffs[0].amount, 5);
    EXPECT_TRUE(std::isnan(copy.oneOffs[1].amount));
    EXPECT_EQ(copy.taxMode, TaxMode::Unknown);
}

TEST(PlanDocument, AOneOffListBeyondTheBoundIsRefused)
{
    // Builds a full plan document {"params": ...} whose one-off list holds count identical valid
    // entries.
    const auto withOneOffs = [](std::size_t count) {
        QJsonArray oneOffs;
        for (std::size_t i = 0; i < count; ++i)
            oneOffs.append(QJsonObject{{QStringLiteral("year"), 1}, {QStringLiteral("amount"), 1}});
        QJsonObject params = paramsToJson(defaultParams());
        params.insert(QStringLiteral("oneOffs"), oneOffs);
        return QJsonObject{{QStringLiteral("params"), params}};
    };
    // The bound is inclusive: exactly MaxOneOffs entries pass and one more is refused.
    EXPECT_TRUE(withinPlanLimits(withOneOffs(0)));
    EXPECT_TRUE(withinPlanLimits(withOneOffs(MaxOneOffs)));
    EXPECT_FALSE(withinPlanLimits(withOneOffs(MaxOneOffs + 1)));
    // Only a one-off array is counted; a list of the wrong type or params that are not an object
    // pass here and are left to reading and validation.
    EXPECT_TRUE(withinPlanLimits(json(R"({"params": {"oneOffs": "many"}})")));
    EXPECT_TRUE(withinPlanLimits(json(R"({"params": 3})")));
}

TEST(PlanDocument, APlanReadsFromADamagedDocumentWithoutFailing)
{
    // Every stored field is damaged or of an unexpected kind, and no params key is present.
    const InvestmentPlan plan = planFromDocument(json(R"({
        "_id": "plan:x", "_rev": "3-ab", "type": "investment-plan", "name": 42,
        "currency": "XYZ", "locale": "tlh", "isDefault": "true",
        "createdAt": null, "updatedAt": "2024-01-01T00:00:00.000Z", "lastUsedAt": 5
    })"));
    EXPECT_EQ(plan.id, QStringLiteral("plan:x"));
    EXPECT_EQ(plan.rev, QStringLiteral("3-ab"));
    // A number in place of the name is not converted to text; the name is left empty.
    EXPECT_EQ(plan.name, QString());
    // Currency and locale are copied as text even when the codes are unknown.
    EXPECT_EQ(plan.currency, QStringLiteral("XYZ"));
    EXPECT_EQ(plan.locale, "tlh");
    // The text "true" is not accepted as a boolean, so isDefault stays false.
    EXPECT_FALSE(plan.isDefault);
    EXPECT_EQ(plan.createdAt, QString());
    EXPECT_EQ(plan.updatedAt, QStringLiteral("2024-01-01T00:00:00.000Z"));
    // A number in place of the last-use time leaves it empty, and null in place of createdAt gives
    // an empty string.
    EXPECT_FALSE(plan.lastUsedAt.has_value());
    // With params absent, the parameters read as damaged, with NaN years.
    EXPECT_TRUE(std::isnan(plan.params.years));
}

} // namespace
} // namespace vantorel
