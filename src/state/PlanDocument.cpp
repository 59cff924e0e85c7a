/*
 * Converts simulation parameters and plan documents to and from JSON. Writing turns non-finite
 * numbers and unknown enum values into null and leaves optional settings out while they hold their
 * defaults. Reading never throws: anything missing or of the wrong type becomes NaN, an Unknown
 * enum, empty text or a default, so that validation, not the reader, reports the damage. deepCopy
 * chains the two directions, and withinPlanLimits checks the name length and list sizes of a whole
 * document.
 */
#include "state/PlanDocument.h"

#include "engine/Costs.h"

#include <QJsonArray>

#include <cmath>
#include <limits>
#include <string>

namespace vantorel {

namespace {

constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();

QJsonValue numberValue(double number)
{
    // JSON has no NaN or infinity; for example, a NaN deposit is written as null and reads back
    // through readNumber as NaN again.
    return std::isfinite(number) ? QJsonValue(number) : QJsonValue(QJsonValue::Null);
}

void insertOptional(QJsonObject& object, const QString& key, const std::optional<double>& number)
{
    // An empty optional writes no key at all; a present but non-finite one writes null, which
    // readOptional then reads as absent.
    if (number)
        object.insert(key, numberValue(*number));
}

QJsonValue frequencyValue(Frequency frequency)
{
    // Null rather than a name, so reading gives Frequency::Unknown back through readFrequency's
    // non-string branch.
    if (frequency == Frequency::Unknown)
        return QJsonValue::Null;
    return QString::fromUtf8(frequencyName(frequency));
}

double readNumber(const QJsonValue& value)
{
    // Only a JSON number counts; a numeric string such as "5" reads as NaN.
    return value.isDouble() ? value.toDouble() : NotANumber;
}

std::optional<double> readOptional(const QJsonValue& value)
{
    // Absent and null both mean no value; any other non-number becomes a present NaN for
    // validation to catch.
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return readNumber(value);
}

Frequency readFrequency(const QJsonValue& value)
{
    // Non-strings, null included, read as Unknown; names are resolved by frequencyFromName.
    return value.isString() ? frequencyFromName(value.toString().toStdString())
                            : Frequency::Unknown;
}

QJsonValue taxModeValue(TaxMode mode)
{
    if (mode == TaxMode::Unknown)
        return QJsonValue::Null;
    return QString::fromUtf8(taxModeName(mode));
}

TaxMode readTaxMode(const QJsonValue& value)
{
    // A missing key means no tax, matching insertCosts leaving None out; null or any non-string
    // reads as Unknown, so an Unknown written as null stays Unknown.
    if (value.isUndefined())
        return TaxMode::None;
    return value.isString() ? taxModeFromName(value.toString().toStdString()) : TaxMode::Unknown;
}

// An absent field is the default; one present but unreadable is NaN, for validation to report.
double readNumberOr(const QJsonValue& value, double fallback)
{
    return value.isUndefined() ? fallback : readNumber(value);
}

// Costs, taxes and one-offs are written only when they differ from their defaults, so that a
// plan without them is stored exactly as before they existed.
void insertCosts(QJsonObject& object, const SimulationParams& params)
{
    // Compared with the literal defaults: a fee of 0 is omitted and reads back as 0 through
    // readNumberOr, while a NaN fee differs from 0, so it is written as null and reads back as
    // NaN.
    if (params.annualFee != 0)
        object.insert(QStringLiteral("annualFee"), numberValue(params.annualFee));
    if (!params.oneOffs.empty()) {
        QJsonArray oneOffs;
        for (const OneOff& entry : params.oneOffs) {
            // Year and amount are always written, even when non-finite, so a damaged entry keeps
            // its place in the list.
            oneOffs.append(QJsonObject{{QStringLiteral("year"), numberValue(entry.year)},
                                       {QStringLiteral("amount"), numberValue(entry.amount)}});
        }
        object.insert(QStringLiteral("oneOffs"), oneOffs);
    }
    if (params.taxMode != TaxMode::None)
        object.insert(QStringLiteral("taxMode"), taxModeValue(params.taxMode));
    if (params.taxRate != 0)
        object.insert(QStringLiteral("taxRate"), numberValue(params.taxRate));
}

QString readText(const QJsonValue& value)
{
    return value.isString() ? value.toString() : QString();
}

// A list of another type reads as empty; an entry that is not an object reads with nothing
// in it, so that validation still sees (and reports) its year.
template <typename Entry, typename ReadEntry>
std::vector<Entry> readList(const QJsonValue& value, ReadEntry readEntry)
{
    std::vector<Entry> entries;
    // toArray() yields an empty array for a non-array value, so a list of the wrong type gives no
    // entries.
    const QJsonArray array = value.toArray();
    entries.reserve(static_cast<size_t>(array.size()));
    for (const QJsonValue& item : array)
        entries.push_back(readEntry(item.toObject()));
    return entries;
}

// The settings of the range of outcomes are written only when they differ from their
// defaults, so that a plan that never used them is stored byte for byte as before.
void insertRangeSettings(QJsonObject& object, const SimulationParams& params)
{
    // The defaults come from a default-constructed SimulationParams, so changing them there
    // changes which values get omitted.
    const SimulationParams defaults;
    if (params.volatility != defaults.volatility)
        object.insert(QStringLiteral("volatility"), numberValue(params.volatility));
    if (params.seed != defaults.seed)
        object.insert(QStringLiteral("seed"), numberValue(params.seed));
    // Only true is written; false is the default and is left out.
    if (params.showRange)
        object.insert(QStringLiteral("showRange"), true);
}

// A missing setting reads as its default; one that is there but not a number as NaN, which
// validation reports.
double readSetting(const QJsonObject& object, const QString& key, double fallback)
{
    const QJsonValue value = object.value(key);
    // Same rule as readNumberOr, but looked up by key.
    return value.isUndefined() ? fallback : readNumber(value);
}

} // namespace

// Builds the fixed fields in one literal, then adds costs and range settings only where they
// differ from their defaults; the withdrawal key is always present, null when there is none.
QJsonObject paramsToJson(const SimulationParams& params)
{
    QJsonArray contributionOverrides;
    for (const ContributionOverride& entry : params.contributionOverrides) {
        // Each override keeps its year even when its value is absent, which insertOptional then
        // omits.
        QJsonObject object{{QStringLiteral("year"), numberValue(entry.year)}};
        insertOptional(object, QStringLiteral("contribution"), entry.contribution);
        contributionOverrides.append(object);
    }
    QJsonArray inflationOverrides;
    for (const InflationOverride& entry : params.inflationOverrides) {
        QJsonObject object{{QStringLiteral("year"), numberValue(entry.year)}};
        insertOptional(object, QStringLiteral("inflationRate"), entry.inflationRate);
        inflationOverrides.append(object);
    }
    QJsonValue withdrawal = QJsonValue::Null;
    if (params.withdrawal) {
        QJsonObject object{
            {QStringLiteral("startYear"), numberValue(params.withdrawal->startYear)}};
        insertOptional(object, QStringLiteral("stopYear"), params.withdrawal->stopYear);
        object.insert(QStringLiteral("frequency"), frequencyValue(params.withdrawal->frequency));
        object.insert(QStringLiteral("amount"), numberValue(params.withdrawal->amount));
        withdrawal = object;
    }
    QJsonObject object{
        {QStringLiteral("initialDeposit"), numberValue(params.initialDeposit)},
        {QStringLiteral("recurringContribution"), numberValue(params.recurringContribution)},
        {QStringLiteral("contributionFrequency"), frequencyValue(params.contributionFrequency)},
        {QStringLiteral("profitMargin"), numberValue(params.profitMargin)},
        {QStringLiteral("contributionIncrease"), numberValue(params.contributionIncrease)},
        {QStringLiteral("years"), numberValue(params.years)},
        {QStringLiteral("inflationRate"), numberValue(params.inflationRate)},
        {QStringLiteral("contributionOverrides"), contributionOverrides},
        {QStringLiteral("inflationOverrides"), inflationOverrides},
        {QStringLiteral("withdrawal"), withdrawal},
    };
    insertCosts(object, params);
    insertRangeSettings(object, params);
    return object;
}

SimulationParams paramsFromJson(const QJsonValue& value)
{
    // A params value that is not an object reads as an empty object, so every required number
    // becomes NaN.
    const QJsonObject object = value.toObject();
    SimulationParams params;
    params.initialDeposit = readNumber(object.value(QStringLiteral("initialDeposit")));
    params.recurringContribution =
        readNumber(object.value(QStringLiteral("recurringContribution")));
    params.contributionFrequency =
        readFrequency(object.value(QStringLiteral("contributionFrequency")));
    params.profitMargin = readNumber(object.value(QStringLiteral("profitMargin")));
    params.contributionIncrease = readNumber(object.value(QStringLiteral("contributionIncrease")));
    params.years = readNumber(object.value(QStringLiteral("years")));
    params.inflationRate = readNumber(object.value(QStringLiteral("inflationRate")));
    params.contributionOverrides = readList<ContributionOverride>(
        object.value(QStringLiteral("contributionOverrides")), [](const QJsonObject& entry) {
            return ContributionOverride{readNumber(entry.value(QStringLiteral("year"))),
                                        readOptional(entry.value(QStringLiteral("contribution")))};
        });
    params.inflationOverrides = readList<InflationOverride>(
        object.value(QStringLiteral("inflationOverrides")), [](const QJsonObject& entry) {
            return InflationOverride{readNumber(entry.value(QStringLiteral("year"))),
                                     readOptional(entry.value(QStringLiteral("inflationRate")))};
        });
    // A withdrawal of another type is kept as present but unreadable, so that validation
    // reports it instead of the phase silently vanishing.
    const QJsonValue withdrawal = object.value(QStringLiteral("withdrawal"));
    // Example: "withdrawal": 5 passes this test, toObject() gives an empty object, and the phase
    // gets a NaN start year and amount and an Unknown frequency.
    if (!withdrawal.isUndefined() && !withdrawal.isNull()) {
        const QJsonObject entry = withdrawal.toObject();
        params.withdrawal = WithdrawalConfig{
            readNumber(entry.value(QStringLiteral("startYear"))),
            readOptional(entry.value(QStringLiteral("stopYear"))),
            readFrequency(entry.value(QStringLiteral("frequency"))),
            readNumber(entry.value(QStringLiteral("amount"))),
        };
    }
    // Costs fall back to 0 when absent, matching insertCosts, which omits a 0.
    params.annualFee = readNumberOr(object.value(QStringLiteral("annualFee")), 0);
    params.oneOffs =
        readList<OneOff>(object.value(QStringLiteral("oneOffs")), [](const QJsonObject& entry) {
            return OneOff{readNumber(entry.value(QStringLiteral("year"))),
                          readNumber(entry.value(QStringLiteral("amount")))};
        });
    params.taxMode = readTaxMode(object.value(QStringLiteral("taxMode")));
    params.taxRate = readNumberOr(object.value(QStringLiteral("taxRate")), 0);
    // The fallbacks are the values the default-constructed params already hold.
    params.volatility = readSetting(object, QStringLiteral("volatility"), params.volatility);
    params.seed = readSetting(object, QStringLiteral("seed"), params.seed);
    // Only a real true shows the range.
    params.showRange = object.value(QStringLiteral("showRange")).toBool(false);
    return params;
}

SimulationParams deepCopy(const SimulationParams& params)
{
    // A round trip through JSON: an infinite deposit becomes null and then NaN, and an infinite
    // optional stop year becomes null and then absent.
    return paramsFromJson(paramsToJson(params));
}

bool withinPlanLimits(const QJsonObject& document)
{
    // The name is counted in UTF-16 code units; a name of another type counts as empty.
    if (document.value(QStringLiteral("name")).toString().size() > MaxPlanNameLength)
        return false;
    const QJsonObject params = document.value(QStringLiteral("params")).toObject();
    // Either override list above MaxPlanOverrides rejects the document; a missing list counts as
    // empty.
    for (const QString& list :
         {QStringLiteral("contributionOverrides"), QStringLiteral("inflationOverrides")}) {
        if (params.value(list).toArray().size() > MaxPlanOverrides)
            return false;
    }
    // Exactly MaxOneOffs one-offs still pass.
    return params.value(QStringLiteral("oneOffs")).toArray().size() <=
           static_cast<qsizetype>(MaxOneOffs);
}

InvestmentPlan planFromDocument(const QJsonObject& document)
{
    InvestmentPlan plan;
    plan.id = readText(document.value(QStringLiteral("_id")));
    plan.type = readText(document.value(QStringLiteral("type")));
    plan.name = readText(document.value(QStringLiteral("name")));
    // Parameters go through paramsFromJson, so damage inside them becomes NaN or Unknown rather
    // than an error.
    plan.params = paramsFromJson(document.value(QStringLiteral("params")));
    plan.currency = readText(document.value(QStringLiteral("currency")));
    plan.locale = readText(document.value(QStringLiteral("locale"))).toStdString();
    // Only a real true makes a plan the default.
    plan.isDefault = document.value(QStringLiteral("isDefault")).toBool(false);
    plan.createdAt = readText(document.value(QStringLiteral("createdAt")));
    plan.updatedAt = readText(document.value(QStringLiteral("updatedAt")));
    const QJsonValue lastUsedAt = document.value(QStringLiteral("lastUsedAt"));
    // lastUsedAt stays absent unless it is text; an empty string still counts as set.
    if (lastUsedAt.isString())
        plan.lastUsedAt = lastUsedAt.toString();
    plan.rev = readText(document.value(QStringLiteral("_rev")));
    return plan;
}

} // namespace vantorel
