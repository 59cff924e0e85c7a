#include "host/MainWindow.h"

#include "ui/services/AppContext.h"
#include "ui/shell/App.h"

#include <QIcon>
#include <QVBoxLayout>

namespace vantorel {

MainWindow::MainWindow(const StartupContext& context, AppContext& app, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(context.windowLabel);
    setWindowTitle(context.windowTitle);
    QIcon icon;
    for (const int size : {16, 32, 64, 128})
        icon.addFile(QStringLiteral(":/vantorel/host/org.vantorel.Vantorel-%1.png").arg(size),
                     QSize(size, size));
    setWindowIcon(icon);
    resize(context.width, context.height);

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

} // namespace vantorel
