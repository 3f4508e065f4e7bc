// SPDX-License-Identifier: MIT
// The saver takes the keyboard and the pointer while it is shown, so that
// no key or click reaches the windows behind it.
#pragma once

#include <X11/Xlib.h>

namespace qor::host::x11 {

// Which of the two grabs are held.
struct GrabState {
  bool keyboard = false;
  bool pointer = false;
  bool Both() const { return keyboard && pointer; }
};

// Another client may hold a grab for a moment (a menu that is just
// closing, the daemon handing over): as screen lockers do, keep trying for
// about a second. True when both grabs are held. Otherwise says on
// standard error, once, which one failed: the caller then tries again with
// TryGrabs until they hold (without the keyboard grab, the window takes the
// keyboard focus meanwhile).
bool GrabInput(Display* display, Window window, const char* programName, GrabState* state);

// One try at the grabs not held yet, without waiting; true when both are
// held after it.
bool TryGrabs(Display* display, Window window, GrabState* state);

void UngrabInput(Display* display);

}  // namespace qor::host::x11
