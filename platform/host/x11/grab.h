// SPDX-License-Identifier: MIT
// The saver takes the keyboard and the pointer while it is shown, so that
// no key or click reaches the windows behind it.
#pragma once

#include <X11/Xlib.h>

namespace qor::host::x11 {

// Another client may hold a grab for a moment (a menu that is just
// closing, the daemon handing over): as screen lockers do, keep trying for
// about a second before giving up. Returns true when both grabs are held;
// otherwise says on standard error which one failed, and the saver runs on
// without it (without the keyboard grab, it takes the keyboard focus).
bool GrabInput(Display* display, Window window, const char* programName);
void UngrabInput(Display* display);

}  // namespace qor::host::x11
