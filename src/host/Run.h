#pragma once

#include "host/StartupContext.h"

#include <functional>

namespace vantorel {

inline constexpr int FatalExitStatus = 101;
inline constexpr qsizetype StartupStackSize = 8 * 1024 * 1024;

using ContextAssembler = std::function<StartupContext()>;

// Starts the application with the process's command line and returns its exit status: 0
// when the window is closed, FatalExitStatus after a start-up failure (the reason goes to
// standard error). --help and --version are answered on standard output with 0, anything
// else that is not one of Qt's standard options with UsageExitStatus; neither opens or
// raises a window. argc and argv must live as long as the call.
int run(int& argc, char** argv);
int run(int& argc, char** argv, const ContextAssembler& assemble);

} // namespace vantorel
