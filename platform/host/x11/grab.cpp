// SPDX-License-Identifier: MIT
#include "platform/host/x11/grab.h"

#include <time.h>

#include <cstdio>

namespace qor::host::x11 {
namespace {

// Takes the keyboard and pointer for one window, retrying because another client may hold either
// for a moment. GrabInput keeps the two results apart, so a grab already won is held while the
// missing one is asked for again. When it gives up it returns false but keeps whichever it has, so
// UngrabInput is still needed then; releasing a grab not held does no harm.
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

// One try of each grab not held; the X statuses of the tries.
void Try(Display* display, Window window, GrabState* state, int* keyboard, int* pointer) {
  if (!state->keyboard) {
    *keyboard = XGrabKeyboard(display, window, True, GrabModeAsync, GrabModeAsync, CurrentTime);
    state->keyboard = *keyboard == GrabSuccess;
    // The focus too, although the grab brings every key here: another
    // program that takes the focus from the saver's window (a window of
    // its own popping up) is then heard of (FocusOut), and wakes it.
    if (state->keyboard) XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
  }
  if (!state->pointer) {
    *pointer = XGrabPointer(display, window, True,
                            ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                            GrabModeAsync, None, None, CurrentTime);
    state->pointer = *pointer == GrabSuccess;
  }
}

}  // namespace

bool GrabInput(Display* display, Window window, const char* programName, GrabState* state) {
  int keyboard = GrabSuccess, pointer = GrabSuccess;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    Try(display, window, state, &keyboard, &pointer);
    if (state->Both()) return true;
    Pause();
  }
  if (!state->keyboard) {
    std::fprintf(stderr,
                 "%s: could not grab the keyboard (%s); trying again until it can, and until "
                 "then keys go to that program\n",
                 programName, GrabFailure(keyboard));
    // No manager gives an override-redirect window the focus; without it,
    // keys would go on reaching the window behind the saver.
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
  }
  if (!state->pointer) {
    std::fprintf(stderr, "%s: could not grab the pointer (%s); trying again until it can\n",
                 programName, GrabFailure(pointer));
  }
  return false;
}

bool TryGrabs(Display* display, Window window, GrabState* state) {
  int keyboard = GrabSuccess, pointer = GrabSuccess;
  Try(display, window, state, &keyboard, &pointer);
  return state->Both();
}

void UngrabInput(Display* display) {
  XUngrabKeyboard(display, CurrentTime);
  XUngrabPointer(display, CurrentTime);
}

}  // namespace qor::host::x11
