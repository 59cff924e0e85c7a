#include "ui/App.h"

#include "state/CalculatorStore.h"
#include "support/ViewFixture.h"
#include "ui/HomeView.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTest>

namespace vantorel::test {
namespace {

class AppTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        app = std::make_unique<App>(*context);
        app->resize(1280, 800);
        app->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(app.get()));
    }

    void TearDown() override
    {
        app.reset();
        ViewFixture::TearDown();
    }

    std::unique_ptr<App> app;
};

TEST_F(AppTest, HeaderTextsAndDividerFollowTheWidth)
{
    struct Case {
        int width;
        bool headerTexts;
        bool divider;
        bool largerThanSm;
    };
    for (const Case& c : {Case{639, false, true, false}, Case{640, true, false, false},
                          Case{641, true, false, true}, Case{767, true, false, true},
                          Case{1280, true, false, true}, Case{639, false, true, false}}) {
        SCOPED_TRACE(c.width);
        app->resize(c.width, 700);
        ASSERT_TRUE(QTest::qWaitFor([&] { return context->viewport().width() == c.width; }));
        EXPECT_EQ(find(*app, "compoundCalculatorLabel")->isVisible(), c.headerTexts);
        EXPECT_EQ(find(*app, "currencyLabel")->isVisible(), c.headerTexts);
        EXPECT_EQ(find(*app, "languageLabel")->isVisible(), c.headerTexts);
        EXPECT_EQ(find(*app, "homeDivider")->isVisible(), c.divider);
        EXPECT_EQ(context->viewport().largerThanSm(), c.largerThanSm);
        EXPECT_TRUE(find(*app, "currencySelect")->isVisible());
        EXPECT_TRUE(find(*app, "languageSelect")->isVisible());
    }
}

TEST_F(AppTest, ContentStaysWithinTheWidthLimit)
{
    app->resize(1600, 800);
    ASSERT_TRUE(QTest::qWaitFor([&] { return context->viewport().width() == 1600; }));
    QWidget* home = find(*app, "homeView");
    // The page is taller than the window, so its scroll bar takes a little of the width.
    const QWidget* page = find<QScrollArea>(*app, "pageScrollArea")->viewport();
    EXPECT_EQ(home->width(), 1280 - 2 * 32);
    EXPECT_EQ(home->mapTo(app.get(), QPoint(0, 0)).x(), (page->width() - (1280 - 2 * 32)) / 2);

    // Below 1024 px the side spacing is 1.5rem.
    app->resize(700, 800);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return home->mapTo(app.get(), QPoint(0, 0)).x() == 24 &&
               home->width() == page->width() - 2 * 24;
    })) << home->mapTo(app.get(), QPoint(0, 0)).x()
        << " " << home->width();
}

TEST_F(AppTest, ChangingTheLanguageRerendersEveryText)
{
    EXPECT_EQ(text(*app, "appTitleLabel"), QStringLiteral("Vantorel"));
    EXPECT_EQ(text(*app, "compoundCalculatorLabel"), QStringLiteral("Compound Growth Calculator"));
    EXPECT_EQ(text(*app, "summaryTitleLabel"), QStringLiteral("Summary"));
    EXPECT_EQ(context->pageHead().title(), QStringLiteral("Vantorel - Compound Growth Calculator"));

    context->calculator().updateParam(ParamField::Years, 12.0);
    locale->setLocale("ro");

    EXPECT_EQ(text(*app, "compoundCalculatorLabel"),
              QStringLiteral("Calculator de creștere compusă"));
    EXPECT_EQ(text(*app, "currencyLabel"), QStringLiteral("Monedă"));
    EXPECT_EQ(text(*app, "languageLabel"), QStringLiteral("Limbă"));
    EXPECT_EQ(find(*app, "currencySelect")->accessibleName(), QStringLiteral("Monedă"));
    EXPECT_EQ(find(*app, "languageSelect")->accessibleName(), QStringLiteral("Limbă"));
    EXPECT_EQ(text(*app, "summaryTitleLabel"), QStringLiteral("Rezumat"));
    EXPECT_EQ(context->pageHead().title(),
              QStringLiteral("Vantorel - Calculator de creștere compusă"));
    EXPECT_EQ(context->pageHead().description(),
              QStringLiteral("Calculează creșterea compusă a investițiilor în timp, cu ajustare "
                             "la inflație"));
    EXPECT_EQ(text(*app, "footerLabel"),
              QStringLiteral("Vantorel © ") + QString::number(QDate::currentDate().year()));
    EXPECT_EQ(find<QComboBox>(*app, "languageSelect")->currentText(), QStringLiteral("RO"));
    // Nothing entered is lost.
    EXPECT_EQ(context->calculator().params().years, 12);
}

TEST_F(AppTest, ResultBlocksExistOnlyWithAResultAndStartAfresh)
{
    QPointer<QWidget> blocks = find(*app, "resultBlocks");
    ASSERT_TRUE(blocks);
    for (const char* name :
         {"summarySection", "chartsSection", "resultsTableSection", "explanationsPanel"})
        EXPECT_TRUE(find(*app, name)) << name;

    context->calculator().updateParam(ParamField::Years, 0.0);
    EXPECT_FALSE(blocks);
    EXPECT_FALSE(find(*app, "summarySection"));
    EXPECT_FALSE(find(*app, "explanationsPanel"));
    EXPECT_TRUE(find(*app, "inputFormSection"));

    context->calculator().updateParam(ParamField::Years, 25.0);
    QWidget* again = find(*app, "resultBlocks");
    ASSERT_TRUE(again);
    EXPECT_TRUE(QTest::qWaitFor([&] { return again->isVisible(); }));
    EXPECT_EQ(text(*app, "summaryTitleLabel"), QStringLiteral("Summary"));
}

} // namespace
} // namespace vantorel::test
