/*
 * Tests for the summary cards and the metric strip below them, fed by the report, calculator,
 * locale and viewport stores. They check the default figures and card order, and that edits,
 * currency and language rewrite the existing widgets. They also check that a changed figure
 * repaints only its line, that cards and items appear under their conditions, and that the last
 * two cards fade below 640 px. PaintCounter, an event filter, records paint events per widget.
 * Small helpers read label texts and the order of cards and strip items.
 */
#include "ui/results/summary/SummaryCards.h"

#include "localisation/Formatting.h"
#include "localisation/LocaleStore.h"
#include "localisation/Translate.h"
#include "report/ReportStore.h"
#include "report/SummaryFigures.h"
#include "state/CalculatorStore.h"
#include "support/Pixels.h"
#include "support/QtPrinters.h"
#include "support/ViewFixture.h"
#include "ui/shell/ApplicationSetup.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QTest>

#include <map>
#include <set>

namespace vantorel::test {
namespace {

using namespace Qt::StringLiterals;

// Counts the paint events of the widgets it watches.
class PaintCounter final : public QObject {
public:
    // Only a reference to the map is kept, so the map must outlive the filter; in the test it is
    // declared first and so destroyed last.
    explicit PaintCounter(std::map<QObject*, int>& paints)
        : m_paints(paints)
    {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // map::operator[] starts an unseen widget at zero, so a widget that never painted reads 0
        // later.
        if (event->type() == QEvent::Paint)
            ++m_paints[watched];
        // Returning false lets every event, paints included, reach the widget as usual.
        return false;
    }

private:
    std::map<QObject*, int>& m_paints;
};

class SummaryCardsTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        setUpApplication(*qApp);
        // The cards take their widths from the viewport store, not from the window. At 1280 they
        // are above both the 768 px one-row and the 640 px fade thresholds that the tests use.
        context->viewport().setWidth(1280);
        window = std::make_unique<QWidget>();
        window->resize(1216, 400);
        cards = new SummaryCards(context->report(), context->calculator(), context->locale(),
                                 context->viewport(), window.get());
        cards->setGeometry(0, 0, 1216, 400);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void TearDown() override
    {
        window.reset();
        // The application style sheet set up in SetUp is cleared here so later tests start from
        // none.
        qApp->setStyleSheet(QString());
        ViewFixture::TearDown();
    }

    CalculatorStore& calculator() { return context->calculator(); }

    // The text of a label, or a marker when there is no such label.
    QString text(const char* name) const
    {
        const auto* label = cards->findChild<QLabel*>(QString::fromLatin1(name));
        // A missing label then fails as a text mismatch instead of a null dereference.
        return label ? label->text() : u"<none>"_s;
    }

    bool has(const char* name) const
    {
        return cards->findChild<QWidget*>(QString::fromLatin1(name)) != nullptr;
    }

    // The cards in the order they stand, by name.
    QStringList cardOrder() const
    {
        QList<QWidget*> found;
        // Every descendant whose name ends in "Card" counts, so cards are told apart from their
        // inner labels by name alone.
        for (QWidget* card : cards->findChildren<QWidget*>()) {
            if (card->objectName().endsWith(u"Card"))
                found << card;
        }
        // Sorting by (y, x) reads the cards row by row, left to right. When all five share one
        // row, x alone decides their order.
        std::sort(found.begin(), found.end(), [](QWidget* a, QWidget* b) {
            return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
        });
        QStringList names;
        for (QWidget* card : found)
            names << card->objectName();
        return names;
    }

    void setWithdrawal(double amount, std::optional<double> stopYear = std::nullopt)
    {
        // The phase starts in year 25 and is yearly. No stop year means it runs to the end, which
        // the period label writes as "year 25-end".
        calculator().updateParam(
            ParamField::Withdrawal,
            std::optional(WithdrawalConfig{25, stopYear, Frequency::Yearly, amount}));
    }

    std::unique_ptr<QWidget> window;
    SummaryCards* cards = nullptr;
};

TEST_F(SummaryCardsTest, WorkedExampleOfTheDefaults)
{
    const std::pair<const char*, QString> expected[] = {
        {"portfolioValueValueLabel", u"€1.1M"_s},
        {"portfolioValueCaptionLabel", u"Portfolio Value"_s},
        {"totalProfitValueLabel", u"€761.2K"_s},
        {"totalProfitCaptionLabel", u"Total Profit"_s},
        {"totalProfitReturnLabel", u"253,72\u00A0% return"_s},
        {"monthlyProfitValueLabel", u"€7.3K"_s},
        {"monthlyProfitCaptionLabel", u"Monthly Profit"_s},
        {"realValueValueLabel", u"€398.1K"_s},
        {"realValueCaptionLabel", u"Real Value"_s},
        {"realValueNoteLabel", u"Today’s purchasing power"_s},
        {"realValueReturnLabel", u"32,69\u00A0% real return"_s},
        {"totalInvestedCaptionLabel", u"Total Invested:"_s},
        {"totalInvestedValueLabel", u"300.000,00\u00A0EUR"_s},
        {"simulationPeriodCaptionLabel", u"Simulation Period:"_s},
        {"simulationPeriodValueLabel", u"25 years"_s},
        {"profitMarginCaptionLabel", u"Profit Margin:"_s},
        {"profitMarginValueLabel", u"9,00\u00A0%"_s},
        {"inflationRateCaptionLabel", u"Inflation Rate:"_s},
        {"inflationRateValueLabel", u"4,00\u00A0%"_s},
    };
    // Streaming the name makes a failing expectation say which label differs.
    for (const auto& [name, value] : expected)
        EXPECT_EQ(text(name), value) << name;
    EXPECT_FALSE(has("totalWithdrawnCard"));
    EXPECT_EQ(cardOrder(), (QStringList{u"portfolioValueCard"_s, u"totalProfitCard"_s,
                                        u"monthlyProfitCard"_s, u"realValueCard"_s}));
}

// An edit, a currency and a language re-render the texts of the widgets that are there.
TEST_F(SummaryCardsTest, ReRendersInPlace)
{
    const QList<QWidget*> before = cards->findChildren<QWidget*>();
    const std::set<QWidget*> widgets(before.begin(), before.end());
    // True only while the same set of widget pointers exists under the cards, that is, nothing was
    // rebuilt.
    const auto same = [&] {
        const QList<QWidget*> now = cards->findChildren<QWidget*>();
        return std::set<QWidget*>(now.begin(), now.end()) == widgets;
    };

    calculator().updateParam(ParamField::ProfitMargin, 0.05);
    EXPECT_EQ(text("profitMarginValueLabel"), u"5,00\u00A0%");
    EXPECT_EQ(text("portfolioValueValueLabel"), u"€586.9K");
    EXPECT_TRUE(same());

    calculator().setCurrency(u"RON"_s);
    EXPECT_EQ(text("portfolioValueValueLabel"), u"RON\u00A0586.9K");
    EXPECT_EQ(text("totalInvestedValueLabel"), u"300.000,00\u00A0RON");
    EXPECT_TRUE(same());

    locale->setLocale("de");
    EXPECT_EQ(text("portfolioValueCaptionLabel"), u"Portfoliowert");
    EXPECT_EQ(text("simulationPeriodValueLabel"), u"25 Jahre");
    EXPECT_EQ(text("realValueReturnLabel").section(u' ', 1), u"reale Rendite");
    // Numbers keep their conventions in every language.
    EXPECT_EQ(text("profitMarginValueLabel"), u"5,00\u00A0%");
    EXPECT_TRUE(same());
}

// A figure that changes repaints its own line: the cards, their shadows and the page beneath
// them are left as they are, and the line keeps the card's white.
TEST_F(SummaryCardsTest, ANewFigureRepaintsItsLineAlone)
{
    QWidget* grid = cards->findChild<QWidget*>(u"summaryCardGrid"_s);
    QWidget* card = cards->findChild<QWidget*>(u"totalProfitCard"_s);
    auto* line = cards->findChild<QLabel*>(u"totalProfitReturnLabel"_s);
    ASSERT_TRUE(grid && card && line);
    // Paints still pending from showing the window are flushed first, so the counts below hold
    // only what the edit causes.
    QCoreApplication::processEvents();
    std::map<QObject*, int> paints;
    PaintCounter counter(paints);
    for (QWidget* watched : {grid, card, static_cast<QWidget*>(line)})
        watched->installEventFilter(&counter);

    const QString before = line->text();
    // A change of 0.01 percentage points is enough to alter the return line's text.
    calculator().updateParam(ParamField::ProfitMargin, 0.0901);
    ASSERT_NE(line->text(), before);
    // Waiting for the line's own repaint first gives the zero counts of grid and card a meaning.
    ASSERT_TRUE(QTest::qWaitFor([&] { return paints[line] > 0; }));
    EXPECT_EQ(paints[grid], 0);
    EXPECT_EQ(paints[card], 0);
    const QImage drawn = line->grab().toImage();
    // The corner pixel of the line lies outside its text, so it shows the background the label
    // paints, which must be the card's white.
    EXPECT_EQ(drawn.pixelColor(0, 0), QColor(Qt::white));
}

TEST_F(SummaryCardsTest, CardsAndItemsAppearWithTheirConditions)
{
    // Yearly 100000 from year 25 empties the portfolio in year 43.
    setWithdrawal(100000);
    EXPECT_EQ(cardOrder(),
              (QStringList{u"portfolioValueCard"_s, u"totalProfitCard"_s, u"totalWithdrawnCard"_s,
                           u"monthlyProfitCard"_s, u"realValueCard"_s}))
        << "from 768 px all five in one row";
    EXPECT_EQ(text("totalWithdrawnCaptionLabel"), u"Total Withdrawn");
    EXPECT_TRUE(text("totalWithdrawnValueLabel").startsWith(u"€"));
    // Emptying in year 43 lengthens the period beyond the 25 plain years.
    EXPECT_EQ(text("simulationPeriodValueLabel"), u"43 years (Withdrawals: year 25-end)");

    // A phase that takes nothing: no withdrawn card, but the period keeps its part.
    setWithdrawal(0, 40.0);
    EXPECT_FALSE(has("totalWithdrawnCard"));
    EXPECT_EQ(text("simulationPeriodValueLabel"), u"40 years (Withdrawals: year 25-40)");

    // At zero inflation both the real value card and the inflation item disappear.
    calculator().updateParam(ParamField::InflationRate, 0.0);
    EXPECT_EQ(cardOrder(),
              (QStringList{u"portfolioValueCard"_s, u"totalProfitCard"_s, u"monthlyProfitCard"_s}));
    EXPECT_FALSE(has("inflationRateMetric"));

    // Inflation only in an override: the card and the item return, the item with the
    // global rate.
    calculator().updateParam(ParamField::InflationOverrides,
                             std::vector<InflationOverride>{{3, 0.03}});
    EXPECT_TRUE(has("realValueCard"));
    EXPECT_EQ(text("inflationRateValueLabel"), u"0,00\u00A0%");
    EXPECT_EQ(text("realValueNoteLabel"), u"Today’s purchasing power");

    // A larger yearly withdrawal empties the portfolio sooner, in year 34 instead of 43.
    setWithdrawal(140000);
    EXPECT_EQ(cardOrder().size(), 5);
    EXPECT_EQ(text("simulationPeriodValueLabel"), u"34 years (Withdrawals: year 25-end)");
}

TEST_F(SummaryCardsTest, EdgeCasesOfTheFigures)
{
    // The defaults invest 12.000 a year, 300.000 over 25 years. With no contribution nothing goes
    // in, so both the profit and its return read zero.
    calculator().updateParam(ParamField::RecurringContribution, 0.0);
    EXPECT_EQ(text("totalProfitValueLabel"), u"€0.0");
    EXPECT_EQ(text("totalProfitReturnLabel"), u"0,00\u00A0% return");

    calculator().updateParam(ParamField::RecurringContribution, 12000.0);
    calculator().updateParam(ParamField::ProfitMargin, -0.05);
    EXPECT_TRUE(text("totalProfitValueLabel").startsWith(u"-€"));
    EXPECT_TRUE(text("totalProfitReturnLabel").startsWith(u"-"));

    calculator().updateParam(ParamField::Years, 1.0);
    // The period text has no singular form.
    EXPECT_EQ(text("simulationPeriodValueLabel"), u"1 years");
}

TEST_F(SummaryCardsTest, ShowsNothingWithoutAResult)
{
    // Zero years leaves no result; a valid period brings the same cards back with the new figures.
    calculator().updateParam(ParamField::Years, 0.0);
    EXPECT_TRUE(cards->isHidden());
    calculator().updateParam(ParamField::Years, 10.0);
    EXPECT_FALSE(cards->isHidden());
    EXPECT_EQ(text("simulationPeriodValueLabel"), u"10 years");
}

// Monthly profit and real value recede below 640 px; the others stay opaque.
TEST_F(SummaryCardsTest, LastTwoCardsFadeOnNarrowWindows)
{
    // How opaque a card's padding is drawn, clear of text and of the rounded edge: seen
    // over a black window, its white shows its opacity.
    window->setObjectName(u"blackWindow"_s);
    window->setStyleSheet(u"#blackWindow { background: #000000; }"_s);
    // The card's white at opacity a, laid over the black window, gives a red channel of a, so
    // redF() reads the opacity directly.
    const auto opacity = [&](const char* name) {
        QWidget* card = cards->findChild<QWidget*>(QString::fromLatin1(name));
        const QPoint inside = card->mapTo(window.get(), QPoint(10, 10));
        return test::render(*window).pixelColor(inside).redF();
    };
    // Going back to 639 after 640 checks that the fade returns, not only that it is there at the
    // start.
    for (const int width : {639, 640, 639}) {
        SCOPED_TRACE(width);
        context->viewport().setWidth(width);
        const bool narrow = width < 640;
        EXPECT_NEAR(opacity("portfolioValueCard"), 1.0, 0.01);
        EXPECT_NEAR(opacity("totalProfitCard"), 1.0, 0.01);
        EXPECT_NEAR(opacity("monthlyProfitCard"), narrow ? 0.7 : 1.0, 0.01);
        EXPECT_NEAR(opacity("realValueCard"), narrow ? 0.7 : 1.0, 0.01);
        // The text fades with its card: no pixel keeps the value's full amber.
        QWidget* card = cards->findChild<QWidget*>(u"realValueCard"_s);
        const QImage shown = test::render(*window).copy(
            QRect(card->mapTo(window.get(), QPoint(0, 0)), card->size()));
        // Faded, the amber blends toward black and no pixel matches it; opaque, at least one does.
        EXPECT_EQ(test::countPixels(shown, QColor(0xd97706), 2) > 0, !narrow);
    }
}

// The strip's items in the order of its layout, by name.
QStringList metricOrder(const QWidget& cards)
{
    QStringList names;
    const QLayout* layout = cards.findChild<QWidget*>(u"summaryMetrics"_s)->layout();
    // The order comes from the strip's layout, not from positions, and each layout item is taken
    // as a widget.
    for (int i = 0; i < layout->count(); ++i)
        names << layout->itemAt(i)->widget()->objectName();
    return names;
}

TEST_F(SummaryCardsTest, CostItemsFollowTheStripWhileTheirFiguresAreAboveZero)
{
    const QStringList plain{u"totalInvestedMetric"_s, u"simulationPeriodMetric"_s,
                            u"profitMarginMetric"_s, u"inflationRateMetric"_s};
    const auto* feesCost = cards->findChild<QLabel*>(u"feesCostLabel"_s);
    ASSERT_NE(feesCost, nullptr);
    EXPECT_EQ(metricOrder(*cards), plain);
    // isVisibleTo(cards) tests the line's own visibility under the cards, whatever the window's
    // state.
    EXPECT_FALSE(feesCost->isVisibleTo(cards));

    calculator().updateParam(ParamField::AnnualFee, 0.01);
    calculator().updateParam(ParamField::TaxMode, TaxMode::Yearly);
    calculator().updateParam(ParamField::TaxRate, 0.25);
    // A fee and a yearly tax add their two items after the four plain ones, in that order.
    EXPECT_EQ(metricOrder(*cards), (plain + QStringList{u"feesPaidMetric"_s, u"taxPaidMetric"_s}));
    const SimulationSummary& summary = context->report().result()->summary;
    ASSERT_GT(summary.totalFees, 0);
    ASSERT_GT(summary.totalTax, 0);
    EXPECT_EQ(text("feesPaidCaptionLabel"), u"Fees paid:"_s);
    EXPECT_EQ(text("feesPaidValueLabel"), formatCurrency(summary.totalFees, u"EUR"));
    EXPECT_EQ(text("taxPaidCaptionLabel"), u"Tax paid:"_s);
    EXPECT_EQ(text("taxPaidValueLabel"), formatCurrency(summary.totalTax, u"EUR"));
    EXPECT_TRUE(feesCost->isVisibleTo(cards));
    EXPECT_TRUE(feesCost->text().startsWith(u"Fees cost you "_s)) << qPrintable(feesCost->text());
    EXPECT_TRUE(
        feesCost->text().contains(formatCurrency(context->report().facts().feesCost, u"EUR")));

    // Tax on withdrawal without withdrawals: nothing taxed yet, but what is left after tax.
    calculator().updateParam(ParamField::TaxMode, TaxMode::OnWithdrawal);
    // Taxed only on withdrawal, nothing has been paid yet, so the tax paid item gives way to the
    // value after tax.
    EXPECT_EQ(metricOrder(*cards), (plain + QStringList{u"feesPaidMetric"_s, u"afterTaxMetric"_s}));
    EXPECT_EQ(text("afterTaxCaptionLabel"), u"After tax:"_s);
    EXPECT_EQ(text("afterTaxValueLabel"),
              formatCurrency(context->report().result()->summary.afterTaxValue, u"EUR"));

    locale->setLocale("ro");
    EXPECT_EQ(text("feesPaidCaptionLabel"),
              QString::fromStdString(translate("ro", "costs.feesPaid")) + u":"_s);
    // feesCostLine with the same facts, currency and language is the reference for the whole
    // translated sentence.
    EXPECT_EQ(feesCost->text(), feesCostLine(context->report().facts(), u"EUR", "ro"));
    EXPECT_TRUE(feesCost->text().startsWith(u"Comisioanele vă costă "_s));

    // Without any cost feature the strip is what it always was.
    calculator().updateParam(ParamField::AnnualFee, 0.0);
    calculator().updateParam(ParamField::TaxMode, TaxMode::None);
    // With neither fee nor tax the strip goes back to its four plain items and the fees line
    // hides.
    EXPECT_EQ(metricOrder(*cards), plain);
    EXPECT_FALSE(feesCost->isVisibleTo(cards));
}

} // namespace
} // namespace vantorel::test
