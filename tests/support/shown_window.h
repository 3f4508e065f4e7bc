// SPDX-License-Identifier: MIT
// A window of a test's X server found by its title.
#pragma once

#include <X11/Xlib.h>

namespace qor::testing {

// The viewable child of the root named `title`; 0 when there is none.
Window TopLevelNamed(Display* display, const char* title);

// True when a child of the root named `title` is viewable, with its
// attributes (its place on the screen among them) in `found`.
bool TopLevelShown(Display* display, const char* title, XWindowAttributes& found);

// The viewable window named `title` anywhere in the tree below `under` (a
// window manager's frames, or the window it lies in, may stand between);
// 0 when there is none. `holder`, when given, is set to its parent.
Window ShownWindowBelow(Display* display, Window under, const char* title,
                        Window* holder = nullptr);

}  // namespace qor::testing
