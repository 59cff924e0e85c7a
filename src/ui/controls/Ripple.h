#pragma once

namespace vantorel {

// Pressed push and tool buttons show a ripple: a circle in the colour of their text that
// grows from the pointer over the button and fades, painted over the button itself (no
// widgets of its own). Installed once on the application; later calls do nothing.
void installButtonRipple();

// How many ripples are being drawn now (for tests).
int runningRipples();

} // namespace vantorel
