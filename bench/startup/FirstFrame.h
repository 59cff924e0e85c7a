#pragma once

// Start-up measurement: once the window named `windowName` has painted its first frame and
// handed it to the window system, print the wall-clock time in nanoseconds; half a second
// later, when what follows the first frame has been built too, print the peak resident
// memory and close every window. A driver compares the time with the moment it started the
// process.
void reportFirstFrameOf(const char* windowName);
