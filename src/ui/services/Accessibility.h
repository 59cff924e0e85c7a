#pragma once

class QAbstractButton;

namespace vantorel {

// What assistive technology is told beyond Qt's own defaults: a drop-down is named by its
// accessible name (Qt on Linux names it by its current option), and a label with the
// dynamic property "heading" is a heading, a numeric field is a spin button with its value and
// bounds, and a button given an expanded state says it. Installed once; any later call does
// nothing.
void installAccessibility();

// A button that shows or hides a part of the page: assistive technology hears it as
// expandable, expanded or collapsed, and is told when that changes.
void setExpandedState(QAbstractButton* button, bool expanded);

} // namespace vantorel
