#include "state/CalculatorStore.h"
#include "support/ViewFixture.h"
#include "ui/shell/CurrencySelect.h"
#include "ui/shell/LanguageSelect.h"

#include <QTest>

namespace vantorel::test {
namespace {

using HeaderSelectorsTest = ViewFixture;

TEST_F(HeaderSelectorsTest, CurrencySelectShowsAndSetsTheCalculatorCurrency)
{
    CalculatorStore& calculator = context->calculator();
    CurrencySelect select(calculator);
    ASSERT_EQ(select.count(), 14);
    EXPECT_EQ(select.itemText(0), QStringLiteral("EUR"));
    EXPECT_EQ(select.itemText(13), QStringLiteral("AUD"));
    EXPECT_EQ(select.currentText(), QStringLiteral("EUR"));

    select.show();
    select.setFocus();
    // Down moves to the next option and picks it, as a user browsing with the keyboard.
    QTest::keyClick(&select, Qt::Key_Down);
    EXPECT_EQ(calculator.currency(), QStringLiteral("RON"));
    EXPECT_EQ(preferences->read(CurrencyPreferenceKey), QStringLiteral("RON"));

    calculator.setCurrency(QStringLiteral("JPY"));
    EXPECT_EQ(select.currentText(), QStringLiteral("JPY"));

    calculator.setCurrency(QStringLiteral("XYZ"));
    EXPECT_EQ(select.currentIndex(), -1);
}

TEST_F(HeaderSelectorsTest, LanguageSelectShowsAndSetsTheUiLanguage)
{
    LanguageSelect select(*locale);
    ASSERT_EQ(select.count(), 3);
    EXPECT_EQ(select.itemText(0), QStringLiteral("EN"));
    EXPECT_EQ(select.itemText(1), QStringLiteral("RO"));
    EXPECT_EQ(select.itemText(2), QStringLiteral("DE"));
    EXPECT_FALSE(select.itemIcon(1).isNull());
    EXPECT_EQ(select.itemData(2, Qt::AccessibleDescriptionRole).toString(),
              QStringLiteral("Germany"));
    EXPECT_EQ(select.currentText(), QStringLiteral("EN"));

    select.show();
    select.setFocus();
    QTest::keyClick(&select, Qt::Key_Down);
    EXPECT_EQ(locale->currentLocale(), "ro");
    EXPECT_EQ(preferences->read(LanguagePreferenceKey), QStringLiteral("ro"));

    locale->setLocale("de");
    EXPECT_EQ(select.currentText(), QStringLiteral("DE"));
    locale->setLocale("fr");
    EXPECT_EQ(select.currentIndex(), -1);
}

} // namespace
} // namespace vantorel::test
