#include "ui/shell/App.h"

#include "state/CalculatorStore.h"
#include "state/ComparisonStore.h"
#include "state/PlansStore.h"
#include "support/ViewFixture.h"
#include "ui/controls/ElidedLabel.h"
#include "ui/services/AppContext.h"
#include "ui/services/PageHead.h"
#include "ui/shell/HomeView.h"
#include "ui/shell/LanguageSelect.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include <optional>

namespace vantorel::test {
namespace {

class AppTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        app = std::make_unique<App>(*context);
        app->resize(1280, 800);
        ASSERT_TRUE(showPage(*app));
    }

    void TearDown() override
    {
        app.reset();
        ViewFixture::TearDown();
    }

    // Nested layouts ask their parents for a new layout one level per round of events.
    static void settle()
    {
        for (int round = 0; round < 8; ++round)
            QCoreApplication::processEvents();
    }

    // Saves a second plan and compares it, so that the comparison table is on the page.
    void compareAPlan()
    {
        PlansStore& plans = context->plans();
        ASSERT_TRUE(QTest::qWaitFor([&plans] { return plans.initialized(); }, 20000));
        SimulationParams params = defaultParams();
        params.years = 30;
        QFuture<void> imported =
            plans.importPlans({{QStringLiteral("Later"), {params, QStringLiteral("EUR"), "en"}}});
        ASSERT_TRUE(QTest::qWaitFor([&imported] { return imported.isFinished(); }, 20000));
        ASSERT_TRUE(context->comparison().setChosen(plans.plans().last().id, true));
        settle();
        ASSERT_NE(find(*app, "planComparisonTableWidget"), nullptr);
        ASSERT_TRUE(find(*app, "planComparisonTableWidget")->isVisible());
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
        // Only where it fits whole on one line, which depends on the font between these.
        std::optional<bool> tagline;
    };
    for (const Case& c :
         {Case{639, false, true, false, false}, Case{640, true, false, false, std::nullopt},
          Case{641, true, false, true, std::nullopt}, Case{767, true, false, true, std::nullopt},
          Case{1280, true, false, true, true}, Case{639, false, true, false, false}}) {
        SCOPED_TRACE(c.width);
        app->resize(c.width, 700);
        ASSERT_TRUE(QTest::qWaitFor([&] { return context->viewport().width() == c.width; }));
        if (c.tagline) {
            EXPECT_EQ(find(*app, "compoundCalculatorLabel")->isVisible(), *c.tagline);
        }
        EXPECT_EQ(find(*app, "currencyLabel")->isVisible(), c.headerTexts);
        EXPECT_EQ(find(*app, "languageLabel")->isVisible(), c.headerTexts);
        EXPECT_EQ(find(*app, "homeDividerFrame")->isVisible(), c.divider);
        EXPECT_EQ(context->viewport().largerThanSm(), c.largerThanSm);
        EXPECT_TRUE(find(*app, "currencySelect")->isVisible());
        EXPECT_TRUE(find(*app, "languageSelect")->isVisible());
    }
}

// At every width from 320 px the header's parts stand inside the window, apart from each
// other, in every language; the name is never shortened, the selectors narrow instead.
TEST_F(AppTest, TheHeaderNeverClipsOrOverlaps)
{
    const char* parts[] = {"logoLabel",     "appTitleLabel",  "compoundCalculatorLabel",
                           "currencyLabel", "currencySelect", "languageLabel",
                           "languageSelect"};
    // The bar's height at the window's first width, with the tagline on one line.
    const int barHeight = find(*app, "appHeader")->height();
    for (const LocaleCode code : {"en", "ro", "de"}) {
        locale->setLocale(code);
        for (const int width : {320, 360, 400, 639, 640, 641, 675, 700, 767, 768, 800, 1280}) {
            SCOPED_TRACE(testing::Message() << code << ' ' << width);
            app->resize(width, 700);
            ASSERT_TRUE(QTest::qWaitFor([&] { return context->viewport().width() == width; }));
            settle();
            std::vector<std::pair<const char*, QRect>> shown;
            for (const char* name : parts) {
                QWidget* part = find(*app, name);
                ASSERT_NE(part, nullptr) << name;
                if (!part->isVisible())
                    continue;
                const QRect rect(part->mapTo(app.get(), QPoint(0, 0)), part->size());
                EXPECT_GE(rect.left(), 0) << name;
                EXPECT_LE(rect.right(), width - 1) << name;
                // Apart by at least 0.5rem, the closest any two of them stand.
                for (const auto& [other, otherRect] : shown)
                    EXPECT_FALSE(rect.adjusted(-7, 0, 7, 0).intersects(otherRect))
                        << name << " crowds " << other;
                shown.emplace_back(name, rect);
            }
            const QWidget* currency = find(*app, "currencySelect");
            const QWidget* language = find(*app, "languageSelect");
            const int gap = language->mapTo(app.get(), QPoint(0, 0)).x() -
                            currency->mapTo(app.get(), QPoint(currency->width(), 0)).x();
            if (width < 640)
                EXPECT_EQ(gap, 20);
            else
                EXPECT_EQ(gap, 20 + find(*app, "languageLabel")->width() + 8);
            // Side spacing of the page at the window's right edge.
            EXPECT_EQ(language->mapTo(app.get(), QPoint(language->width(), 0)).x(),
                      width - (width >= 1024  ? 32
                               : width >= 640 ? 24
                                              : 16));
            EXPECT_FALSE(find<ElidedLabel>(*app, "appTitleLabel")->isElided());
            // The language's code goes only on the narrowest bars.
            if (width >= 400) {
                EXPECT_FALSE(find<LanguageSelect>(*app, "languageSelect")->flagOnly());
            }
            // The tagline is whole on one line or hidden, and the bar keeps its height.
            auto* tagline = find<ElidedLabel>(*app, "compoundCalculatorLabel");
            if (tagline->isVisible()) {
                EXPECT_FALSE(tagline->isElided());
                EXPECT_EQ(tagline->heightForWidth(tagline->width()),
                          tagline->heightForWidth(10000));
            }
            if (width >= 640) {
                EXPECT_EQ(find(*app, "appHeader")->height(), barHeight);
            }
        }
    }
    // The English tagline stands on one line at the window's first width.
    locale->setLocale("en");
    app->resize(800, 600);
    ASSERT_TRUE(QTest::qWaitFor([&] { return context->viewport().width() == 800; }));
    settle();
    auto* tagline = find<ElidedLabel>(*app, "compoundCalculatorLabel");
    EXPECT_FALSE(tagline->isElided());
    EXPECT_EQ(tagline->heightForWidth(tagline->width()), tagline->heightForWidth(10000));
}

// A tagline with no room to stand whole is hidden; the bar shows it as its tooltip.
TEST_F(AppTest, AHiddenTaglineIsTheHeadersTooltip)
{
    auto* logo = find(*app, "logoLabel");
    const auto hover = [logo] {
        QToolTip::hideText();
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), logo->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(logo, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    ASSERT_TRUE(find(*app, "compoundCalculatorLabel")->isVisible());
    EXPECT_EQ(hover(), QString());
    app->resize(700, 600);
    ASSERT_TRUE(QTest::qWaitFor([&] { return context->viewport().width() == 700; }));
    settle();
    ASSERT_FALSE(find(*app, "compoundCalculatorLabel")->isVisible());
    EXPECT_EQ(hover(), QStringLiteral("Compound Growth Calculator"));
    QToolTip::hideText();
}

// The header's shadow lies just below it, over the page, whatever the header's height, and
// lets the pointer through to the page.
TEST_F(AppTest, TheHeaderShadowFollowsTheHeader)
{
    QWidget* header = find(*app, "appHeader");
    QWidget* shadow = find(*app, "headerShadow");
    ASSERT_NE(shadow, nullptr);
    EXPECT_TRUE(shadow->testAttribute(Qt::WA_TransparentForMouseEvents));
    for (const int width : {1280, 640, 320}) {
        SCOPED_TRACE(width);
        app->resize(width, 600);
        ASSERT_TRUE(QTest::qWaitFor([&] { return context->viewport().width() == width; }));
        settle();
        EXPECT_EQ(shadow->geometry(), QRect(0, header->height(), width, shadow->height()));
        EXPECT_TRUE(shadow->isVisible());
        // Stacked over the page, which lies under it.
        const QObjectList& stack = app->children();
        EXPECT_GT(stack.indexOf(shadow), stack.indexOf(find(*app, "pageScrollArea")));
    }
}

// The bars' hairlines lie outside the spacing of their rows.
TEST_F(AppTest, TheBordersTakeNoneOfTheBarsSpacing)
{
    const QWidget* header = find(*app, "appHeader");
    const QWidget* row = find(*app, "headerRowWidget");
    EXPECT_EQ(row->mapTo(header, QPoint(0, 0)).y(), 12);
    EXPECT_EQ(header->height(), 12 + row->height() + 12 + 1);
    const QWidget* footer = find(*app, "appFooter");
    const QWidget* label = find(*app, "footerLabel");
    EXPECT_EQ(label->mapTo(footer, QPoint(0, 0)).y(), 1 + 16);
    EXPECT_EQ(footer->height(), 1 + 16 + label->height() + 16);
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

    // Below 1024 px the side spacing is 1.5rem; a page taller than the window leaves room
    // for the scroll bar.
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

// Like a document: the page holds the focus at the start, Tab goes through the controls
// only, and the keys and the wheel over the header scroll the page.
TEST_F(AppTest, ThePageHoldsTheFocusAndScrollsWithKeysAndWheel)
{
    app->resize(800, 150);
    ASSERT_TRUE(QTest::qWaitFor([&] { return context->viewport().width() == 800; }));
    app->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(app.get()));
    EXPECT_EQ(QApplication::focusWidget(), app.get());
    // What holds the focus at start is named for assistive technology: the page, a document.
    QAccessibleInterface* page = QAccessible::queryAccessibleInterface(app.get());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->role(), QAccessible::Document);
    EXPECT_FALSE(page->text(QAccessible::Name).isEmpty());
    EXPECT_EQ(page->text(QAccessible::Name), context->pageHead().title());
    auto* scroll = find<QScrollArea>(*app, "pageScrollArea");
    EXPECT_EQ(scroll->focusPolicy(), Qt::NoFocus);
    QScrollBar* bar = scroll->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);

    QTest::keyClick(app.get(), Qt::Key_End);
    EXPECT_EQ(bar->value(), bar->maximum());
    QTest::keyClick(app.get(), Qt::Key_Home);
    EXPECT_EQ(bar->value(), 0);
    QTest::keyClick(app.get(), Qt::Key_Down);
    EXPECT_GT(bar->value(), 0);
    QTest::keyClick(app.get(), Qt::Key_Home);

    // A wheel over the closed currency selector scrolls the page and changes nothing.
    QWidget* currency = find(*app, "currencySelect");
    const QPointF at = QPointF(currency->rect().center());
    QWheelEvent wheel(at, currency->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(currency, &wheel);
    EXPECT_FALSE(wheel.isAccepted());
    EXPECT_EQ(context->calculator().currency(), QStringLiteral("EUR"));
    // Qt passes a wheel from the window system on to the parents, up to the page; one sent
    // here stops where it is sent.
    const QPointF overHeader = QPointF(currency->mapTo(app.get(), at.toPoint()));
    QWheelEvent passedOn(overHeader, app->mapToGlobal(overHeader), QPoint(), QPoint(0, -120),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(app.get(), &passedOn);
    EXPECT_GT(bar->value(), 0);
    // Sideways movement passed on (from the table at its end, say) leaves the page where it is.
    const int before = bar->value();
    for (const QPoint sideways : {QPoint(-120, 0), QPoint(120, 0), QPoint(-120, 30)}) {
        QWheelEvent passedSideways(overHeader, app->mapToGlobal(overHeader), QPoint(), sideways,
                                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(app.get(), &passedSideways);
        EXPECT_EQ(bar->value(), before) << sideways.x() << "," << sideways.y();
    }

    // Tab visits the two selectors and nothing in between.
    QTest::keyClick(app.get(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), currency);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), find(*app, "languageSelect"));
}

// Assistive technology reads the selectors by their labels, also below 640 px where the
// labels are hidden, and the page's name as its first heading.
TEST_F(AppTest, SelectorsAndHeadingsAreNamedInTheUiLanguage)
{
    app->resize(400, 600);
    ASSERT_TRUE(QTest::qWaitFor([&] { return context->viewport().width() == 400; }));
    const auto name = [this](const char* object) {
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(find(*app, object));
        return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("<none>");
    };
    EXPECT_EQ(name("currencySelect"), QStringLiteral("Currency"));
    EXPECT_EQ(name("languageSelect"), QStringLiteral("Language"));
    QAccessibleInterface* currency =
        QAccessible::queryAccessibleInterface(find(*app, "currencySelect"));
    EXPECT_EQ(currency->role(), QAccessible::ComboBox);
    EXPECT_EQ(currency->text(QAccessible::Value), QStringLiteral("EUR"));
    locale->setLocale("de");
    EXPECT_EQ(name("currencySelect"), QStringLiteral("Währung"));
    EXPECT_EQ(name("languageSelect"), QStringLiteral("Sprache"));

    for (const char* heading : {"appTitleLabel", "summaryTitleLabel"}) {
        SCOPED_TRACE(heading);
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(find(*app, heading));
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::Heading);
        EXPECT_EQ(accessible->text(QAccessible::Description), QString());
    }
    EXPECT_EQ(name("appTitleLabel"), QStringLiteral("Vantorel"));
    EXPECT_EQ(name("summaryTitleLabel"), QStringLiteral("Zusammenfassung"));
}

// However a control far down the page gets the focus, the page scrolls to show it whole.
TEST_F(AppTest, TheFocusedControlIsScrolledIntoView)
{
    app->resize(1280, 500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return context->viewport().width() == 1280; }));
    settle();
    auto* scroll = find<QScrollArea>(*app, "pageScrollArea");
    QWidget* target = find(*app, "exportCsvButton");
    ASSERT_NE(target, nullptr);
    ASSERT_EQ(scroll->verticalScrollBar()->value(), 0);

    target->setFocus(Qt::TabFocusReason);
    const QRect shown(target->mapTo(scroll->viewport(), QPoint(0, 0)), target->size());
    EXPECT_GT(scroll->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(scroll->viewport()->rect().contains(shown)) << shown.y();
}

// Tab reads the page as a person would: left to right along a row, then down, every
// control once, also the plan controls that join the page after it is first shown.
TEST_F(AppTest, TabFollowsThePageFromTopToBottom)
{
    compareAPlan();
    for (const int width : {1280, 640}) {
        SCOPED_TRACE(width);
        // Tall enough that nothing scrolls, so that window positions are page positions.
        app->resize(width, 4000);
        ASSERT_TRUE(QTest::qWaitFor([&] { return context->viewport().width() == width; }));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !context->plans().loading(); }, 20000));
        if (!find(*app, "withdrawalPhasePanel"))
            QTest::mouseClick(find(*app, "advancedSettingsButton"), Qt::LeftButton);
        // Every cost control there: the tax rate with a tax mode, a row of one-off amounts.
        context->calculator().updateParam(ParamField::TaxMode, TaxMode::Yearly);
        context->calculator().updateParam(ParamField::OneOffs, std::vector<OneOff>{{2, -500.0}});
        settle();
        app->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(app.get()));

        QList<QWidget*> expected;
        for (QWidget* widget : app->findChildren<QWidget*>()) {
            if (widget->isVisible() && widget->isEnabled() && !widget->focusProxy() &&
                (widget->focusPolicy() & Qt::TabFocus))
                expected.append(widget);
        }
        QWidget* first = find(*app, "currencySelect");
        first->setFocus(Qt::TabFocusReason);
        QList<QWidget*> visited{first};
        QStringList order{first->objectName()};
        for (int step = 0; step < expected.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            if (now == first)
                break;
            visited.append(now);
            order.append(now->objectName());
        }
        const QString story = order.join(QStringLiteral(" > "));
        EXPECT_EQ(QApplication::focusWidget(), first) << qPrintable(story);
        EXPECT_EQ(visited.size(), expected.size()) << qPrintable(story);
        for (QWidget* widget : expected)
            EXPECT_TRUE(visited.contains(widget)) << qPrintable(widget->objectName());
        EXPECT_TRUE(order.contains(QStringLiteral("planSelectCombo"))) << qPrintable(story);
        // The range of outcomes: its block in the advanced settings, its switch by the charts.
        for (const char* name :
             {"volatilityInput", "rangeSeedInput", "newDrawButton", "showRangeToggleSwitch"})
            EXPECT_TRUE(order.contains(QLatin1String(name))) << name << ": " << qPrintable(story);
        // The two exports side by side, CSV first.
        EXPECT_TRUE(story.contains(QStringLiteral("exportCsvButton > exportReportButton")))
            << qPrintable(story);
        for (qsizetype i = 1; i < visited.size(); ++i) {
            const QRect before(visited[i - 1]->mapTo(app.get(), QPoint(0, 0)),
                               visited[i - 1]->size());
            const QRect after(visited[i]->mapTo(app.get(), QPoint(0, 0)), visited[i]->size());
            const bool sameRow = after.top() < before.bottom() && before.top() < after.bottom();
            const bool readsOn =
                sameRow ? after.left() >= before.right() : after.top() > before.top();
            EXPECT_TRUE(readsOn) << qPrintable(order[i - 1]) << " then " << qPrintable(order[i]);
        }
    }
}

// Every text of one catalog, to tell a name in the UI language from a leftover in another.
QSet<QString> catalogTexts(const char* language)
{
    QFile file(QStringLiteral(":/catalog/%1.json").arg(QLatin1String(language)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QSet<QString> texts;
    const std::function<void(const QJsonValue&)> collect = [&](const QJsonValue& value) {
        if (value.isString())
            texts.insert(value.toString());
        for (const QJsonValue& inner : value.toObject())
            collect(inner);
    };
    collect(QJsonDocument::fromJson(file.readAll()).object());
    return texts;
}

// A screen reader hears every control by a name from the UI language's catalog, and the
// drop-downs and the two-option control also by what they show.
TEST_F(AppTest, EveryControlIsNamedInTheUiLanguage)
{
    app->resize(1280, 4000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !context->plans().loading(); }, 20000));
    compareAPlan();
    QTest::mouseClick(find(*app, "advancedSettingsButton"), Qt::LeftButton);
    QTest::mouseClick(find(*app, "withdrawalPhaseSwitch"), Qt::LeftButton);
    QTest::mouseClick(find(*app, "addContributionOverrideHeaderButton"), Qt::LeftButton);
    QTest::mouseClick(find(*app, "addOneOffButton"), Qt::LeftButton);
    context->calculator().updateParam(ParamField::TaxMode, TaxMode::OnWithdrawal);
    settle();
    ASSERT_TRUE(find(*app, "taxRateInput")->isVisible());
    ASSERT_TRUE(find(*app, "oneOffKindCombo")->isVisible());
    for (const char* language : {"en", "ro", "de"}) {
        SCOPED_TRACE(language);
        locale->setLocale(language);
        settle();
        const QSet<QString> texts = catalogTexts(language);
        ASSERT_FALSE(texts.isEmpty());
        for (QWidget* widget : app->findChildren<QWidget*>()) {
            if (!widget->isVisible() || !widget->isEnabled() || widget->focusProxy() ||
                !(widget->focusPolicy() & Qt::TabFocus))
                continue;
            SCOPED_TRACE(widget->objectName().toStdString());
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            ASSERT_NE(accessible, nullptr);
            EXPECT_TRUE(texts.contains(accessible->text(QAccessible::Name)))
                << qPrintable(accessible->text(QAccessible::Name));
            if (accessible->role() == QAccessible::ComboBox ||
                accessible->role() == QAccessible::Grouping) {
                EXPECT_FALSE(accessible->text(QAccessible::Value).isEmpty());
            }
        }
    }
    QAccessibleInterface* plan =
        QAccessible::queryAccessibleInterface(find(*app, "planSelectCombo"));
    EXPECT_EQ(plan->role(), QAccessible::ComboBox);
    EXPECT_EQ(plan->text(QAccessible::Value), context->plans().activePlan()->name);
}

} // namespace
} // namespace vantorel::test
