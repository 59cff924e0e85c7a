#pragma once

#include "host/StartupContext.h"

#include <QWidget>

namespace vantorel {

class AppContext;

// The application's one window, holding the page; closing it ends the event loop. The
// page title and description reach assistive technology as the window's accessible name
// and description, while the native title stays the product name.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    MainWindow(const StartupContext& context, AppContext& app, QWidget* parent = nullptr);
};

} // namespace vantorel
