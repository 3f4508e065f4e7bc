// SPDX-License-Identifier: MIT
#include "platform/host/x11/grab.h"

#include <time.h>

#include <cstdio>

namespace qor::host::x11 {
namespace {

constexpr int kAttempts = 20;
constexpr long kPauseNanos = 50L * 1000 * 1000;  // 20 x 50 ms

void Pause() {
  timespec pause{0, kPauseNanos};
  nanosleep(&pause, nullptr);
}

const char* GrabFailure(int status) {
  switch (status) {
    case AlreadyGrabbed: return "another program holds it";
    case GrabFrozen: return "it is frozen by another grab";
    case GrabNotViewable: return "the window is not viewable";
    case GrabInvalidTime: return "invalid time";
    default: return "refused";
  }
}

}  // namespace

bool GrabInput(Display* display, Window window, const char* programName) {
  int keyboard = GrabSuccess + 1;
  int pointer = GrabSuccess + 1;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (keyboard != GrabSuccess) {
      keyboard = XGrabKeyboard(display, window, True, GrabModeAsync, GrabModeAsync, CurrentTime);
    }
    if (pointer != GrabSuccess) {
      pointer = XGrabPointer(display, window, True,
                             ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                             GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    }
    if (keyboard == GrabSuccess && pointer == GrabSuccess) {
      // The focus too, although the grab brings every key here: another
      // program that takes the focus from the saver's window (a window of
      // its own popping up) is then heard of (FocusOut), and wakes it.
      XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
      return true;
    }
    Pause();
  }
  if (keyboard != GrabSuccess) {
    std::fprintf(stderr, "%s: could not grab the keyboard (%s); running without the grab\n",
                 programName, GrabFailure(keyboard));
    // No manager gives an override-redirect window the focus; without it,
    // keys would go on reaching the window behind the saver.
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
  }
  if (pointer != GrabSuccess) {
    std::fprintf(stderr, "%s: could not grab the pointer (%s); running without the grab\n",
                 programName, GrabFailure(pointer));
  }
  return false;
}

void UngrabInput(Display* display) {
  XUngrabKeyboard(display, CurrentTime);
  XUngrabPointer(display, CurrentTime);
}

}  // namespace qor::host::x11
