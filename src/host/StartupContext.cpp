/*
 * Builds the start-up context from fixed values: product name, version, window label, title and an
 * 800 by 600 size.
 */
#include "host/StartupContext.h"

namespace vantorel {

StartupContext assembleStartupContext()
{
    return {
        .productName = QStringLiteral("Vantorel"),
        .version = QStringLiteral("0.1.0"),
        .windowLabel = QStringLiteral("main"),
        .windowTitle = QStringLiteral("Vantorel"),
        .width = 800,
        .height = 600,
    };
}

} // namespace vantorel
