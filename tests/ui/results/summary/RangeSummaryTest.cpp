/*
 * Checks how the range summary follows the range store and the calculator. It stays hidden while
 * the range is off, and shows a single pending line until a range run delivers. It then lists
 * lines built from the last year's percentiles. After an edit it keeps the older lines, faded and
 * marked stale, until the newer run arrives. The fixture places the summary over an 800×300 window
 * that owns it.
 */
#include "ui/results/summary/RangeSummary.h"

#include "localisation/Formatting.h"
#include "localisation/LocaleStore.h"
#include "state/CalculatorStore.h"
#include "state/RangeStore.h"
#include "support/ViewFixture.h"

#include <QGraphicsEffect>
#include <QTest>

namespace vantorel::test {
namespace {

using namespace Qt::StringLiterals;

class RangeSummaryTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        window = std::make_unique<QWidget>();
        window->resize(800, 300);
        // Parented to the window, the summary is deleted by window.reset() in TearDown, before
        // ViewFixture::TearDown releases the context it reads from.
        summary = new RangeSummary(context->range(), context->calculator(), context->locale(),
                                   window.get());
        summary->setGeometry(0, 0, 800, 300);
        window->show();
        // Once the window is exposed, the isVisible checks below depend only on whether the
        // summary hides itself.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void TearDown() override
    {
        window.reset();
        ViewFixture::TearDown();
    }

    CalculatorStore& calculator() { return context->calculator(); }

    std::unique_ptr<QWidget> window;
    RangeSummary* summary = nullptr;
};

TEST_F(RangeSummaryTest, ShownWithTheRangePendingFirstThenWithItsFigures)
{
    EXPECT_FALSE(summary->isVisible());
    calculator().updateParam(ParamField::ShowRange, true);
    EXPECT_TRUE(summary->isVisible());
    EXPECT_EQ(summary->lines(), QStringList{u"Drawing the range of outcomes…"_s});

    RangeStore& range = context->range();
    // The range is computed outside this call, so the test polls the store for up to 20 seconds
    // until a result is current.
    ASSERT_TRUE(QTest::qWaitFor([&] { return range.current() != nullptr; }, 20000));
    const Percentiles& final = range.current()->years.back().value;
    EXPECT_EQ(summary->lines(),
              (QStringList{u"In 9 of 10 outcomes the final value is at least "_s +
                               formatCurrency(final.p10, u"EUR"),
                           u"Median final value: "_s + formatCurrency(final.p50, u"EUR")}));

    EXPECT_FALSE(summary->stale());
    EXPECT_FALSE(summary->graphicsEffect()->isEnabled());

    // After an edit the older figures stay, so that nothing below moves, but faded and said
    // to be drawing until the newer ones come.
    const QStringList older = summary->lines();
    // A withdrawal phase adds lines, which is why four are expected once the newer run is in, the
    // third giving the chance the money lasts.
    calculator().updateParam(
        ParamField::Withdrawal,
        std::optional<WithdrawalConfig>(WithdrawalConfig{20, 60.0, Frequency::Yearly, 60000}));
    // The newer run delivers through the event loop, not before this returns.
    ASSERT_EQ(range.current(), nullptr);
    EXPECT_EQ(summary->lines(), older);
    EXPECT_TRUE(summary->stale());
    EXPECT_TRUE(summary->graphicsEffect()->isEnabled());
    EXPECT_EQ(summary->accessibleDescription(), u"Drawing the range of outcomes…"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return range.current() != nullptr; }, 20000));
    EXPECT_FALSE(summary->stale());
    EXPECT_FALSE(summary->graphicsEffect()->isEnabled());
    EXPECT_TRUE(summary->accessibleDescription().isEmpty());
    ASSERT_EQ(summary->lines().size(), 4);
    EXPECT_TRUE(summary->lines()[2].startsWith(u"Chance the money lasts: "));

    // The locale change rewrites the lines from the figures already held; no new run is awaited.
    context->locale().setLocale("de");
    EXPECT_TRUE(summary->lines()[0].startsWith(u"In 9 von 10 Ergebnissen"));

    calculator().updateParam(ParamField::ShowRange, false);
    EXPECT_FALSE(summary->isVisible());
}

} // namespace
} // namespace vantorel::test
