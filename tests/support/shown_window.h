// SPDX-License-Identifier: MIT
// A top-level window of a test's X server found by its title.
#pragma once

#include <X11/Xlib.h>

namespace qor::testing {

// True when a child of the root named `title` is viewable, with its
// attributes (its place on the screen among them) in `found`.
bool TopLevelShown(Display* display, const char* title, XWindowAttributes& found);

}  // namespace qor::testing
