// SPDX-License-Identifier: MIT
// What every message the layer makes carries besides its own words: the
// time, and the place of the pointer.
#include "platform/kernel/kernel.h"
#include "platform/kernel/program_run.h"
#include "platform/user/window_table.h"

using qor::host::InputEvent;

namespace qor::user::internal {
namespace {

// Where the pointer was at the last input event: the place of the
// messages that come from no event. Asked of the host once when no event
// has told it yet (and after SetCursorPos).
struct PointerPlaceState {
  bool known = false;
  int x = 0, y = 0;
};

PointerPlaceState& Place() { return qor::kernel::RunPart<PointerPlaceState>(); }

}  // namespace

POINT PointerPlace() {
  PointerPlaceState& s = Place();
  if (!s.known && qor::host::HasHost()) {
    qor::host::CurrentHost().PointerPosition(s.x, s.y);
    s.known = true;
  }
  return POINT{static_cast<int16_t>(s.x), static_cast<int16_t>(s.y)};
}

void NotePointerPlace(int x, int y) {
  PointerPlaceState& s = Place();
  s.known = true;
  s.x = x;
  s.y = y;
}

void ForgetPointerPlace() { Place().known = false; }

MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG m{};
  m.hwnd = hwnd;
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  m.time = GetTickCount();
  m.pt = PointerPlace();
  return m;
}

MSG MakeInputMessage(const InputEvent& event, HWND hwnd, UINT message, WPARAM wParam,
                     LPARAM lParam) {
  MSG m{};
  m.hwnd = hwnd;
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  // Milliseconds as GetTickCount counts them.
  m.time = static_cast<DWORD>(event.timeMicros / 1000);
  m.pt.x = static_cast<int16_t>(event.x);
  m.pt.y = static_cast<int16_t>(event.y);
  return m;
}

}  // namespace qor::user::internal
