#pragma once

// Start-up measurement: once the window named `windowName` has painted its first frame,
// print the wall-clock time in nanoseconds and the peak resident memory, then close every
// window. A driver compares the time with the moment it started the process.
void reportFirstFrameOf(const char* windowName);
