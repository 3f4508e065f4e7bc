// SPDX-License-Identifier: MIT
// Activation, focus and capture. One top-level window is active; the
// focus is that window or one of its children.
//
// Activating a window: it comes to the top of its band, the application
// hears WM_ACTIVATEAPP when it had no active window, the old window gets
// WM_NCACTIVATE(FALSE) and WM_ACTIVATE(WA_INACTIVE), the new one
// WM_NCACTIVATE(TRUE) and WM_ACTIVATE, whose default takes the focus.
#include <algorithm>

#include "platform/kernel/program_run.h"
#include "platform/user/window_table.h"

using namespace qor::user::internal;

namespace {

// The run's active window, focus and capture; whether the application is
// active (it heard WM_ACTIVATEAPP(TRUE) last).
struct FocusState {
  HWND active = 0;
  HWND focus = 0;
  HWND capture = 0;
  bool appActive = false;
  // The host says the keyboard is in another program's window: the
  // active window keeps its place but shows an inactive caption.
  bool keyboardElsewhere = false;
};

FocusState& Focus() { return qor::kernel::RunPart<FocusState>(); }

}  // namespace

namespace qor::user::internal {

void Activate(HWND hwnd, WPARAM how) {
  FocusState& s = Focus();
  Window* w = Find(hwnd);
  if (!w || !IsTopLevel(*w)) return;
  if (s.active == hwnd) return;
  const HWND old = s.active;
  PlaceTopLevel(hwnd, HWND_TOP);
  RestackSurfaces();
  s.active = hwnd;
  if (Find(old)) {
    SendMessage(old, WM_NCACTIVATE, FALSE, 0);
    SendMessage(old, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(hwnd, 0));
  }
  if (s.active != hwnd || !Find(hwnd)) return;
  if (!s.appActive) {
    s.appActive = true;
    SendMessage(hwnd, WM_ACTIVATEAPP, TRUE, 0);
  }
  // While another program has the keyboard, the window comes active with
  // its caption inactive, until the keyboard comes back.
  SendMessage(hwnd, WM_NCACTIVATE, s.keyboardElsewhere ? FALSE : TRUE, 0);
  SendMessage(hwnd, WM_ACTIVATE, how, MAKELPARAM(Find(old) ? old : 0, 0));
}

void KeyboardMoved(bool here) {
  // As Windows tells a window when another program's is activated: the
  // caption changes, and the application hears that it lost (or got back)
  // the activation; which of its windows is active stays as it was.
  FocusState& s = Focus();
  if (s.keyboardElsewhere == !here) return;
  s.keyboardElsewhere = !here;
  if (!Find(s.active)) return;
  const HWND active = s.active;
  SendMessage(active, WM_NCACTIVATE, here ? TRUE : FALSE, 0);
  if (Find(active)) SendMessage(active, WM_ACTIVATEAPP, here ? TRUE : FALSE, 0);
}

// The window that takes over when `leaving` is hidden or destroyed: its
// owner when it can, else the topmost visible and enabled top-level
// window. With none, the application loses the activation.
void ActivateAnother(HWND leaving) {
  FocusState& s = Focus();
  auto usable = [&](HWND h) {
    Window* w = Find(h);
    return w && h != leaving && !w->destroying && (w->style & WS_VISIBLE) &&
           !(w->style & WS_DISABLED);
  };
  HWND next = 0;
  if (Window* w = Find(leaving); w && usable(w->owner)) next = w->owner;
  if (!next) {
    for (HWND h : TopLevels()) {
      if (usable(h)) {
        next = h;
        break;
      }
    }
  }
  if (next) {
    Activate(next, WA_ACTIVE);
    return;
  }
  const HWND old = s.active;
  s.active = 0;
  if (Find(old)) {
    SendMessage(old, WM_NCACTIVATE, FALSE, 0);
    SendMessage(old, WM_ACTIVATE, WA_INACTIVE, 0);
    if (s.appActive && !s.active) {
      s.appActive = false;
      SendMessage(old, WM_ACTIVATEAPP, FALSE, 0);
    }
  }
  if (s.focus && TopLevelOf(s.focus) == old) {
    const HWND f = s.focus;
    s.focus = 0;
    SendMessage(f, WM_KILLFOCUS, 0, 0);
  }
}

void LeaveTree(HWND root, const std::vector<HWND>& tree) {
  FocusState& s = Focus();
  auto inTree = [&](HWND h) { return std::find(tree.begin(), tree.end(), h) != tree.end(); };
  if (s.capture && inTree(s.capture)) s.capture = 0;
  if (s.active == root) ActivateAnother(root);
  if (s.focus && inTree(s.focus)) {
    const HWND old = s.focus;
    s.focus = 0;
    SendMessage(old, WM_KILLFOCUS, 0, 0);
  }
}

void ForgetGoneWindows() {
  FocusState& s = Focus();
  if (s.focus && !Find(s.focus)) s.focus = 0;
  if (s.active && !Find(s.active)) s.active = 0;
}

}  // namespace qor::user::internal

HWND SetFocus(HWND hwnd) {
  FocusState& s = Focus();
  if (hwnd && !Find(hwnd)) return 0;
  const HWND old = s.focus;
  if (hwnd == old) return old;
  if (hwnd) {
    const HWND top = TopLevelOf(hwnd);
    if (top != s.active) Activate(top, WA_ACTIVE);
    if (!Find(hwnd)) return old;
    if (s.focus == hwnd) return old;
  }
  const HWND current = s.focus;
  s.focus = hwnd;
  if (Find(current)) SendMessage(current, WM_KILLFOCUS, hwnd, 0);
  if (s.focus == hwnd && hwnd && Find(hwnd)) SendMessage(hwnd, WM_SETFOCUS, current, 0);
  return old;
}

HWND GetFocus() { return Focus().focus; }

HWND SetActiveWindow(HWND hwnd) {
  FocusState& s = Focus();
  const HWND old = s.active;
  Window* w = Find(hwnd);
  if (!w || !IsTopLevel(*w) || (w->style & WS_DISABLED)) return old;
  Activate(hwnd, WA_ACTIVE);
  return old;
}

HWND GetActiveWindow() { return Focus().active; }

HWND SetCapture(HWND hwnd) {
  FocusState& s = Focus();
  const HWND old = s.capture;
  if (Find(hwnd)) s.capture = hwnd;
  return old;
}

void ReleaseCapture() { Focus().capture = 0; }

HWND GetCapture() { return Focus().capture; }

UINT GetDoubleClickTime() { return 500; }
