// SPDX-License-Identifier: MIT
// The shared state of USER and the window records behind the handles:
// lookup, the desktop, top-level windows, visibility and enabled state
// through the parents, and the slots the class library keeps in them.
#include "platform/kernel/kernel.h"
#include "platform/user/window_table.h"
#include "platform/user/wiped_text.h"

namespace qor::user::internal {
namespace {

void InitDesktop(State& s) {
  auto desktop = std::make_unique<Window>();
  desktop->used = true;
  desktop->handle = kDesktop;
  desktop->style = WS_VISIBLE;
  desktop->text = "";
  s.windows.clear();
  s.windows.push_back(std::move(desktop));
}

}  // namespace

State& S() {
  static State* state = [] {
    auto* s = new State();
    InitDesktop(*s);
    qor::kernel::AddPlatformResetHook(&ResetUser);
    return s;
  }();
  return *state;
}

void ResetUser() {
  // Only records are dropped here: the host that owned the surfaces is
  // replaced along with them, and no window hears of it.
  State& s = S();
  for (auto& w : s.windows) {
    if (w) WipeText(w->text);
  }
  s = State();
  InitDesktop(s);
}

Window* Find(HWND hwnd) {
  if (hwnd <= kDesktop) return nullptr;
  State& s = S();
  size_t i = static_cast<size_t>(hwnd - kWindowBase);
  if (i >= s.windows.size()) return nullptr;
  Window* w = s.windows[i].get();
  return (w && w->used) ? w : nullptr;
}

ScreenRect ScreenBounds() {
  qor::host::ScreenInfo info = qor::host::CurrentHost().Screen();
  return ScreenRect{0, 0, info.width, info.height};
}

bool IsTopLevel(const Window& w) { return (w.style & WS_CHILD) == 0; }

HWND TopLevelOf(HWND hwnd) {
  Window* w = Find(hwnd);
  while (w && !IsTopLevel(*w)) {
    Window* p = Find(w->parent);
    if (!p) break;
    w = p;
  }
  return w ? w->handle : 0;
}

bool ReallyVisible(HWND hwnd) {
  for (Window* w = Find(hwnd); w; w = Find(w->parent)) {
    if (!(w->style & WS_VISIBLE)) return false;
    if (IsTopLevel(*w)) return true;
  }
  return false;
}

bool ReallyEnabled(HWND hwnd) {
  for (Window* w = Find(hwnd); w; w = Find(w->parent)) {
    if (w->style & WS_DISABLED) return false;
    if (IsTopLevel(*w)) return true;
  }
  return false;
}

}  // namespace qor::user::internal

using namespace qor::user::internal;

namespace qor::user {

void SetWindowObject(HWND hwnd, void* object) {
  if (Window* w = Find(hwnd)) w->object = object;
}

void* GetWindowObject(HWND hwnd) {
  Window* w = Find(hwnd);
  return w ? w->object : nullptr;
}

bool IsCaptionActive(HWND hwnd) {
  Window* w = Find(hwnd);
  return w && w->captionActive;
}

}  // namespace qor::user
