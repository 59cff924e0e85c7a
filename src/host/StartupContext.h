#pragma once

#include <QString>

namespace vantorel {

// What the window shell is built from; assembled once, off the main thread.
struct StartupContext {
    QString productName;
    QString version;
    QString windowLabel;
    QString windowTitle;
    int width = 0;
    int height = 0;
};

StartupContext assembleStartupContext();

} // namespace vantorel
