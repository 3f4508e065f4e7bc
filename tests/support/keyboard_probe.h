// SPDX-License-Identifier: MIT
// Whether another client of a test's X server holds the keyboard.
#pragma once

#include <X11/Xlib.h>

namespace qor::testing {

// Tries to grab the keyboard on the root and lets go at once when that
// succeeds: AlreadyGrabbed while another client (the saver) holds it,
// GrabSuccess when it is free.
int ProbeKeyboardGrab(Display* display);

}  // namespace qor::testing
