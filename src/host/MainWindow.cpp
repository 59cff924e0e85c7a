#include "host/MainWindow.h"

#include "localisation/LocaleStore.h"
#include "ui/services/AfterFirstFrame.h"
#include "ui/services/AppContext.h"
#include "ui/services/ViewportFlags.h"
#include "ui/shell/App.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

namespace vantorel {

namespace {

// A plain top-level widget is a "filler" to assistive technology; the application's window is
// a frame, as every other application's.
QAccessibleInterface* windowAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("vantorel::MainWindow") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

MainWindow::MainWindow(const StartupContext& context, AppContext& app, QWidget* parent)
    : QWidget(parent)
    , m_locale(app.locale())
{
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(windowAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    setObjectName(context.windowLabel);
    setWindowTitle(context.windowTitle);
    // Reading the icon's images looks up Qt's image plugins: the first frame does not wait
    // for it, and the window manager takes the icon a moment later. Set on the application,
    // it is every later window's (the dialogs') too.
    afterFirstFrame(this, [] {
        QIcon icon;
        for (const int size : {16, 32, 64, 128})
            icon.addFile(QStringLiteral(":/vantorel/host/org.vantorel.Vantorel-%1.png").arg(size),
                         QSize(size, size));
        QApplication::setWindowIcon(icon);
    });
    resize(context.width, context.height);

    // The views are built for the width they first show at: built for none, each would lay
    // itself out and restyle again as the window appears.
    app.viewport().setWidth(context.width);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new App(app, this));

    PageHead& head = app.pageHead();
    const auto showHead = [this, &head] {
        setAccessibleName(head.title());
        setAccessibleDescription(head.description());
    };
    connect(&head, &PageHead::changed, this, showHead);
    showHead();
}

void MainWindow::addNotice(const QString& objectName, std::string key, TranslationArgs args)
{
    auto* notice = new QLabel(this);
    notice->setObjectName(objectName);
    // The style sheet's warning note; a path in it may be copied.
    notice->setProperty("note", QStringLiteral("warning"));
    notice->setProperty("wide", true);
    notice->setWordWrap(true);
    notice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    notice->setContentsMargins(16, 8, 16, 8);
    const auto showText = [this, notice, key = std::move(key), args = std::move(args)] {
        notice->setText(m_locale.translate(key, args));
    };
    connect(&m_locale, &LocaleStore::localeChanged, notice, showText);
    showText();
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, notice);
}

} // namespace vantorel
