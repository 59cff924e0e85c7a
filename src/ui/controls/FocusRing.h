#pragma once

class QWidget;

namespace vantorel {

// The 1-px ring in accent shade 500, drawn 2 px outside the focused control: by a small
// overlay in the control's window, so the control's own look and size stay as they are.
//
// As in the best desktop and web toolkits, the ring shows where the keyboard acts: after
// Tab or a shortcut, and after any key press; a click on a button does not show it, a
// click into a text field does. The ring keeps clear of the window's edges and of the
// parts of a scrolled page that are out of view.
//
// A control that draws its own ring (a switch, whose ring follows its track) sets the
// dynamic property "drawsOwnFocusRing" and asks focusRingShown() when it paints; it is
// repainted whenever the answer changes.
void installFocusRing();

// Whether the ring belongs around widget now. Before installFocusRing() this is simply
// whether the widget has the focus.
bool focusRingShown(const QWidget* widget);

} // namespace vantorel
