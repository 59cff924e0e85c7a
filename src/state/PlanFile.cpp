/*
 * Writes plans to an export file and reads such files back for import. Reading first checks the
 * file as a whole (size, UTF-8, JSON, format, version, plan list) and returns a single file-level
 * error on the first failure. After that each plan is checked on its own by readEntry, whose
 * helpers throw a PlanProblem on the first fault, so one bad plan yields an error entry while the
 * others still import. Accepted plans are normalised through paramsFromJson, size-checked as a
 * stored document, validated and simulated for their final total.
 */
#include "state/PlanFile.h"

#include "engine/Simulation.h"
#include "engine/Validation.h"
#include "state/Clock.h"
#include "state/Currency.h"
#include "state/PlanDocument.h"
#include "state/PlanLimits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <utility>

namespace vantorel {

namespace {

const QString FormatKey = QStringLiteral("format");
const QString VersionKey = QStringLiteral("version");
const QString ExportedAtKey = QStringLiteral("exportedAt");
const QString PlansKey = QStringLiteral("plans");
const QString NameKey = QStringLiteral("name");
const QString CurrencyKey = QStringLiteral("currency");
const QString LocaleKey = QStringLiteral("locale");
const QString ParamsKey = QStringLiteral("params");

// File-level errors carry no plan index, plan name or validation message.
PlanFileError fileError(std::string reason, TranslationArgs args = {})
{
    return {std::move(reason), std::move(args), std::nullopt, {}, {}};
}

// The first problem of one plan; thrown out of the checks and caught per plan.
struct PlanProblem {
    std::string reason;
    TranslationArgs args;
    std::string validationMessage;
};

// Adds the dotted field path as the "field" argument, replacing any given one; an empty field, as
// for whole-plan problems, adds none.
[[noreturn]] void refuse(std::string reason, const std::string& field, TranslationArgs args = {})
{
    if (!field.empty())
        args.insert_or_assign("field", field);
    throw PlanProblem{std::move(reason), std::move(args), {}};
}

// A required field of an object, or a refusal naming it.
QJsonValue required(const QJsonObject& object, const QString& key, const std::string& field)
{
    const QJsonValue value = object.value(key);
    // Only a missing key is refused here; a present null falls through to the type checks, which
    // refuse it.
    if (value.isUndefined())
        refuse("planFiles.fieldMissing", field);
    return value;
}

void expectNumber(const QJsonValue& value, const std::string& field)
{
    if (!value.isDouble())
        refuse("planFiles.fieldNotNumber", field);
}

// Missing and null both mean "no value".
void expectOptionalNumber(const QJsonValue& value, const std::string& field)
{
    if (!value.isUndefined() && !value.isNull())
        expectNumber(value, field);
}

QString expectText(const QJsonValue& value, const std::string& field)
{
    if (!value.isString())
        refuse("planFiles.fieldNotText", field);
    return value.toString();
}

QJsonObject expectObject(const QJsonValue& value, const std::string& field)
{
    if (!value.isObject())
        refuse("planFiles.fieldNotObject", field);
    return value.toObject();
}

void expectFrequency(const QJsonValue& value, const std::string& field)
{
    const QString text = expectText(value, field);
    if (frequencyFromName(text.toStdString()) == Frequency::Unknown)
        refuse("planFiles.unknownFrequency", field, {{"value", text.left(40).toStdString()}});
}

// An override list: absent reads as empty; otherwise a list of objects with a year and an
// optional value.
void checkOverrides(const QJsonObject& params, const QString& key, const QString& valueKey)
{
    // Field paths count entries from 1: the first entry's year is reported as
    // params.contributionOverrides[1].year.
    const std::string field = "params." + key.toStdString();
    const QJsonValue value = params.value(key);
    if (value.isUndefined())
        return;
    if (!value.isArray())
        refuse("planFiles.fieldNotList", field);
    const QJsonArray entries = value.toArray();
    // The count is checked before any entry, so an oversized list is refused as a whole.
    if (entries.size() > MaxPlanOverrides)
        refuse("planFiles.tooManyOverrides", field, {{"max", MaxPlanOverrides}});
    for (qsizetype index = 0; index < entries.size(); ++index) {
        const std::string entryField = field + '[' + std::to_string(index + 1) + ']';
        const QJsonObject entry = expectObject(entries.at(index), entryField);
        expectNumber(required(entry, QStringLiteral("year"), entryField + ".year"),
                     entryField + ".year");
        // The value key may be missing or null but, if present, must be a number.
        expectOptionalNumber(entry.value(valueKey), entryField + '.' + valueKey.toStdString());
    }
}

// Every field of the parameters has the type the application writes. Missing numbers are
// refused: a file without them would be guessed at, not imported.
void checkParams(const QJsonObject& params)
{
    // Each check stops at the first fault, so the message names the first bad field in this order.
    for (const char* key : {"initialDeposit", "recurringContribution", "profitMargin",
                            "contributionIncrease", "years", "inflationRate"}) {
        const std::string field = std::string("params.") + key;
        expectNumber(required(params, QString::fromLatin1(key), field), field);
    }
    expectFrequency(
        required(params, QStringLiteral("contributionFrequency"), "params.contributionFrequency"),
        "params.contributionFrequency");
    checkOverrides(params, QStringLiteral("contributionOverrides"), QStringLiteral("contribution"));
    checkOverrides(params, QStringLiteral("inflationOverrides"), QStringLiteral("inflationRate"));

    const QJsonValue withdrawal = params.value(QStringLiteral("withdrawal"));
    // A missing or null withdrawal means the plan has none.
    if (withdrawal.isUndefined() || withdrawal.isNull())
        return;
    const QJsonObject phase = expectObject(withdrawal, "params.withdrawal");
    expectNumber(required(phase, QStringLiteral("startYear"), "params.withdrawal.startYear"),
                 "params.withdrawal.startYear");
    expectOptionalNumber(phase.value(QStringLiteral("stopYear")), "params.withdrawal.stopYear");
    expectFrequency(required(phase, QStringLiteral("frequency"), "params.withdrawal.frequency"),
                    "params.withdrawal.frequency");
    expectNumber(required(phase, QStringLiteral("amount"), "params.withdrawal.amount"),
                 "params.withdrawal.amount");
}

bool hasControlCharacter(const QString& text)
{
    // Counts control characters (category Cc) plus the line and paragraph separators, which are
    // not in that category but still break a one-line name.
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
               c == QChar::ParagraphSeparator;
    });
}

QString readName(const QJsonObject& plan)
{
    // The name is trimmed before the checks, so "  x  " is accepted as "x" and a name of spaces
    // alone counts as empty.
    const QString name = expectText(required(plan, NameKey, "name"), "name").trimmed();
    if (name.isEmpty())
        refuse("planFiles.nameEmpty", "name");
    // Length is in UTF-16 code units, as withinPlanLimits counts it.
    if (name.size() > MaxPlanNameLength)
        refuse("planFiles.nameTooLong", "name", {{"max", MaxPlanNameLength}});
    if (hasControlCharacter(name))
        refuse("planFiles.nameControl", "name");
    return name;
}

PlanSnapshot readSnapshot(const QJsonObject& plan)
{
    const QString currency = expectText(required(plan, CurrencyKey, "currency"), "currency");
    // Currency and locale must be ones the application knows; an unknown value is quoted, cut to
    // 40 characters.
    if (!currencyCodes().contains(currency))
        refuse("planFiles.unknownCurrency", "currency",
               {{"value", currency.left(40).toStdString()}});
    const std::string locale =
        expectText(required(plan, LocaleKey, "locale"), "locale").toStdString();
    const std::vector<LocaleCode>& locales = supportedLocales();
    if (std::find(locales.begin(), locales.end(), locale) == locales.end())
        refuse("planFiles.unknownLocale", "locale",
               {{"value", QString::fromStdString(locale).left(40).toStdString()}});
    const QJsonObject params = expectObject(required(plan, ParamsKey, "params"), "params");
    checkParams(params);

    // Parameters are read through paramsFromJson after checkParams, so only fields the application
    // knows survive and other keys are dropped.
    PlanSnapshot snapshot{paramsFromJson(params), currency, locale};
    // The document as the database would store it, without the fields it adds itself.
    const QJsonObject document{{NameKey, plan.value(NameKey)},
                               {ParamsKey, paramsToJson(snapshot.params)},
                               {CurrencyKey, currency},
                               {LocaleKey, QString::fromStdString(locale)}};
    // Measured on the compact JSON of this normalised document, with the name as given and
    // untrimmed, against MaxPlanDocumentBytes, the bound DocumentConnection::MaxDocumentBytes also
    // takes.
    if (QJsonDocument(document).toJson(QJsonDocument::Compact).size() > MaxPlanDocumentBytes)
        refuse("planFiles.planTooLarge", {});
    const std::vector<std::string> problems = validateParams(snapshot.params);
    // Only the first validation problem is kept; it is translated later as the "problem" argument.
    if (!problems.empty())
        throw PlanProblem{"planFiles.invalidParams", {}, problems.front()};
    return snapshot;
}

PlanFileEntry readEntry(const QJsonValue& value, int index)
{
    PlanFileEntry entry;
    try {
        if (!value.isObject())
            refuse("planFiles.planNotObject", {});
        const QJsonObject plan = value.toObject();
        // The name first, so every later message can name the plan.
        if (plan.value(NameKey).isString())
            entry.name = plan.value(NameKey).toString().trimmed();
        // The result is not used: readName only refuses, and entry.name already holds the same
        // trimmed text, even for a name that is then refused, so the message can still quote it.
        readName(plan);
        entry.snapshot = readSnapshot(plan);
        // Simulating here gives each importable plan its final total before anything is stored.
        const SimulationResult result = simulate(entry.snapshot->params);
        entry.finalTotal = result.summary.finalTotal;
    } catch (PlanProblem& problem) {
        // An entry with an error never carries a snapshot.
        entry.snapshot.reset();
        // The plan name is cut to 60 characters for messages; index is the plan's 0-based position
        // in the list.
        entry.error = PlanFileError{std::move(problem.reason), std::move(problem.args), index,
                                    entry.name.left(60), std::move(problem.validationMessage)};
    }
    return entry;
}

PlanFileContents refused(PlanFileError error)
{
    return {std::move(error), {}};
}

} // namespace

std::string PlanFileError::field() const
{
    const auto found = args.find("field");
    // Empty when the error names no field, as for file-level errors.
    return found == args.end() ? std::string() : found->second.display();
}

QString PlanFileError::message(const LocaleCode& locale) const
{
    TranslationArgs filled = args;
    if (plan) {
        // The index is 0-based, so the third plan (index 2) is shown as number 3.
        const TranslationArgs planArgs{{"number", *plan + 1}, {"name", planName.toStdString()}};
        // An unnamed plan is referred to by number, a named one by its name.
        filled.insert_or_assign(
            "plan",
            translate(locale, planName.isEmpty() ? "planFiles.planNumber" : "planFiles.planNamed",
                      planArgs));
    }
    if (!validationMessage.empty())
        filled.insert_or_assign("problem", translateError(validationMessage, locale));
    return QString::fromStdString(translate(locale, reason, filled));
}

QByteArray writePlanFile(const QList<InvestmentPlan>& plans, const QDateTime& exportedAt)
{
    QJsonArray entries;
    for (const InvestmentPlan& plan : plans) {
        // Only name, currency, locale and parameters are exported; ids, revisions, timestamps and
        // the default flag stay behind.
        entries.append(QJsonObject{
            {NameKey, plan.name},
            {CurrencyKey, plan.currency},
            {LocaleKey, QString::fromStdString(plan.locale)},
            {ParamsKey, paramsToJson(plan.params)},
        });
    }
    const QJsonObject file{
        {FormatKey, PlanFileFormat.toString()},
        {VersionKey, PlanFileVersion},
        {ExportedAtKey, timestampText(exportedAt)},
        {PlansKey, entries},
    };
    return QJsonDocument(file).toJson(QJsonDocument::Indented);
}

PlanFileContents readPlanFile(const QByteArray& bytes)
{
    if (bytes.size() > MaxPlanFileBytes)
        return refused(fileError("planFiles.tooLarge", {{"max", MaxPlanFileBytes / 1024 / 1024}}));
    QByteArrayView text(bytes);
    // A UTF-8 byte order mark is skipped, so files saved by editors that add one still parse.
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    QStringDecoder decoder(QStringDecoder::Utf8);
    // Only to find out whether the bytes are UTF-8; the JSON reader decodes them itself.
    const QString decoded = decoder.decode(text);
    Q_UNUSED(decoded);
    if (decoder.hasError())
        return refused(fileError("planFiles.notUtf8"));

    QJsonParseError parseError;
    // The reported offset is a byte position in the text after any byte order mark.
    const QJsonDocument document = QJsonDocument::fromJson(text.toByteArray(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return refused(
            fileError("planFiles.notJson", {{"reason", parseError.errorString().toStdString()},
                                            {"offset", parseError.offset}}));
    // For an array document object() is empty; the isObject test below refuses it either way.
    const QJsonObject root = document.object();
    if (!document.isObject() || root.value(FormatKey).toString() != PlanFileFormat)
        return refused(fileError("planFiles.wrongFormat"));
    const QJsonValue version = root.value(VersionKey);
    // The version must be a whole number of at least 1: 1.5 fails the floor test and 0 fails the
    // lower bound.
    if (!version.isDouble() || version.toDouble() != std::floor(version.toDouble()) ||
        version.toDouble() < 1)
        return refused(fileError("planFiles.badVersion"));
    // A whole version above PlanFileVersion is reported as newer rather than bad, and is quoted.
    if (version.toDouble() > PlanFileVersion)
        return refused(fileError("planFiles.newerVersion", {{"version", version.toDouble()}}));
    const QJsonValue plans = root.value(PlansKey);
    if (!plans.isArray())
        return refused(fileError("planFiles.noPlanList"));
    const QJsonArray entries = plans.toArray();
    if (entries.isEmpty())
        return refused(fileError("planFiles.noPlans"));
    if (entries.size() > MaxPlansPerFile)
        return refused(fileError("planFiles.tooManyPlans", {{"max", MaxPlansPerFile}}));

    PlanFileContents contents;
    contents.plans.reserve(entries.size());
    // Each entry is read on its own; its index is passed on so messages can number the plan.
    for (qsizetype index = 0; index < entries.size(); ++index)
        contents.plans.append(readEntry(entries.at(index), static_cast<int>(index)));
    return contents;
}

PlanFileContents readPlanFile(const QString& path)
{
    QFile file(path);
    const auto unreadable = [&path](const QString& reason) {
        return refused(fileError("planFiles.unreadable",
                                 {{"file", QDir::toNativeSeparators(path).toStdString()},
                                  {"reason", reason.toStdString()}}));
    };
    if (!file.open(QIODevice::ReadOnly))
        return unreadable(file.errorString());
    // A file that is (or grows) larger than the bound is not read beyond it.
    const QByteArray bytes = file.read(MaxPlanFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return unreadable(file.errorString());
    return readPlanFile(bytes);
}

} // namespace vantorel
