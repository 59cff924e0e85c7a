/*
 * Finds the Qt Charts canvas library and its factory function on first use, and otherwise falls
 * back to a plain canvas. loadFactory tries the folder given to setFolder, then the private
 * library folder relative to the executable, then the executable's own folder. It returns the
 * first factory it resolves. create keeps that result in a function-local static, so the search
 * and any error message happen once per process.
 */
#include "ui/results/charts/ChartCanvasLibrary.h"

#include "ui/results/charts/PlainChartCanvas.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>

#include <cstdio>

namespace vantorel {

namespace {

const QString LibraryName = QStringLiteral("vantorel_chart_canvas");

QString& chosenFolder()
{
    static QString folder;
    return folder;
}

ChartCanvasFactory loadFactory()
{
    QStringList folders;
    if (!chosenFolder().isEmpty())
        folders.append(chosenFolder());
    const QString programFolder = QCoreApplication::applicationDirPath();
    folders.append(programFolder + QStringLiteral("/../" VANTOREL_PRIVATE_LIBDIR));
    folders.append(programFolder);
    QStringList problems;
    for (const QString& folder : folders) {
        // QLibrary adds the platform's prefix and suffix. It is never unloaded: the canvases
        // it makes run its code for as long as the process.
        QLibrary library(folder + QLatin1Char('/') + LibraryName);
        if (auto factory =
                reinterpret_cast<ChartCanvasFactory>(library.resolve(ChartCanvasFactoryName)))
            return factory;
        // Each folder's reason is kept so that the single message explains every failed attempt.
        problems.append(library.errorString());
    }
    std::fprintf(stderr, "charts drawn without their axis lines: %s\n",
                 problems.join(QStringLiteral("; ")).toLocal8Bit().constData());
    return nullptr;
}

} // namespace

std::unique_ptr<ChartCanvas> ChartCanvasLibrary::create(QWidget* parent, const QColor& axisColour)
{
    // Initialised on the first call only. A null result stays null, and a later setFolder changes
    // nothing.
    static const ChartCanvasFactory factory = loadFactory();
    if (factory)
        return std::unique_ptr<ChartCanvas>(factory(parent, axisColour));
    return std::make_unique<PlainChartCanvas>(parent);
}

void ChartCanvasLibrary::setFolder(const QString& folder)
{
    chosenFolder() = folder;
}

} // namespace vantorel
