#pragma once

#include "host/StartupContext.h"

#include <functional>

namespace vantorel {

inline constexpr int FatalExitStatus = 101;
inline constexpr qsizetype StartupStackSize = 8 * 1024 * 1024;

using ContextAssembler = std::function<StartupContext()>;

// Starts the application and returns the process's exit status: 0 when the window is
// closed, FatalExitStatus after a start-up failure (the reason goes to standard error).
int run();
int run(const ContextAssembler& assemble);

} // namespace vantorel
