#pragma once

#include <functional>

class QWidget;

namespace vantorel {

// Runs work once, just after the window that holds widget has shown its first frame, so that
// what that frame does not need comes after it. Queued behind the frame even when the window
// is on screen already; dropped if widget goes first.
void afterFirstFrame(QWidget* widget, std::function<void()> work);

} // namespace vantorel
