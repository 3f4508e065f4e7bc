// SPDX-License-Identifier: MIT
#include "tests/support/keyboard_probe.h"

namespace qor::testing {

// Asks for the keyboard and returns the server's answer as it stands; XSync makes the server
// handle the release before the caller goes on.
int ProbeKeyboardGrab(Display* display) {
  const int status = XGrabKeyboard(display, DefaultRootWindow(display), False, GrabModeAsync,
                                   GrabModeAsync, CurrentTime);
  if (status == GrabSuccess) XUngrabKeyboard(display, CurrentTime);
  XSync(display, False);
  return status;
}

}  // namespace qor::testing
