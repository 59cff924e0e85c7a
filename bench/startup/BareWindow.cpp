// The floor to compare with: a Qt Widgets window of the same size that opens and quits.
#include "FirstFrame.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    reportFirstFrameOf("bare");
    QApplication app(argc, argv);
    QWidget window;
    window.setObjectName(QStringLiteral("bare"));
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
