// Linked into tests and benchmarks, which run from folders of their own: they draw their
// charts with the canvas library of their build.
#include "ui/results/charts/ChartCanvasLibrary.h"

namespace {

const bool folderSet = [] {
    vantorel::ChartCanvasLibrary::setFolder(QStringLiteral(VANTOREL_CHART_CANVAS_FOLDER));
    return true;
}();

} // namespace
