/*
 * Tests the rows shown before importing a plan file, where each plan becomes a title, a detail
 * line and an importable flag. mixedFile writes three plans with the real writer and breaks two of
 * them in the JSON: it sets the second plan's years to zero and removes the third plan's name. It
 * then reads the file back, and planImportRows must show the good plan's final value and each bad
 * plan's own error in the requested language.
 */
#include "report/PlanImportPreview.h"

#include "engine/SimulationParams.h"
#include "localisation/Formatting.h"
#include "state/InvestmentPlan.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gmock/gmock.h>

namespace vantorel::test {
namespace {

using namespace Qt::StringLiterals;

// A plan that ends with exactly its deposit: one year, no contribution, no growth.
InvestmentPlan flatPlan(const QString& name, const QString& currency)
{
    // A deposit of 1000 with no contribution, growth or inflation over one year ends at exactly
    // 1000 in the plan's currency.
    InvestmentPlan plan;
    plan.name = name;
    plan.params = defaultParams();
    plan.params.initialDeposit = 1000;
    plan.params.recurringContribution = 0;
    plan.params.profitMargin = 0;
    plan.params.inflationRate = 0;
    plan.params.years = 1;
    plan.currency = currency;
    plan.locale = "en";
    return plan;
}

// A file whose second plan has no valid years and whose third has no name.
PlanFileContents mixedFile()
{
    const QByteArray written = writePlanFile(
        {flatPlan(u"Home"_s, u"EUR"_s), flatPlan(u"Car"_s, u"USD"_s), flatPlan(u"x"_s, u"RON"_s)},
        QDateTime::currentDateTimeUtc());
    QJsonObject file = QJsonDocument::fromJson(written).object();
    QJsonArray plans = file[u"plans"_s].toArray();
    // QJsonObject and QJsonArray hand back copies, so each nested object is edited and then
    // assigned back up to the file.
    QJsonObject bad = plans[1].toObject();
    QJsonObject params = bad[u"params"_s].toObject();
    // Zero years fails validation, so this plan reads back with an error.
    params[u"years"_s] = 0;
    bad[u"params"_s] = params;
    plans[1] = bad;
    QJsonObject nameless = plans[2].toObject();
    // A plan without a name is itself an error: its row is not importable and is titled by its
    // position, Plan 3 or Planul 3.
    nameless.remove(u"name"_s);
    plans[2] = nameless;
    file[u"plans"_s] = plans;
    return readPlanFile(QJsonDocument(file).toJson());
}

TEST(PlanImportPreview, ListsEachPlanWithItsFinalValueOrItsFirstErrorInTheUiLanguage)
{
    const PlanFileContents contents = mixedFile();
    ASSERT_FALSE(contents.error);
    ASSERT_EQ(contents.plans.size(), 3);

    for (const LocaleCode& locale : {LocaleCode("en"), LocaleCode("ro"), LocaleCode("de")}) {
        const QList<PlanImportRow> rows = planImportRows(contents, locale);
        ASSERT_EQ(rows.size(), 3);
        // Translating with "@" as the value and then replacing it with the EUR amount builds the
        // expected line from the same translation the rows use, in each language.
        const QString finalValue =
            QString::fromStdString(translate(locale, "planFiles.finalValue", {{"value", "@"}}));
        // The value in the plan's own currency, whatever the UI language.
        EXPECT_EQ(rows[0],
                  (PlanImportRow{u"Home"_s,
                                 QString(finalValue).replace(u"@"_s, formatCurrency(1000, u"EUR")),
                                 true}));
        // A bad plan's detail is its own error message in the requested locale, and the row is
        // marked not importable.
        EXPECT_EQ(rows[1],
                  (PlanImportRow{u"Car"_s, contents.plans[1].error->message(locale), false}));
        EXPECT_FALSE(rows[2].importable);
        EXPECT_EQ(rows[2].detail, contents.plans[2].error->message(locale));
    }
    const QList<PlanImportRow> english = planImportRows(contents, "en");
    EXPECT_EQ(english[0].detail, u"Final value: "_s + formatCurrency(1000, u"EUR"));
    EXPECT_THAT(english[1].detail.toStdString(), ::testing::HasSubstr("Years must be between"));
    EXPECT_EQ(english[2].title, u"Plan 3"_s);
    EXPECT_EQ(planImportRows(contents, "ro")[2].title, u"Planul 3"_s);
}

TEST(PlanImportPreview, AFileThatCannotBeReadListsNothing)
{
    // An unknown format makes the whole file unreadable, and then no rows are listed.
    const PlanFileContents contents = readPlanFile(QByteArrayLiteral("{\"format\": \"other\"}"));
    ASSERT_TRUE(contents.error);
    EXPECT_TRUE(planImportRows(contents, "en").isEmpty());
}

} // namespace
} // namespace vantorel::test
