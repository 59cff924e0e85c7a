#pragma once

#include "ui/results/charts/ChartCanvas.h"

#include <QString>

#include <memory>

namespace vantorel {

// Loads the library that draws charts with Qt Charts, once, when the first chart is built.
// It is looked for beside the executable and, installed, in the program's library folder
// beside its bin.
class ChartCanvasLibrary {
public:
    // A canvas for a chart in parent. Without the library, a plain one that draws no axis
    // lines, after a message on standard error that says why.
    static std::unique_ptr<ChartCanvas> create(QWidget* parent, const QColor& axisColour);

    // Where tests and benchmarks, which run from other folders, find the library of their
    // build. Takes effect only before the first chart is built.
    static void setFolder(const QString& folder);
};

} // namespace vantorel
