/*
 * Checks the explanations panel: its worked inflation example, its fixed texts, the range and cost
 * paragraphs, and its foldable details. The fixture builds the panel from the report, calculator,
 * locale and viewport stores, with the viewport store set to 1280 px, and finds children by object
 * name. Edits go through the CalculatorStore, language changes through the locale store, and width
 * changes through the viewport store. The tests then read the panel's labels, visibility and
 * accessibility states. Several tests check that a currency or language change keeps the same
 * child widgets, so the panel updates its texts in place.
 */
#include "ui/results/explanations/ExplanationsPanel.h"

#include "localisation/LocaleStore.h"
#include "report/Explanation.h"
#include "report/ReportStore.h"
#include "state/CalculatorStore.h"
#include "support/QtPrinters.h"
#include "support/ViewFixture.h"
#include "ui/controls/LeadInParagraph.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <set>

namespace vantorel::test {
namespace {

using namespace Qt::StringLiterals;

class ExplanationsPanelTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        // The panel folds by the width in the viewport store, not by its own size, so the store is
        // set before the panel is built.
        context->viewport().setWidth(1280);
        panel = std::make_unique<ExplanationsPanel>(context->report(), context->calculator(),
                                                    context->locale(), context->viewport());
        panel->resize(900, 500);
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    }

    void TearDown() override
    {
        panel.reset();
        ViewFixture::TearDown();
    }

    QLabel* label(const char* name) const
    {
        // Returns null when no label has that object name; the tests use this to check that a
        // label exists.
        return panel->findChild<QLabel*>(QString::fromLatin1(name));
    }

    LeadInParagraph* exampleParagraph() const
    {
        return panel->findChild<LeadInParagraph*>(u"exampleParagraph"_s);
    }

    // The example line as it reads, no-break spaces kept.
    QString example() const { return exampleParagraph()->plainText(); }

    QPushButton* button() const
    {
        return panel->findChild<QPushButton*>(u"explanationsDetailsButton"_s);
    }

    bool bodyShown() const
    {
        return panel->findChild<QWidget*>(u"explanationsBody"_s)->isVisible();
    }

    std::unique_ptr<ExplanationsPanel> panel;
};

// With the default parameters the example gives both the final total and its value in today's
// money, with a no-break space before the currency code.
TEST_F(ExplanationsPanelTest, WorkedExampleAndTheTexts)
{
    EXPECT_EQ(example(), u"Example: With 4.0% annual inflation, your final total of "
                         u"1.061.163,98\u00A0EUR has the purchasing power of 398.060,44\u00A0EUR "
                         u"in today's money.");
    // "Example:" is the bold lead-in, the sentence is not.
    EXPECT_EQ(exampleParagraph()->leadIn(), u"Example:");
    // The paragraph's text leaves out the lead-in, which plainText joins back in.
    EXPECT_TRUE(exampleParagraph()->text().startsWith(u"With 4.0%"));
    EXPECT_EQ(label("explanationsTitleLabel")->text(),
              u"Understanding Real Value (Inflation Adjusted)");
    EXPECT_EQ(label("howCalculatedLabel")->text(), u"How it's calculated:");
    EXPECT_EQ(label("step4Label")->text(), u"Real Value = Portfolio Value / Π(1 + inflation rate)");
    EXPECT_EQ(label("step7Label")->text(), u"Withdrawals reduce the balance before growth.");
    // At 1280 px nothing folds: the details button is hidden and the body shows.
    EXPECT_FALSE(button()->isVisible());
    EXPECT_TRUE(bodyShown());
}

TEST_F(ExplanationsPanelTest, ExampleUsesTheGlobalRateWithItsOwnRounding)
{
    CalculatorStore& calculator = context->calculator();
    // 0.0125 is 1.25%, which is shown with one decimal as 1.3%.
    calculator.updateParam(ParamField::InflationRate, 0.0125);
    EXPECT_TRUE(example().startsWith(u"Example: With 1.3% annual inflation"))
        << example().toStdString();

    // At zero inflation the purchasing power equals the final total.
    calculator.updateParam(ParamField::InflationRate, 0.0);
    EXPECT_EQ(example(), u"Example: With 0.0% annual inflation, your final total of "
                         u"1.061.163,98\u00A0EUR has the purchasing power of 1.061.163,98\u00A0EUR "
                         u"in today's money.");
    // With an override added, the sentence still names the global rate of 0.0%, yet the amount in
    // today's money no longer equals the total.
    calculator.updateParam(ParamField::InflationOverrides,
                           std::vector<InflationOverride>{{10, 0.03}});
    EXPECT_TRUE(example().startsWith(u"Example: With 0.0% annual inflation"));
    EXPECT_FALSE(example().contains(u"purchasing power of 1.061.163,98"));
}

TEST_F(ExplanationsPanelTest, WithTheRangeShownAParagraphSaysHowItIsDrawn)
{
    // The range paragraph exists all the time but is hidden until ShowRange is on, and its text
    // follows the volatility and the language.
    QLabel* range = label("rangeExplanationLabel");
    ASSERT_NE(range, nullptr);
    EXPECT_FALSE(range->isVisible());
    context->calculator().updateParam(ParamField::ShowRange, true);
    EXPECT_TRUE(range->isVisible());
    EXPECT_TRUE(range->text().startsWith(u"Range of outcomes: the plan is run along"));
    EXPECT_TRUE(range->text().contains(u"volatility drag"));
    context->calculator().updateParam(ParamField::Volatility, 0.3);
    // A volatility of 0.3 is shown as a percentage with two decimals, a decimal comma and a
    // no-break space.
    EXPECT_TRUE(range->text().contains(u"volatility (30,00\u00A0%)"));
    locale->setLocale("ro");
    EXPECT_TRUE(range->text().startsWith(u"Intervalul rezultatelor:"));
    context->calculator().updateParam(ParamField::ShowRange, false);
    EXPECT_FALSE(range->isVisible());
}

TEST_F(ExplanationsPanelTest, FollowsCurrencyAndLanguageInPlace)
{
    // The child widgets are recorded so the set can be compared after the currency and language
    // change; an equal set means nothing was rebuilt.
    const QList<QWidget*> before = panel->findChildren<QWidget*>();
    context->calculator().setCurrency(u"CHF"_s);
    EXPECT_TRUE(example().contains(u"1.061.163,98\u00A0CHF"));
    locale->setLocale("de");
    EXPECT_EQ(example(), u"Beispiel: Bei 4.0% jährlicher Inflation hat Ihr Endbetrag von "
                         u"1.061.163,98\u00A0CHF die Kaufkraft von 398.060,44\u00A0CHF in "
                         u"heutigem Geld.");
    EXPECT_EQ(label("explanationsTitleLabel")->text(),
              u"Realen Wert verstehen (inflationsbereinigt)");
    const QList<QWidget*> after = panel->findChildren<QWidget*>();
    EXPECT_EQ(std::set<QWidget*>(before.begin(), before.end()),
              std::set<QWidget*>(after.begin(), after.end()));
}

TEST_F(ExplanationsPanelTest, OneParagraphPerCostFeatureInUseAfterTheExample)
{
    // Collects the texts of cost labels that would be visible with the panel shown, in child
    // order, so the check does not rely on the window's state.
    const auto paragraphs = [this] {
        QStringList texts;
        for (QLabel* label : panel->findChildren<QLabel*>(u"costExplanationLabel"_s)) {
            if (label->isVisibleTo(panel.get()))
                texts << label->text();
        }
        return texts;
    };
    auto* box = panel->findChild<QWidget*>(u"costExplanations"_s);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isVisibleTo(panel.get()));
    EXPECT_TRUE(paragraphs().isEmpty());

    CalculatorStore& calculator = context->calculator();
    // A fee, two one-off amounts and yearly tax are switched on; the expected texts come from
    // costExplanations for the report's result, giving three paragraphs.
    calculator.updateParam(ParamField::AnnualFee, 0.01);
    calculator.updateParam(ParamField::OneOffs, std::vector<OneOff>{{3, 2000.0}, {5, -800.0}});
    calculator.updateParam(ParamField::TaxMode, TaxMode::Yearly);
    calculator.updateParam(ParamField::TaxRate, 0.25);
    const auto expected = [&] {
        QStringList texts;
        for (const QString& text : costExplanations(*context->report().result(),
                                                    calculator.currency(), locale->currentLocale()))
            texts << text;
        return texts;
    };
    ASSERT_EQ(expected().size(), 3);
    EXPECT_EQ(paragraphs(), expected());
    EXPECT_TRUE(paragraphs().at(0).startsWith(u"Fees: "_s));
    EXPECT_TRUE(box->isVisibleTo(panel.get()));
    // Below the example sentence.
    EXPECT_GT(box->mapTo(panel.get(), QPoint()).y(),
              panel->findChild<QWidget*>(u"exampleParagraph"_s)->mapTo(panel.get(), QPoint()).y());

    // Changing language and currency must rewrite the same labels, with the same set of widgets
    // before and after.
    const QList<QWidget*> before = panel->findChildren<QWidget*>();
    locale->setLocale("de");
    calculator.setCurrency(u"CHF"_s);
    EXPECT_EQ(paragraphs(), expected());
    const QList<QWidget*> after = panel->findChildren<QWidget*>();
    EXPECT_EQ(std::set<QWidget*>(before.begin(), before.end()),
              std::set<QWidget*>(after.begin(), after.end()));

    // Each paragraph goes away with its feature: no fee leaves two, and no one-offs with no tax
    // leaves none and hides the box.
    calculator.updateParam(ParamField::AnnualFee, 0.0);
    EXPECT_EQ(paragraphs().size(), 2);
    calculator.updateParam(ParamField::OneOffs, std::vector<OneOff>{});
    calculator.updateParam(ParamField::TaxMode, TaxMode::None);
    EXPECT_TRUE(paragraphs().isEmpty());
    EXPECT_FALSE(box->isVisibleTo(panel.get()));
}

TEST_F(ExplanationsPanelTest, DetailsFoldAwayBelow640)
{
    // Below 640 px the body folds away behind a button, while the title stays visible.
    context->viewport().setWidth(639);
    ASSERT_TRUE(button()->isVisible());
    EXPECT_EQ(button()->text(), u"Show details");
    EXPECT_FALSE(bodyShown());
    EXPECT_TRUE(label("explanationsTitleLabel")->isVisible());

    QTest::mouseClick(button(), Qt::LeftButton);
    EXPECT_TRUE(panel->detailsOpen());
    EXPECT_TRUE(bodyShown());
    EXPECT_EQ(button()->text(), u"Hide details");

    // From 640 px the body shows whatever the flag says, and the button goes.
    context->viewport().setWidth(640);
    EXPECT_FALSE(button()->isVisible());
    EXPECT_TRUE(bodyShown());
    context->viewport().setWidth(639);
    EXPECT_TRUE(bodyShown());

    // By keyboard too.
    button()->setFocus();
    // Space toggles the flag closed; at 1280 the body shows anyway, and at 600 it folds again
    // because the flag stays closed.
    QTest::keyClick(button(), Qt::Key_Space);
    EXPECT_FALSE(panel->detailsOpen());
    EXPECT_FALSE(bodyShown());
    EXPECT_EQ(button()->text(), u"Show details");
    context->viewport().setWidth(1280);
    EXPECT_TRUE(bodyShown());
    context->viewport().setWidth(600);
    EXPECT_FALSE(bodyShown());
}

// A screen reader finds the panel by its title among the headings, and hears whether the
// details are shown.
TEST_F(ExplanationsPanelTest, TheTitleIsAHeadingAndTheDetailsButtonSaysWhetherItIsOpen)
{
    // The title's accessible name follows the translated label text after the language change.
    QAccessibleInterface* title =
        QAccessible::queryAccessibleInterface(label("explanationsTitleLabel"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->role(), QAccessible::Heading);
    locale->setLocale("de");
    EXPECT_EQ(title->text(QAccessible::Name), label("explanationsTitleLabel")->text());
    EXPECT_FALSE(title->text(QAccessible::Name).isEmpty());

    context->viewport().setWidth(639);
    // The details button reports that it can expand and whether it is collapsed, and its
    // accessible name is its visible text.
    QAccessibleInterface* details = QAccessible::queryAccessibleInterface(button());
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->role(), QAccessible::Button);
    EXPECT_EQ(details->text(QAccessible::Name), button()->text());
    EXPECT_TRUE(details->state().expandable);
    EXPECT_TRUE(details->state().collapsed);
    QTest::mouseClick(button(), Qt::LeftButton);
    ASSERT_TRUE(bodyShown());
    EXPECT_TRUE(details->state().expanded);
    EXPECT_FALSE(details->state().collapsed);
    // The accessibility press action toggles the details like a click does and closes them again
    // here.
    details->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(bodyShown());
    EXPECT_TRUE(details->state().collapsed);
}

TEST_F(ExplanationsPanelTest, DetailsStayOpenAcrossResultsCurrenciesAndLanguages)
{
    // The details are opened in the narrow form, then a result, the currency and the language all
    // change.
    context->viewport().setWidth(639);
    QTest::mouseClick(button(), Qt::LeftButton);
    ASSERT_TRUE(panel->detailsOpen());

    context->calculator().updateParam(ParamField::ProfitMargin, 0.05);
    context->calculator().setCurrency(u"USD"_s);
    locale->setLocale("ro");
    EXPECT_TRUE(panel->detailsOpen());
    EXPECT_TRUE(bodyShown());
    // The button text and the example follow Romanian while the details stay open.
    EXPECT_EQ(button()->text(), u"Ascunde detalii");
    EXPECT_TRUE(example().startsWith(u"Exemplu: Cu o inflație anuală de 4.0%, totalul final de "));
    EXPECT_TRUE(example().contains(u"\u00A0USD"));
}

} // namespace
} // namespace vantorel::test
