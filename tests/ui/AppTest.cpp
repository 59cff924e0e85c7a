/*
 * Checks the main window built over the fixture's shared context: which header parts show at each
 * width, how wide and where the page content sits, that a language switch re-renders texts and
 * page head without losing entered values, and that the result blocks are torn down and rebuilt as
 * a result disappears and returns. The fixture makes a fresh App per test at 1280 by 800 and waits
 * until it is exposed, so every test starts from a drawn window.
 */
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

namespace vantorel {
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
        // The App holds references into the context, so it must go before ViewFixture::TearDown
        // resets the context, locale and preferences.
        app.reset();
        ViewFixture::TearDown();
    }

    // Searches only below this App, unlike the shared find helper that takes a root.
    template <typename T = QWidget>
    T* find(const char* name) const
    {
        return app->findChild<T*>(QString::fromLatin1(name));
    }

    // Reads labels only; a missing widget or one of another type gives "<missing>", so the
    // comparison fails instead of crashing.
    QString text(const char* name) const
    {
        QLabel* label = find<QLabel>(name);
        return label ? label->text() : QStringLiteral("<missing>");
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
    // The edges are 639, 640 and 641: at 639 the header texts hide and the divider shows, at 640
    // the texts show but largerThanSm is still false, and from 641 it is true. The final 639
    // checks that shrinking again restores the narrow layout.
    for (const Case& c : {Case{639, false, true, false}, Case{640, true, false, false},
                          Case{641, true, false, true}, Case{767, true, false, true},
                          Case{1280, true, false, true}, Case{639, false, true, false}}) {
        SCOPED_TRACE(c.width);
        app->resize(c.width, 700);
        // The resize reaches the viewport through events, so the checks wait until the context
        // reports the new width.
        ASSERT_TRUE(QTest::qWaitFor([&] { return context->viewport().width() == c.width; }));
        EXPECT_EQ(find("compoundCalculatorLabel")->isVisible(), c.headerTexts);
        EXPECT_EQ(find("currencyLabel")->isVisible(), c.headerTexts);
        EXPECT_EQ(find("languageLabel")->isVisible(), c.headerTexts);
        EXPECT_EQ(find("homeDivider")->isVisible(), c.divider);
        EXPECT_EQ(context->viewport().largerThanSm(), c.largerThanSm);
        EXPECT_TRUE(find("currencySelect")->isVisible());
        EXPECT_TRUE(find("languageSelect")->isVisible());
    }
}

TEST_F(AppTest, ContentStaysWithinTheWidthLimit)
{
    app->resize(1600, 800);
    ASSERT_TRUE(QTest::qWaitFor([&] { return context->viewport().width() == 1600; }));
    QWidget* home = find("homeView");
    // At 1600 px the content is capped at 1280 - 2 * 32 = 1216 px and centred, so its left edge is
    // (1600 - 1216) / 2 = 192.
    EXPECT_EQ(home->width(), 1280 - 2 * 32);
    EXPECT_EQ(home->mapTo(app.get(), QPoint(0, 0)).x(), (1600 - (1280 - 2 * 32)) / 2);

    // Below 1024 px the side spacing is 1.5rem; a page taller than the window leaves room
    // for the scroll bar.
    app->resize(700, 800);
    const QWidget* page = find<QScrollArea>("pageScrollArea")->viewport();
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return home->mapTo(app.get(), QPoint(0, 0)).x() == 24 &&
               home->width() == page->width() - 2 * 24;
    })) << home->mapTo(app.get(), QPoint(0, 0)).x()
        << " " << home->width();
}

TEST_F(AppTest, ChangingTheLanguageRerendersEveryText)
{
    EXPECT_EQ(text("appTitleLabel"), QStringLiteral("Vantorel"));
    EXPECT_EQ(text("compoundCalculatorLabel"), QStringLiteral("Compound Growth Calculator"));
    EXPECT_EQ(text("summaryTitleLabel"), QStringLiteral("Summary"));
    EXPECT_EQ(context->pageHead().title(), QStringLiteral("Vantorel - Compound Growth Calculator"));

    // Years is set before the switch so the last check can show the switch keeps entered values.
    context->calculator().updateParam(ParamField::Years, 12.0);
    locale->setLocale("ro");

    EXPECT_EQ(text("compoundCalculatorLabel"), QStringLiteral("Calculator de creștere compusă"));
    EXPECT_EQ(text("currencyLabel"), QStringLiteral("Monedă"));
    EXPECT_EQ(text("languageLabel"), QStringLiteral("Limbă"));
    EXPECT_EQ(find("currencySelect")->accessibleName(), QStringLiteral("Monedă"));
    EXPECT_EQ(find("languageSelect")->accessibleName(), QStringLiteral("Limbă"));
    EXPECT_EQ(text("summaryTitleLabel"), QStringLiteral("Rezumat"));
    EXPECT_EQ(context->pageHead().title(),
              QStringLiteral("Vantorel - Calculator de creștere compusă"));
    EXPECT_EQ(context->pageHead().description(),
              QStringLiteral("Calculează creșterea compusă a investițiilor în timp, cu ajustare "
                             "la inflație"));
    // The expected year comes from the system date, not from the fixture's fixed clock.
    EXPECT_EQ(text("footerLabel"),
              QStringLiteral("Vantorel © ") + QString::number(QDate::currentDate().year()));
    EXPECT_EQ(find<QComboBox>("languageSelect")->currentText(), QStringLiteral("RO"));
    // Nothing entered is lost.
    EXPECT_EQ(context->calculator().params().years, 12);
}

TEST_F(AppTest, ResultBlocksExistOnlyWithAResultAndStartAfresh)
{
    // A QPointer turns null when the blocks are deleted, which the check after setting zero years
    // relies on.
    QPointer<QWidget> blocks = find("resultBlocks");
    ASSERT_TRUE(blocks);
    for (const char* name :
         {"summarySection", "chartsSection", "resultsTableSection", "explanationsPanel"})
        EXPECT_TRUE(find(name)) << name;

    // Zero years leaves no result, and the blocks are gone at once, with no wait, while the input
    // form stays.
    context->calculator().updateParam(ParamField::Years, 0.0);
    EXPECT_FALSE(blocks);
    EXPECT_FALSE(find("summarySection"));
    EXPECT_FALSE(find("explanationsPanel"));
    EXPECT_TRUE(find("inputFormSection"));

    // A valid length builds a new block set, found by name again, whose visibility needs event
    // rounds before it shows.
    context->calculator().updateParam(ParamField::Years, 25.0);
    QWidget* again = find("resultBlocks");
    ASSERT_TRUE(again);
    EXPECT_TRUE(QTest::qWaitFor([&] { return again->isVisible(); }));
    EXPECT_EQ(text("summaryTitleLabel"), QStringLiteral("Summary"));
}

} // namespace
} // namespace vantorel
