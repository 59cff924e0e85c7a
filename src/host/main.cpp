#include "host/Run.h"

int main()
{
    return vantorel::run();
}
