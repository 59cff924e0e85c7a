/*
 * Tests exporting and importing plan files. writePlanFile turns a list of plans and an export time
 * into a file with format, version and time fields and without database fields, and readPlanFile
 * parses bytes or a path into PlanFileContents. A problem with the file as a whole, such as its
 * encoding, JSON, format, version, plan list, size or path, sets contents.error and leaves no
 * plans. Otherwise every entry becomes a PlanFileEntry that is either importable, with a snapshot
 * and a simulated final total, or refused with its first error, its plan index and a field path.
 * Error messages are rendered in a requested UI language. Helpers build a valid one-plan file from
 * planTable and change one key or plan per case.
 */
#include "state/PlanFile.h"

#include "engine/Simulation.h"
#include "engine/Validation.h"
#include "state/PlanLimits.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace vantorel::test {
namespace {

using ::testing::HasSubstr;
using namespace Qt::StringLiterals;

// Fixed export time with milliseconds, so the exportedAt text in written files is predictable.
const QDateTime ExportTime =
    QDateTime::fromString(QStringLiteral("2025-03-14T08:15:00.250Z"), Qt::ISODateWithMs);

// Fills the database fields as well (id, type, rev, isDefault, timestamps), so tests can see that
// export leaves them out.
InvestmentPlan plan(const QString& name, SimulationParams params, const QString& currency,
                    const LocaleCode& locale)
{
    InvestmentPlan result;
    result.id = QStringLiteral("plan:") + name;
    result.type = QStringLiteral("investment-plan");
    result.name = name;
    result.params = std::move(params);
    result.currency = currency;
    result.locale = locale;
    result.isDefault = true;
    result.createdAt = QStringLiteral("2024-01-01T00:00:00.000Z");
    result.updatedAt = result.createdAt;
    result.rev = QStringLiteral("3-abc");
    return result;
}

// Plans that exercise every field: overrides with and without values, withdrawal phases
// with and without a stop year, fractions that JSON text must carry exactly.
QList<InvestmentPlan> planTable()
{
    QList<InvestmentPlan> plans;
    // planTable order matters: index 2, the withdrawing plan, is the basis of validPlanObject.
    plans.append(plan(QStringLiteral("Defaults"), defaultParams(), QStringLiteral("EUR"), "en"));

    SimulationParams monthly = defaultParams();
    monthly.contributionFrequency = Frequency::Monthly;
    monthly.recurringContribution = 1234.56;
    monthly.contributionIncrease = 17.5;
    // 0.1 + 0.2 is not exactly 0.3 in binary, so equality after import needs the text to carry
    // full precision.
    monthly.initialDeposit = 0.1 + 0.2;
    monthly.profitMargin = 0.0725;
    monthly.inflationRate = 0.0311;
    monthly.years = 100;
    // Includes two entries for year 5, one of them without a value, and an entry for year 100, the
    // last year of the plan.
    monthly.contributionOverrides = {{1, 0.0}, {5, std::nullopt}, {5, 99999.99}, {100, 1e9}};
    monthly.inflationOverrides = {{2, 0.5}, {3, std::nullopt}, {99, 1.0}};
    // A non-ASCII name with typographic quotes checks that text survives UTF-8 encoding.
    plans.append(
        plan(QStringLiteral("Pensie în 2045 – „ăîșț”"), monthly, QStringLiteral("RON"), "ro"));

    SimulationParams withdrawing = defaultParams();
    withdrawing.years = 30;
    withdrawing.inflationRate = 0;
    withdrawing.inflationOverrides = {{10, 0.03}};
    withdrawing.withdrawal = WithdrawalConfig{20, 45, Frequency::Monthly, 2500.75};
    plans.append(
        plan(QStringLiteral("Ruhestand “Müller”"), withdrawing, QStringLiteral("CHF"), "de"));

    SimulationParams endless = defaultParams();
    // A margin of −1 and a withdrawal with no stop year and a zero amount cover edge values that
    // must still export and import.
    endless.profitMargin = -1;
    endless.withdrawal = WithdrawalConfig{1, std::nullopt, Frequency::Yearly, 0};
    plans.append(plan(QStringLiteral("Yen"), endless, QStringLiteral("JPY"), "en"));
    return plans;
}

// Compact JSON text of an object, used to assemble file bytes.
QByteArray json(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// A file of one plan whose plan object (or whole file) a case changes.
QJsonObject validPlanObject()
{
    // Taking the plan object from a real export gives cases the exact shape the writer produces.
    const QByteArray bytes = writePlanFile({planTable().at(2)}, ExportTime);
    return QJsonDocument::fromJson(bytes).object()[u"plans"].toArray().at(0).toObject();
}

QJsonObject fileWith(const QJsonArray& plans)
{
    // Header of a valid file at version 1, around any plan list a case supplies.
    return {{u"format"_s, u"vantorel-plans"_s},
            {u"version"_s, 1},
            {u"exportedAt"_s, u"2025-03-14T08:15:00.250Z"_s},
            {u"plans"_s, plans}};
}

TEST(PlanFile, ExportedPlansComeBackWithEqualContent)
{
    const QList<InvestmentPlan> plans = planTable();
    // Writes every table plan and reads the bytes back.
    const PlanFileContents contents = readPlanFile(writePlanFile(plans, ExportTime));
    // The streamed message is evaluated only when the assertion fails, so error is dereferenced
    // only when it is set.
    ASSERT_FALSE(contents.error.has_value()) << contents.error->message("en").toStdString();
    ASSERT_EQ(contents.plans.size(), plans.size());
    for (qsizetype index = 0; index < plans.size(); ++index) {
        SCOPED_TRACE(plans[index].name.toStdString());
        const PlanFileEntry& entry = contents.plans[index];
        ASSERT_TRUE(entry.importable()) << entry.error->message("en").toStdString();
        EXPECT_FALSE(entry.error.has_value());
        EXPECT_EQ(entry.name, plans[index].name);
        EXPECT_EQ(entry.snapshot->params, plans[index].params);
        EXPECT_EQ(entry.snapshot->currency, plans[index].currency);
        EXPECT_EQ(entry.snapshot->locale, plans[index].locale);
        ASSERT_TRUE(entry.finalTotal.has_value());
        // The final total equals a fresh simulation of the original parameters, so the reader runs
        // the simulation on imported parameters.
        EXPECT_EQ(*entry.finalTotal, simulate(plans[index].params).summary.finalTotal);
    }
}

TEST(PlanFile, TheFileCarriesFormatVersionTimeAndNoDatabaseFields)
{
    const QJsonObject file =
        QJsonDocument::fromJson(writePlanFile(planTable().mid(0, 1), ExportTime)).object();
    EXPECT_EQ(file[u"format"].toString(), u"vantorel-plans"_s);
    EXPECT_EQ(file[u"version"].toInteger(), 1);
    EXPECT_EQ(file[u"exportedAt"].toString(), u"2025-03-14T08:15:00.250Z"_s);
    const QJsonObject entry = file[u"plans"].toArray().at(0).toObject();
    QStringList keys = entry.keys();
    keys.sort();
    // Exactly these four keys: id, rev, type, isDefault and the timestamps are not exported.
    EXPECT_EQ(keys, (QStringList{u"currency"_s, u"locale"_s, u"name"_s, u"params"_s}));
    // The withdrawal key is present even for a plan without a withdrawal, since it is written as
    // null.
    EXPECT_TRUE(entry[u"params"].toObject().contains(u"withdrawal"));
}

TEST(PlanFile, UnknownFieldsAndAByteOrderMarkAreAccepted)
{
    // Unknown keys are added at file, plan and params level, along with database keys that a file
    // need not carry.
    QJsonObject planObject = validPlanObject();
    planObject.insert(u"colour"_s, u"green"_s);
    planObject.insert(u"_id"_s, u"plan:somewhere-else"_s);
    planObject.insert(u"isDefault"_s, true);
    QJsonObject params = planObject[u"params"].toObject();
    params.insert(u"futureSetting"_s, QJsonArray{1, 2});
    planObject.insert(u"params"_s, params);
    QJsonObject file = fileWith({planObject});
    file.insert(u"application"_s, u"Vantorel 9"_s);

    // A UTF-8 byte order mark before the JSON must be skipped.
    const PlanFileContents contents = readPlanFile("\xEF\xBB\xBF" + json(file));
    ASSERT_FALSE(contents.error.has_value()) << contents.error->message("en").toStdString();
    ASSERT_EQ(contents.plans.size(), 1);
    ASSERT_TRUE(contents.plans[0].importable());
    // Parameters still equal the originals, so unknown keys inside params do not reach the
    // snapshot.
    EXPECT_EQ(contents.plans[0].snapshot->params, planTable().at(2).params);
}

// One file-level case: a label for the trace, the file bytes and the expected reason key.
struct FileCase {
    const char* what;
    QByteArray bytes;
    std::string reason;
};

TEST(PlanFile, FilesThatAreNotPlanFilesAreRefusedWithTheirReasonAndNoPlans)
{
    const QJsonObject good = fileWith({validPlanObject()});
    // Copies the good file and replaces one key, or removes it when the value is undefined.
    const auto changed = [&good](const QString& key, const QJsonValue& value) {
        QJsonObject file = good;
        if (value.isUndefined())
            file.remove(key);
        else
            file.insert(key, value);
        return json(file);
    };
    QJsonArray tooMany;
    // The loop runs MaxPlansPerFile + 1 times, one entry over the bound.
    for (qsizetype i = 0; i <= MaxPlansPerFile; ++i)
        tooMany.append(validPlanObject());

    // The byte 0xFC is invalid UTF-8, and a UTF-16 file is refused as not UTF-8 before any JSON
    // parse. Empty bytes count as not JSON, and a top-level array as the wrong format. Only a
    // whole number above 1 is a newer version; 0, 1.5, text or no version is a bad one. A plans
    // object is no list, and an empty list has no plans.
    const std::vector<FileCase> cases{
        {"Latin-1 text", QByteArray("{\"format\":\"vantorel-plans\",\"name\":\"M\xFC\"}"),
         "planFiles.notUtf8"},
        {"UTF-16", QByteArray("\xFF\xFE{\0}\0", 6), "planFiles.notUtf8"},
        {"not JSON", QByteArray("{\"format\": \"vantorel-plans\","), "planFiles.notJson"},
        {"empty", QByteArray(), "planFiles.notJson"},
        {"a list", QByteArray("[{\"format\": \"vantorel-plans\"}]"), "planFiles.wrongFormat"},
        {"another format", changed(u"format"_s, u"vantorel-settings"_s), "planFiles.wrongFormat"},
        {"no format", changed(u"format"_s, QJsonValue::Undefined), "planFiles.wrongFormat"},
        {"newer version", changed(u"version"_s, 2), "planFiles.newerVersion"},
        {"version as text", changed(u"version"_s, u"1"_s), "planFiles.badVersion"},
        {"version 0", changed(u"version"_s, 0), "planFiles.badVersion"},
        {"version 1.5", changed(u"version"_s, 1.5), "planFiles.badVersion"},
        {"no version", changed(u"version"_s, QJsonValue::Undefined), "planFiles.badVersion"},
        {"no plans", changed(u"plans"_s, QJsonValue::Undefined), "planFiles.noPlanList"},
        {"plans an object", changed(u"plans"_s, QJsonObject{}), "planFiles.noPlanList"},
        {"empty plan list", changed(u"plans"_s, QJsonArray{}), "planFiles.noPlans"},
        {"too many plans", changed(u"plans"_s, tooMany), "planFiles.tooManyPlans"},
    };
    // Every file-level refusal has no plan index, yields no plans and has a non-empty English
    // message.
    for (const FileCase& entry : cases) {
        SCOPED_TRACE(entry.what);
        const PlanFileContents contents = readPlanFile(entry.bytes);
        ASSERT_TRUE(contents.error.has_value());
        EXPECT_EQ(contents.error->reason, entry.reason);
        EXPECT_FALSE(contents.error->plan.has_value());
        EXPECT_TRUE(contents.plans.isEmpty());
        EXPECT_FALSE(contents.error->message("en").isEmpty());
    }
}

// One per-plan case: a label, a change to a valid plan object, the expected reason and the
// expected field path, empty for validation errors.
struct PlanCase {
    const char* what;
    std::function<void(QJsonObject&)> change;
    std::string reason;
    std::string field;
};

// toObject() returns a copy, so the changed params object must be inserted back into the plan.
void setParam(QJsonObject& plan, const QString& key, const QJsonValue& value)
{
    QJsonObject params = plan[u"params"].toObject();
    if (value.isUndefined())
        params.remove(key);
    else
        params.insert(key, value);
    plan.insert(u"params"_s, params);
}

// Edits a key of params.withdrawal through the same copy-and-reinsert steps, rewriting params as a
// whole.
void setWithdrawal(QJsonObject& plan, const QString& key, const QJsonValue& value)
{
    QJsonObject phase = plan[u"params"].toObject()[u"withdrawal"].toObject();
    if (value.isUndefined())
        phase.remove(key);
    else
        phase.insert(key, value);
    setParam(plan, u"withdrawal"_s, phase);
}

TEST(PlanFile, EachBadPlanIsRefusedWithItsFirstErrorWhileTheOthersStayImportable)
{
    QJsonArray manyOverrides;
    // Runs MaxPlanOverrides + 1 times, one override over the bound.
    for (int i = 0; i <= MaxPlanOverrides; ++i)
        manyOverrides.append(QJsonObject{{u"year"_s, 1}, {u"contribution"_s, 10}});

    // List indices in field paths are one-based: [1] is the first entry and [2] the second.
    // Structural problems carry a field path, while out-of-range values pass to validation and
    // come back as invalidParams with no field.
    const std::vector<PlanCase> cases{
        {"not an object",
         [](QJsonObject& p) {
             // An object with none of the plan fields is reported as a missing name, so the name
             // is checked first.
             p = QJsonObject{{u"x"_s, 1}};
         },
         "planFiles.fieldMissing", "name"},
        {"name missing", [](QJsonObject& p) { p.remove(u"name"_s); }, "planFiles.fieldMissing",
         "name"},
        {"name a number", [](QJsonObject& p) { p.insert(u"name"_s, 7); }, "planFiles.fieldNotText",
         "name"},
        {"name blank", [](QJsonObject& p) { p.insert(u"name"_s, u"   "_s); }, "planFiles.nameEmpty",
         "name"},
        {"name too long",
         [](QJsonObject& p) { p.insert(u"name"_s, QString(MaxPlanNameLength + 1, u'x')); },
         "planFiles.nameTooLong", "name"},
        {"name with a line break", [](QJsonObject& p) { p.insert(u"name"_s, u"a\nb"_s); },
         "planFiles.nameControl", "name"},
        {"currency unknown", [](QJsonObject& p) { p.insert(u"currency"_s, u"XAU"_s); },
         "planFiles.unknownCurrency", "currency"},
        {"currency missing", [](QJsonObject& p) { p.remove(u"currency"_s); },
         "planFiles.fieldMissing", "currency"},
        {"locale unknown", [](QJsonObject& p) { p.insert(u"locale"_s, u"fr"_s); },
         "planFiles.unknownLocale", "locale"},
        {"locale null", [](QJsonObject& p) { p.insert(u"locale"_s, QJsonValue::Null); },
         "planFiles.fieldNotText", "locale"},
        {"params missing", [](QJsonObject& p) { p.remove(u"params"_s); }, "planFiles.fieldMissing",
         "params"},
        {"params a list", [](QJsonObject& p) { p.insert(u"params"_s, QJsonArray{}); },
         "planFiles.fieldNotObject", "params"},
        {"years as text", [](QJsonObject& p) { setParam(p, u"years"_s, u"25"_s); },
         "planFiles.fieldNotNumber", "params.years"},
        {"deposit null", [](QJsonObject& p) { setParam(p, u"initialDeposit"_s, QJsonValue::Null); },
         "planFiles.fieldNotNumber", "params.initialDeposit"},
        {"inflation missing",
         [](QJsonObject& p) { setParam(p, u"inflationRate"_s, QJsonValue::Undefined); },
         "planFiles.fieldMissing", "params.inflationRate"},
        {"weekly contributions",
         [](QJsonObject& p) { setParam(p, u"contributionFrequency"_s, u"weekly"_s); },
         "planFiles.unknownFrequency", "params.contributionFrequency"},
        {"overrides an object",
         [](QJsonObject& p) { setParam(p, u"contributionOverrides"_s, QJsonObject{}); },
         "planFiles.fieldNotList", "params.contributionOverrides"},
        {"override not an object",
         [](QJsonObject& p) { setParam(p, u"inflationOverrides"_s, QJsonArray{3}); },
         "planFiles.fieldNotObject", "params.inflationOverrides[1]"},
        {"override without year",
         [](QJsonObject& p) {
             // The second entry has no year, so the path names index [2].
             setParam(p, u"contributionOverrides"_s,
                      QJsonArray{QJsonObject{{u"year"_s, 2}}, QJsonObject{{u"contribution"_s, 5}}});
         },
         "planFiles.fieldMissing", "params.contributionOverrides[2].year"},
        {"override value as text",
         [](QJsonObject& p) {
             setParam(p, u"inflationOverrides"_s,
                      QJsonArray{QJsonObject{{u"year"_s, 2}, {u"inflationRate"_s, u"3%"_s}}});
         },
         "planFiles.fieldNotNumber", "params.inflationOverrides[1].inflationRate"},
        {"too many overrides",
         [&manyOverrides](QJsonObject& p) {
             setParam(p, u"contributionOverrides"_s, manyOverrides);
         },
         "planFiles.tooManyOverrides", "params.contributionOverrides"},
        {"withdrawal a number", [](QJsonObject& p) { setParam(p, u"withdrawal"_s, 5); },
         "planFiles.fieldNotObject", "params.withdrawal"},
        {"withdrawal amount missing",
         [](QJsonObject& p) { setWithdrawal(p, u"amount"_s, QJsonValue::Undefined); },
         "planFiles.fieldMissing", "params.withdrawal.amount"},
        {"withdrawal stop year as text",
         [](QJsonObject& p) { setWithdrawal(p, u"stopYear"_s, u"45"_s); },
         "planFiles.fieldNotNumber", "params.withdrawal.stopYear"},
        {"withdrawal frequency unknown",
         [](QJsonObject& p) { setWithdrawal(p, u"frequency"_s, u"daily"_s); },
         "planFiles.unknownFrequency", "params.withdrawal.frequency"},
        {"years out of range", [](QJsonObject& p) { setParam(p, u"years"_s, 101); },
         "planFiles.invalidParams", ""},
        {"negative override",
         [](QJsonObject& p) {
             // A well-formed negative contribution is refused by validation, not by the structural
             // checks.
             setParam(p, u"contributionOverrides"_s,
                      QJsonArray{QJsonObject{{u"year"_s, 2}, {u"contribution"_s, -1}}});
         },
         "planFiles.invalidParams", ""},
    };
    // Each bad plan sits between two valid ones to show that a refusal does not affect its
    // neighbours or the file as a whole.
    for (const PlanCase& entry : cases) {
        SCOPED_TRACE(entry.what);
        QJsonObject bad = validPlanObject();
        entry.change(bad);
        const PlanFileContents contents =
            readPlanFile(json(fileWith({validPlanObject(), bad, validPlanObject()})));
        ASSERT_FALSE(contents.error.has_value());
        ASSERT_EQ(contents.plans.size(), 3);
        EXPECT_TRUE(contents.plans[0].importable());
        EXPECT_TRUE(contents.plans[2].importable());
        const PlanFileEntry& refused = contents.plans[1];
        EXPECT_FALSE(refused.importable());
        EXPECT_FALSE(refused.finalTotal.has_value());
        ASSERT_TRUE(refused.error.has_value());
        EXPECT_EQ(refused.error->reason, entry.reason);
        // The plan index is zero-based, while the message below counts from 1, so index 1 reads as
        // "Plan 2".
        EXPECT_EQ(refused.error->plan, 1);
        EXPECT_EQ(refused.error->field(), entry.field);
        const QString message = refused.error->message("en");
        EXPECT_THAT(message.toStdString(), HasSubstr("Plan 2"));
        // Name, currency and language messages say what they are about in words.
        if (entry.field.starts_with("params")) {
            EXPECT_THAT(message.toStdString(), HasSubstr(entry.field));
        }
    }
}

TEST(PlanFile, MessagesNameThePlanTheFieldAndTheProblemInTheUiLanguage)
{
    // Four entries: out-of-range years, a named plan with a text withdrawal amount, a plan without
    // a name, and a bare number.
    QJsonObject bad = validPlanObject();
    setParam(bad, u"years"_s, 0);
    QJsonObject typed = validPlanObject();
    typed.insert(u"name"_s, u"Haus"_s);
    setWithdrawal(typed, u"amount"_s, u"viel"_s);
    QJsonObject nameless = validPlanObject();
    nameless.remove(u"name"_s);
    const PlanFileContents contents = readPlanFile(json(fileWith({bad, typed, nameless, 5})));
    ASSERT_EQ(contents.plans.size(), 4);

    // The plan name is wrapped in the quotes of the message language, around the quotes already in
    // the name; in German the validation text comes through translateError.
    EXPECT_EQ(contents.plans[0].error->message("en"),
              u"Plan 1 (“Ruhestand “Müller””): Years must be between 1 and 100"_s);
    EXPECT_EQ(contents.plans[0].error->message("de"),
              QStringLiteral("Plan 1 („Ruhestand “Müller”“): ") +
                  QString::fromStdString(translateError("Years must be between 1 and 100", "de")));
    EXPECT_EQ(contents.plans[1].error->message("ro"),
              u"Planul 2 („Haus”): câmpul params.withdrawal.amount trebuie să fie un număr."_s);
    // With no name to show, the message has no parenthesised name.
    EXPECT_EQ(contents.plans[2].error->message("en"), u"Plan 3: the field name is missing."_s);
    // A number in place of a plan is planNotObject, whereas an object lacking every field is
    // reported as a missing name.
    EXPECT_EQ(contents.plans[3].error->reason, "planFiles.planNotObject");
    EXPECT_EQ(contents.plans[3].error->message("de"), u"Plan 4: Dieser Eintrag ist kein Plan."_s);
}

// A file of exactly size bytes: a valid plan file padded with spaces.
QByteArray paddedFile(qsizetype size)
{
    // Trailing spaces are valid JSON whitespace, so only the size decides; size must be at least
    // the length of the unpadded file.
    QByteArray bytes = json(fileWith({validPlanObject()}));
    bytes.append(QByteArray(size - bytes.size(), ' '));
    return bytes;
}

TEST(PlanFile, AFileIsReadUpToFiveMebibytesAndNotBeyond)
{
    // Exactly MaxPlanFileBytes bytes are still read, and one byte more is refused before parsing.
    const PlanFileContents atLimit = readPlanFile(paddedFile(MaxPlanFileBytes));
    ASSERT_FALSE(atLimit.error.has_value()) << atLimit.error->message("en").toStdString();
    EXPECT_EQ(atLimit.plans.size(), 1);

    const PlanFileContents beyond = readPlanFile(paddedFile(MaxPlanFileBytes + 1));
    ASSERT_TRUE(beyond.error.has_value());
    EXPECT_EQ(beyond.error->reason, "planFiles.tooLarge");
    EXPECT_EQ(beyond.error->message("en"), u"The file is larger than 5 MiB, so it was not read."_s);
    EXPECT_TRUE(beyond.plans.isEmpty());

    // Reading from a path applies the same size bound, and a file within it is read in full.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString large = dir.filePath(u"large.json"_s);
    QFile file(large);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(paddedFile(MaxPlanFileBytes + 1));
    file.close();
    // Dereferencing error assumes the oversized file was refused.
    EXPECT_EQ(readPlanFile(large).error->reason, "planFiles.tooLarge");

    const QString fitting = dir.filePath(u"fitting.json"_s);
    QFile small(fitting);
    ASSERT_TRUE(small.open(QIODevice::WriteOnly));
    small.write(writePlanFile(planTable(), ExportTime));
    small.close();
    const PlanFileContents read = readPlanFile(fitting);
    EXPECT_FALSE(read.error.has_value());
    EXPECT_EQ(read.plans.size(), planTable().size());
}

TEST(PlanFile, AFileThatCannotBeOpenedNamesItsPathAndTheReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The file is never created, so opening it fails; the message must contain the path with
    // native separators.
    const QString path = dir.filePath(u"missing.json"_s);
    const PlanFileContents contents = readPlanFile(path);
    ASSERT_TRUE(contents.error.has_value());
    EXPECT_EQ(contents.error->reason, "planFiles.unreadable");
    EXPECT_THAT(contents.error->message("en").toStdString(),
                HasSubstr(QDir::toNativeSeparators(path).toStdString()));
    EXPECT_TRUE(contents.plans.isEmpty());
}

} // namespace
} // namespace vantorel::test
