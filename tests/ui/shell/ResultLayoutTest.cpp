#include "localisation/LocaleStore.h"
#include "state/CalculatorStore.h"
#include "support/ViewFixture.h"
#include "ui/controls/LeadInParagraph.h"
#include "ui/results/explanations/ExplanationsPanel.h"
#include "ui/shell/App.h"
#include "ui/shell/ApplicationSetup.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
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

} // namespace
} // namespace vantorel::test
