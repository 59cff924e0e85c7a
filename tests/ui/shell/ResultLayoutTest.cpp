#include "localisation/LocaleStore.h"
#include "state/CalculatorStore.h"
#include "support/ViewFixture.h"
#include "ui/controls/LeadInParagraph.h"
#include "ui/controls/WrappingLabel.h"
#include "ui/results/explanations/ExplanationsPanel.h"
#include "ui/shell/App.h"
#include "ui/shell/ApplicationSetup.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace vantorel::test {
namespace {

// The summary and the explanations inside the whole window, themed as the application is,
// resized as a user would.
class ResultLayoutTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        setUpApplication(*qApp);
        app = std::make_unique<App>(*context);
        app->resize(800, 700);
        ASSERT_TRUE(showPage(*app));
    }

    void TearDown() override
    {
        app.reset();
        qApp->setStyleSheet(QString());
        ViewFixture::TearDown();
    }

    void resizeTo(int width)
    {
        app->resize(width, 900);
        ASSERT_TRUE(QTest::qWaitFor([&] { return context->viewport().width() == width; }));
    }

    template <typename T = QWidget>
    T* find(const char* name) const
    {
        return app->findChild<T*>(QString::fromLatin1(name));
    }

    // Labels of the result area that got less height than their text needs at their width,
    // or that reach beyond the window.
    QStringList cutOffLabels() const
    {
        QStringList found;
        QWidget* results = find("resultBlocks");
        if (!results)
            return {QStringLiteral("no results")};
        QList<QWidget*> texts;
        for (QLabel* label : results->findChildren<QLabel*>())
            texts << label;
        for (LeadInParagraph* paragraph : results->findChildren<LeadInParagraph*>())
            texts << paragraph;
        for (QWidget* label : texts) {
            if (!label->isVisible())
                continue;
            const int needed = label->heightForWidth(label->width());
            const int right = label->mapTo(app.get(), QPoint(label->width(), 0)).x();
            if (label->height() < needed || right > app->width())
                found << QStringLiteral("%1: %2x%3, needs height %4, right edge %5")
                             .arg(label->objectName())
                             .arg(label->width())
                             .arg(label->height())
                             .arg(needed)
                             .arg(right);
        }
        return found;
    }

    // Shown widgets that reach past the window's right edge (the page's, when they lie on the
    // page, whose scroll bar takes its own room), or left of it. What another scroll area
    // holds may reach beyond it: it is scrolled into view.
    QStringList pastTheEdge() const
    {
        QStringList found;
        auto* pageArea = find<QAbstractScrollArea>("pageScrollArea");
        if (!pageArea)
            return {QStringLiteral("no page")};
        QWidget* pageViewport = pageArea->viewport();
        const int pageRight = pageViewport->mapTo(app.get(), QPoint(pageViewport->width(), 0)).x();
        for (QWidget* widget : app->findChildren<QWidget*>()) {
            if (!widget->isVisible() || widget->isWindow())
                continue;
            bool scrolledElsewhere = false;
            bool onPage = false;
            for (QWidget* up = widget->parentWidget(); up && up != app.get();
                 up = up->parentWidget()) {
                auto* area = qobject_cast<QAbstractScrollArea*>(up->parentWidget());
                if (area && area->viewport() == up) {
                    if (area == pageArea)
                        onPage = true;
                    else
                        scrolledElsewhere = true;
                }
            }
            if (scrolledElsewhere)
                continue;
            const int limit = onPage ? pageRight : app->width();
            const int left = widget->mapTo(app.get(), QPoint(0, 0)).x();
            const int right = left + widget->width();
            if (left < 0 || right > limit)
                found << QStringLiteral("%1 (%2): %3..%4 of %5, at least %6")
                             .arg(widget->objectName(),
                                  QString::fromLatin1(widget->metaObject()->className()))
                             .arg(left)
                             .arg(right)
                             .arg(limit)
                             .arg(std::max(widget->minimumWidth(),
                                           widget->minimumSizeHint().width()));
        }
        return found;
    }

    // Texts of the summary cards that do not fit their card's width even in the font they
    // are drawn in: a line as a whole, or a wrapping line's longest word.
    QStringList cardTextsCut() const
    {
        QStringList found;
        QWidget* grid = find("summaryCardGrid");
        if (!grid)
            return {QStringLiteral("no cards")};
        for (WrappingLabel* label : grid->findChildren<WrappingLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            const QFontMetricsF metrics(label->fittedFont());
            const QStringList pieces =
                label->wordWrap() ? label->text().split(QRegularExpression(QStringLiteral("\\s+")),
                                                        Qt::SkipEmptyParts)
                                  : QStringList{label->text()};
            for (const QString& piece : pieces) {
                if (metrics.horizontalAdvance(piece) > label->contentsRect().width())
                    found << QStringLiteral("%1: \"%2\" in %3 px")
                                 .arg(label->objectName(), piece)
                                 .arg(label->contentsRect().width());
            }
        }
        return found;
    }

    std::unique_ptr<App> app;
};

// The layout follows every change of width, also across several breakpoints at once, where
// the cards change their column count after the page has already been laid out.
TEST_F(ResultLayoutTest, EveryTextFitsAtEveryWidth)
{
    for (const int width : {640, 1280, 639, 1280, 640, 767, 768, 320, 1024, 639}) {
        SCOPED_TRACE(width);
        resizeTo(width);
        EXPECT_TRUE(QTest::qWaitFor([&] { return cutOffLabels().isEmpty(); }))
            << cutOffLabels().join(u"; ").toStdString();
    }
    // Five cards, and the longest period label of the strip.
    context->calculator().updateParam(
        ParamField::Withdrawal,
        std::optional(WithdrawalConfig{25, std::nullopt, Frequency::Yearly, 100000}));
    for (const int width : {360, 1280, 700}) {
        SCOPED_TRACE(width);
        resizeTo(width);
        EXPECT_TRUE(QTest::qWaitFor([&] { return cutOffLabels().isEmpty(); }))
            << cutOffLabels().join(u"; ").toStdString();
    }
}

// From 320 px, in every language, with four cards and with five, nothing stands past the
// window's edge: rows of a heading and its buttons wrap instead of widening the page.
TEST_F(ResultLayoutTest, NothingRunsPastTheRightEdgeInAnyLanguage)
{
    for (const bool fiveCards : {false, true}) {
        if (fiveCards)
            context->calculator().updateParam(
                ParamField::Withdrawal,
                std::optional(WithdrawalConfig{25, std::nullopt, Frequency::Yearly, 100000}));
        for (const LocaleCode code : {"en", "ro", "de"}) {
            locale->setLocale(code);
            for (const int width : {320, 360, 400, 639, 640, 700, 767, 768, 1024, 1280, 320}) {
                SCOPED_TRACE(testing::Message() << code << ' ' << width << ' ' << fiveCards);
                resizeTo(width);
                EXPECT_TRUE(QTest::qWaitFor([&] { return pastTheEdge().isEmpty(); }))
                    << pastTheEdge().join(u"; ").toStdString();
                EXPECT_TRUE(QTest::qWaitFor([&] { return cardTextsCut().isEmpty(); }))
                    << cardTextsCut().join(u"; ").toStdString();
            }
        }
    }
}

// Five cards to a row with the longest currency code: values and captions get smaller
// rather than cut; where they fit, they keep their styled size.
TEST_F(ResultLayoutTest, CardTextsShrinkRatherThanBeingCut)
{
    context->calculator().updateParam(
        ParamField::Withdrawal,
        std::optional(WithdrawalConfig{25, std::nullopt, Frequency::Yearly, 100000}));
    auto* value = find<WrappingLabel>("totalWithdrawnValueLabel");
    ASSERT_NE(value, nullptr);
    resizeTo(1280);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cardTextsCut().isEmpty(); }));
    EXPECT_EQ(value->fittedFont(), value->font());
    EXPECT_EQ(value->font().pixelSize(), 24);

    context->calculator().setCurrency(QStringLiteral("CHF"));
    for (const LocaleCode code : {"en", "de"}) {
        locale->setLocale(code);
        for (const int width : {768, 800, 1024}) {
            SCOPED_TRACE(testing::Message() << code << ' ' << width);
            resizeTo(width);
            EXPECT_TRUE(QTest::qWaitFor([&] { return cardTextsCut().isEmpty(); }))
                << cardTextsCut().join(u"; ").toStdString();
        }
    }
    // At 768 px the five values share a row too narrow for them at 24 px.
    resizeTo(768);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cardTextsCut().isEmpty(); }));
    EXPECT_LT(value->fittedFont().pixelSize(), 24);
    EXPECT_GE(value->fittedFont().pixelSize(), 12);
}

TEST_F(ResultLayoutTest, CardsTwoToARowBelow768AndInOneRowFrom768)
{
    const char* names[] = {"portfolioValueCard", "totalProfitCard", "monthlyProfitCard",
                           "realValueCard"};
    const auto card = [&](int i) { return find(names[i])->geometry(); };
    for (const auto& [width, columns] : {std::pair{767, 2}, std::pair{768, 4}, std::pair{639, 2}}) {
        SCOPED_TRACE(width);
        resizeTo(width);
        if (columns == 2)
            EXPECT_TRUE(QTest::qWaitFor([&] {
                return card(1).y() == card(0).y() && card(2).y() > card(0).bottom() &&
                       card(3).y() == card(2).y() && card(2).x() == card(0).x();
            }));
        else
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return card(3).y() == card(0).y() && card(3).x() > card(2).right(); }));
        const int gridWidth = find("summaryCardGrid")->width();
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(card(i).width(), (gridWidth - (columns - 1) * 16) / columns, 1) << i;
        // 1rem between columns.
        EXPECT_EQ(card(1).left() - card(0).right() - 1, 16);
    }
}

// Each time a result returns after validation messages, the panel starts folded again.
TEST_F(ResultLayoutTest, DetailsStartClosedWhenAResultReturns)
{
    resizeTo(639);
    auto* button = find<QPushButton>("explanationsDetailsButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->isVisible(); }));
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(find<ExplanationsPanel>("explanationsPanel")->detailsOpen());

    context->calculator().updateParam(ParamField::Years, 0.0);
    EXPECT_EQ(find("explanationsPanel"), nullptr);
    EXPECT_EQ(find("summaryCards"), nullptr);
    context->calculator().updateParam(ParamField::Years, 25.0);
    auto* panel = find<ExplanationsPanel>("explanationsPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->detailsOpen());
    EXPECT_TRUE(QTest::qWaitFor([&] { return find("explanationsDetailsButton")->isVisible(); }));
    EXPECT_FALSE(find("explanationsBody")->isVisible());
}

// While the results get shorter, the view keeps its old height until the page follows: the
// form above must not take the difference meanwhile, or it is laid out and painted twice.
TEST_F(ResultLayoutTest, ExtraHeightOfTheViewLeavesTheFormAlone)
{
    resizeTo(1280);
    QWidget* view = find("homeView");
    QWidget* form = find("inputFormSection");
    QWidget* results = find("resultBlocks");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return results && view->height() == view->heightForWidth(view->width()); }));
    const int formHeight = form->height();
    const int resultsHeight = results->height();

    view->resize(view->width(), view->height() + 40);
    view->layout()->activate();
    EXPECT_EQ(form->height(), formHeight);
    EXPECT_EQ(results->height(), resultsHeight);
}

} // namespace
} // namespace vantorel::test
