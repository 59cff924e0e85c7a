#include "host/MainWindow.h"

namespace vantorel {

MainWindow::MainWindow(const StartupContext& context, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(context.windowLabel);
    setWindowTitle(context.windowTitle);
    resize(context.width, context.height);
}

} // namespace vantorel
