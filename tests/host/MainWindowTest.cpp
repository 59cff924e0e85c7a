#include "host/MainWindow.h"

#include "host/StartupContext.h"
#include "support/ViewFixture.h"
#include "ui/services/AppContext.h"
#include "ui/services/PageHead.h"
#include "ui/services/ViewportFlags.h"

#include <QAccessible>
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QSignalSpy>
#include <QTest>

namespace vantorel::test {
namespace {

class MainWindowTest : public ViewFixture {};

// The window's icon comes, just after the first frame, ready drawn in every size X11 asks
// for, so that the window system renders none, and each size is the application's logo. The
// dialogs opened later take the same.
TEST_F(MainWindowTest, TheWindowIconIsReadyInTheSizesTheWindowSystemAsksFor)
{
    QApplication::setWindowIcon(QIcon());
    MainWindow window(assembleStartupContext(), *context);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.windowIcon().availableSizes().isEmpty(); }));
    const QIcon icon = window.windowIcon();
    EXPECT_EQ(QApplication::windowIcon().cacheKey(), icon.cacheKey());
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {64, 64}, {128, 128}}));
    for (const QSize& size : icon.availableSizes()) {
        SCOPED_TRACE(size.width());
        const QImage image = icon.pixmap(size, 1.0).toImage();
        EXPECT_EQ(image.size(), size);
        // Not blank: the rising line has opaque pixels.
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                opaque += qAlpha(image.pixel(x, y)) > 200 ? 1 : 0;
        EXPECT_GT(opaque, size.width() / 2);
    }
}

// What the host met at start is said above the page in the UI language, and follows a change
// of it.
TEST_F(MainWindowTest, ANoticeSpeaksTheUiLanguageAndFollowsItsChange)
{
    MainWindow window(assembleStartupContext(), *context);
    window.addNotice(QStringLiteral("settingsNoticeLabel"), "host.settingsNotAFile",
                     {{"file", "/home/ana/.config/Vantorel/Vantorel.conf"}});
    auto* notice = window.findChild<QLabel*>(QStringLiteral("settingsNoticeLabel"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(),
              QStringLiteral("Settings could not be read: /home/ana/.config/Vantorel/Vantorel.conf "
                             "is not a regular file. The default settings are used, and changes "
                             "to them are not kept."));
    locale->setLocale("de");
    EXPECT_TRUE(notice->text().startsWith(
        QStringLiteral("Die Einstellungen konnten nicht gelesen werden: "
                       "/home/ana/.config/Vantorel/Vantorel.conf ist keine reguläre Datei.")))
        << notice->text().toStdString();
    // Above the page.
    EXPECT_EQ(window.layout()->indexOf(notice), 0);
}

// The views are built for the width the window opens at, so that showing it lays out and
// restyles nothing a second time.
TEST_F(MainWindowTest, TheViewsAreBuiltForTheWidthTheWindowOpensAt)
{
    const StartupContext startup = assembleStartupContext();
    MainWindow window(startup, *context);
    EXPECT_EQ(context->viewport().width(), startup.width);
    QSignalSpy changed(&context->viewport(), &ViewportFlags::changed);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.width(), startup.width);
    EXPECT_EQ(changed.count(), 0);
}

// Screen readers list the application by its window: a frame named after the page.
TEST_F(MainWindowTest, TheWindowIsAFrameNamedAfterThePage)
{
    MainWindow window(assembleStartupContext(), *context);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&window);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Window);
    EXPECT_EQ(accessible->text(QAccessible::Name), context->pageHead().title());
}

} // namespace
} // namespace vantorel::test
