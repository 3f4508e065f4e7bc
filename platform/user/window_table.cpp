// SPDX-License-Identifier: MIT
// The shared state of USER and the window records behind the handles:
// lookup, the desktop, top-level windows, visibility and enabled state
// through the parents, and the slots the class library keeps in them.
#include "platform/kernel/program_run.h"
#include "platform/user/window_table.h"
#include "platform/user/wiped_text.h"

namespace qor::user::internal {
namespace {

// USER's state for a run: the desktop from the start. Only records go at
// the end: the host that owned the surfaces goes along with them, and no
// window hears of it.
struct UserRun : State {
  UserRun() {
    auto desktop = std::make_unique<Window>();
    desktop->used = true;
    desktop->handle = kDesktop;
    desktop->style = WS_VISIBLE;
    windows.push_back(std::move(desktop));
  }
  ~UserRun() {
    for (auto& w : windows) {
      if (w) WipeText(w->text);
    }
  }
  UserRun(const UserRun&) = delete;
  UserRun& operator=(const UserRun&) = delete;
};

}  // namespace

State& S() { return qor::kernel::RunPart<UserRun>(); }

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

void* GetWindowPrivate(HWND hwnd, const void* kind) {
  Window* w = Find(hwnd);
  if (!w) return nullptr;
  for (const auto& [owner, state] : w->privates) {
    if (owner == kind) return state.get();
  }
  return nullptr;
}

void* SetWindowPrivate(HWND hwnd, const void* kind, std::shared_ptr<void> state) {
  Window* w = Find(hwnd);
  if (!w) return nullptr;
  for (auto& [owner, held] : w->privates) {
    if (owner == kind) {
      held = std::move(state);
      return held.get();
    }
  }
  w->privates.emplace_back(kind, std::move(state));
  return w->privates.back().second.get();
}

void ClearWindowPrivate(HWND hwnd, const void* kind) {
  Window* w = Find(hwnd);
  if (!w) return;
  // Out of the record first: the state's end may look at the window.
  std::shared_ptr<void> gone;
  for (auto it = w->privates.begin(); it != w->privates.end(); ++it) {
    if (it->first == kind) {
      gone = std::move(it->second);
      w->privates.erase(it);
      break;
    }
  }
}

bool IsCaptionActive(HWND hwnd) {
  Window* w = Find(hwnd);
  return w && w->captionActive;
}

}  // namespace qor::user
