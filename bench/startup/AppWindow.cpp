// The application as `main` starts it, reporting when its home page first appears.
#include "FirstFrame.h"
#include "host/Run.h"

int main()
{
    reportFirstFrameOf("main");
    return vantorel::run();
}
