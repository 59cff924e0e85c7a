// The application as `main` starts it, reporting when its home page first appears.
#include "FirstFrame.h"
#include "host/Run.h"

int main(int argc, char** argv)
{
    reportFirstFrameOf("main");
    return vantorel::run(argc, argv);
}
