#include "state/CalculatorStore.h"
#include "support/Pixels.h"
#include "support/ViewFixture.h"
#include "ui/shell/ApplicationSetup.h"
#include "ui/shell/CurrencySelect.h"
#include "ui/shell/LanguageSelect.h"
#include "ui/style/Theme.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QScopeGuard>
#include <QTest>

namespace vantorel::test {
namespace {

using HeaderSelectorsTest = ViewFixture;

// Themes the application as it starts, until the returned guard goes: the other tests here
// measure with Qt's own font.
auto themeApplication()
{
    const QFont font = QApplication::font();
    setUpApplication(*qApp);
    return qScopeGuard([font] {
        qApp->setStyleSheet(QString());
        QApplication::setFont(font);
    });
}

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

// Themed, the currency list is built only when first opened: it must then hold every code
// and take a choice like a list built at once.
TEST_F(HeaderSelectorsTest, ThemedCurrencyListWorksWhenFirstOpened)
{
    const auto unthemed = themeApplication();
    QWidget window;
    auto* select = new CurrencySelect(context->calculator(), &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(select->font().pixelSize(), 14);
    EXPECT_EQ(select->font().weight(), QFont::Medium);

    select->setFocus();
    QTest::keyClick(select, Qt::Key_F4);
    QAbstractItemView* list = select->view();
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }));
    EXPECT_EQ(list->model()->rowCount(), 14);
    EXPECT_GE(list->visualRect(list->model()->index(0, 0)).height(),
              QFontMetrics(select->font()).height());
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(context->calculator().currency(), QStringLiteral("USD"));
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

// The header shares its room out by the language field's width hint: opening the list,
// which only then takes the flags' size, must not change it.
TEST_F(HeaderSelectorsTest, ThemedLanguageFieldKeepsItsWidthHintWhenTheListOpens)
{
    const auto unthemed = themeApplication();
    QWidget window;
    auto* select = new LanguageSelect(*locale, &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const int before = select->minimumSizeHint().width();

    select->showPopup();
    QAbstractItemView* list = select->view();
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }));
    // The flags are wider than tall.
    EXPECT_GT(list->iconSize().width(), list->iconSize().height());
    select->hidePopup();
    EXPECT_EQ(select->minimumSizeHint().width(), before);
}

// Both draw the chevron in the drop-down at their right: the language field paints itself.
TEST_F(HeaderSelectorsTest, ThemedSelectorsDrawTheChevronInTheirDropDown)
{
    const auto unthemed = themeApplication();
    QWidget window;
    auto* currency = new CurrencySelect(context->calculator(), &window);
    auto* language = new LanguageSelect(*locale, &window);
    language->move(0, currency->sizeHint().height() + 8);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (QComboBox* select :
         {static_cast<QComboBox*>(currency), static_cast<QComboBox*>(language)}) {
        SCOPED_TRACE(select->metaObject()->className());
        const QImage image = render(*select);
        const int dropDown = 24;
        const QImage right = image.copy(image.width() - dropDown, 0, dropDown, image.height());
        EXPECT_GE(countPixels(right, slate(500), 16), 4);
    }
}

} // namespace
} // namespace vantorel::test
