// SPDX-License-Identifier: MIT
#include "tests/support/user_input.h"

#include "tests/support/in_process_program.h"

namespace qor::testing {

// Turns a user's actions into events queued on the current screen. Each function fills one event
// and pushes it again with changed fields, so whatever is not reset, such as the modifiers here,
// carries over to the next push. TheScreen() has to be non-null, so these calls belong inside
// RunOnScreen.
void PressKey(uint16_t virtualKey, uint8_t character, uint8_t modifiers) {
  host::InputEvent e;
  e.kind = host::EventKind::kKeyDown;
  e.virtualKey = virtualKey;
  e.character = character;
  e.modifiers = modifiers;
  TheScreen()->PushEvent(e);
  e.kind = host::EventKind::kKeyUp;
  TheScreen()->PushEvent(e);
}

void Drag(int x, int y, int upX, int upY) {
  host::InputEvent e;
  e.kind = host::EventKind::kPointerMove;
  e.x = x;
  e.y = y;
  TheScreen()->PushEvent(e);
  e.kind = host::EventKind::kButtonDown;
  TheScreen()->PushEvent(e);
  // A click has equal points and gets no move between press and release.
  if (upX != x || upY != y) {
    e.kind = host::EventKind::kPointerMove;
    e.x = upX;
    e.y = upY;
    TheScreen()->PushEvent(e);
  }
  e.kind = host::EventKind::kButtonUp;
  e.x = upX;
  e.y = upY;
  TheScreen()->PushEvent(e);
}

void TurnWheel(int x, int y, int notches) {
  host::InputEvent e;
  e.kind = host::EventKind::kPointerMove;
  e.x = x;
  e.y = y;
  TheScreen()->PushEvent(e);
  e.kind = host::EventKind::kWheel;
  // One notch is 120 units, as in Windows, so -2 notches give -240.
  e.wheelDelta = 120 * notches;
  TheScreen()->PushEvent(e);
}

POINT CentreOf(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  // The edges are added and halved before the cast to 16 bits: 100 and 300 give 200.
  return POINT{static_cast<int16_t>((r.left + r.right) / 2),
               static_cast<int16_t>((r.top + r.bottom) / 2)};
}

}  // namespace qor::testing
