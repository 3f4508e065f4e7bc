// SPDX-License-Identifier: MIT
// The window records behind the handles: lookup, the desktop, top-level
// windows, visibility and enabled state
// through the parents, and the slots the class library keeps in them.
#include "platform/kernel/program_run.h"
#include "platform/user/nonclient.h"
#include "platform/user/window_table.h"
#include "platform/user/wiped_text.h"

namespace qor::user::internal {
namespace {

// The records of a run, slot i for handle kWindowBase + i; slot 0 is the
// desktop. Only records go at the end: the host that owned the surfaces
// goes along with them, and no window hears of it.
struct WindowTable {
  WindowTable() {
    auto desktop = std::make_unique<Window>();
    desktop->used = true;
    desktop->handle = kDesktop;
    desktop->style = WS_VISIBLE;
    windows.push_back(std::move(desktop));
  }
  ~WindowTable() {
    for (auto& w : windows) {
      if (w) WipeText(w->text);
    }
  }
  WindowTable(const WindowTable&) = delete;
  WindowTable& operator=(const WindowTable&) = delete;

  std::vector<std::unique_ptr<Window>> windows;
  size_t nextSlot = 1;
};

WindowTable& Table() { return qor::kernel::RunPart<WindowTable>(); }

}  // namespace

Window* Find(HWND hwnd) {
  if (hwnd <= kDesktop) return nullptr;
  WindowTable& t = Table();
  size_t i = static_cast<size_t>(hwnd - kWindowBase);
  if (i >= t.windows.size()) return nullptr;
  Window* w = t.windows[i].get();
  return (w && w->used) ? w : nullptr;
}

HWND NewWindowRecord() {
  WindowTable& t = Table();
  // Round-robin, so that a stale handle does not name a new window at once.
  for (size_t n = 1; n < kMaxWindows; ++n) {
    size_t i = t.nextSlot;
    t.nextSlot = i + 1 >= kMaxWindows ? 1 : i + 1;
    if (i >= t.windows.size()) t.windows.resize(i + 1);
    if (!t.windows[i]) t.windows[i] = std::make_unique<Window>();
    if (!t.windows[i]->used) {
      *t.windows[i] = Window{};
      t.windows[i]->used = true;
      t.windows[i]->handle = static_cast<HWND>(kWindowBase + i);
      return t.windows[i]->handle;
    }
  }
  return 0;
}

bool AnyWindowOfClass(const WindowClass& cls) {
  for (const auto& w : Table().windows) {
    if (w && w->used && w->cls.get() == &cls) return true;
  }
  return false;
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
