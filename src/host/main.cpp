/*
 * Hands the process's arguments to run and returns its exit status.
 */
#include "host/Run.h"

int main(int argc, char** argv)
{
    return vantorel::run(argc, argv);
}
