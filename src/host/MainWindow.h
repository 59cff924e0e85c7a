#pragma once

#include "host/StartupContext.h"

#include <QWidget>

namespace vantorel {

// The application's one window; closing it ends the event loop.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(const StartupContext& context, QWidget* parent = nullptr);
};

} // namespace vantorel
