#pragma once

namespace vantorel {

// What assistive technology is told beyond Qt's own defaults: a drop-down is named by its
// accessible name (Qt on Linux names it by its current option), and a label with the
// dynamic property "heading" is a heading. Installed once; any later call does nothing.
void installAccessibility();

} // namespace vantorel
