// SPDX-License-Identifier: MIT
// The window tree: parents, owners, children and siblings in z-order, and
// which window lies under a point.
#include <algorithm>

#include "platform/user/window_table.h"

using namespace qor::user::internal;

// Walks and edits the window tree through the records that Find gives for handles. Top-level
// windows are ordered in TopLevels() and children in their parent's children list, both with the
// frontmost first. Upward searches follow each window's parent field and downward ones the
// children lists, so SetParent changes both together. Point searches go from WindowAt, which picks
// a top-level window, down through ChildAt.
BOOL IsWindow(HWND hwnd) { return Find(hwnd) != nullptr || hwnd == kDesktop; }

BOOL IsChild(HWND parent, HWND hwnd) {
  // The climb ends at a top-level window, so owners never count as parents, and a window is not
  // its own child.
  for (Window* w = Find(hwnd); w && !IsTopLevel(*w); w = Find(w->parent)) {
    if (w->parent == parent) return TRUE;
  }
  return FALSE;
}

HWND GetDesktopWindow() { return kDesktop; }

HWND GetParent(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  return IsTopLevel(*w) ? w->owner : w->parent;
}

HWND SetParent(HWND child, HWND newParent) {
  Window* w = Find(child);
  Window* p = Find(newParent);
  if (!w || !p || IsTopLevel(*w)) return 0;
  Window* old = Find(w->parent);
  const HWND oldParent = w->parent;
  // The child keeps its place relative to its parent's client area.
  const int x = w->rect.left - (old ? old->client.left : 0);
  const int y = w->rect.top - (old ? old->client.top : 0);
  // Unlinking comes before the insertion, so a child given the parent it already has is listed
  // once and moves to the front.
  if (old) {
    old->children.erase(std::remove(old->children.begin(), old->children.end(), child),
                        old->children.end());
  }
  p->children.insert(p->children.begin(), child);
  w->parent = newParent;
  // The same place under the new parent; where both parents' client areas
  // start at the same point, nothing moves.
  MoveWindow(child, x, y, w->rect.Width(), w->rect.Height(), TRUE);
  InvalidateRect(child, nullptr, TRUE);
  return oldParent;
}

// The deepest visible window under a screen point, z-order first. A
// disabled child gives way to its parent.
static HWND ChildAt(HWND hwnd, int x, int y) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  for (HWND c : w->children) {
    Window* cw = Find(c);
    if (cw && (cw->style & WS_VISIBLE) && cw->rect.Contains(x, y)) {
      // A disabled child ends the search: siblings below it at the same point are not tried.
      if (cw->style & WS_DISABLED) return hwnd;
      return ChildAt(c, x, y);
    }
  }
  return hwnd;
}

namespace qor::user::internal {
bool CoversScreenAsSaver(const Window& w) {
  const ScreenRect screen = ScreenBounds();
  // All four edges must match exactly; a window larger than the screen does not count.
  const bool covers = w.rect.left == screen.left && w.rect.top == screen.top &&
                      w.rect.right == screen.right && w.rect.bottom == screen.bottom;
  return (w.style & WS_POPUP) && (w.exStyle & WS_EX_TOPMOST) && covers;
}

HWND ShownSaverWindow() {
  for (HWND h : TopLevels()) {
    const Window* w = Find(h);
    if (w && (w->style & WS_VISIBLE) && CoversScreenAsSaver(*w)) return h;
  }
  return 0;
}

HWND WindowAt(int x, int y) {
  for (HWND h : TopLevels()) {
    Window* w = Find(h);
    if (!w || !(w->style & WS_VISIBLE) || !LayerRectToScreen(*w, w->rect).Contains(x, y)) continue;
    // The hit test used screen coordinates, but ChildAt compares with the unconverted rects, so a
    // copy of the point is converted first.
    int lx = x, ly = y;
    ScreenToLayer(*w, &lx, &ly);
    return ChildAt(h, lx, ly);
  }
  return 0;
}
}  // namespace qor::user::internal

HWND WindowFromPoint(POINT point) {
  const HWND h = WindowAt(point.x, point.y);
  return h ? h : kDesktop;
}

HWND ChildWindowFromPoint(HWND parent, POINT clientPoint) {
  Window* w = Find(parent);
  if (!w) return 0;
  // With a client area starting at (10, 30), client point (5, 5) is tested as (15, 35). Only
  // direct children are tried, hidden and disabled ones included.
  const int x = clientPoint.x + w->client.left;
  const int y = clientPoint.y + w->client.top;
  if (!w->rect.Contains(x, y)) return 0;
  for (HWND c : w->children) {
    Window* cw = Find(c);
    if (cw && cw->rect.Contains(x, y)) return c;
  }
  return parent;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  Window* w = Find(hwnd);
  // The desktop is answered before the null check, so it needs no record of its own.
  if (hwnd == kDesktop && relation == GW_CHILD) {
    return TopLevels().empty() ? 0 : TopLevels().front();
  }
  if (!w) return 0;
  if (relation == GW_OWNER) return w->owner;
  if (relation == GW_CHILD) return w->children.empty() ? 0 : w->children.front();
  const std::vector<HWND>* siblings = nullptr;
  // A top-level window's siblings are the other top-level windows, whatever their owners.
  if (Window* p = Find(w->parent); p && !IsTopLevel(*w)) {
    siblings = &p->children;
  } else {
    siblings = &TopLevels();
  }
  auto it = std::find(siblings->begin(), siblings->end(), hwnd);
  if (it == siblings->end()) return 0;
  switch (relation) {
    case GW_HWNDFIRST: return siblings->front();
    case GW_HWNDLAST: return siblings->back();
    case GW_HWNDNEXT: return (it + 1) == siblings->end() ? 0 : *(it + 1);
    case GW_HWNDPREV: return it == siblings->begin() ? 0 : *(it - 1);
    default: return 0;
  }
}

HWND GetTopWindow(HWND hwnd) { return GetWindow(hwnd ? hwnd : kDesktop, GW_CHILD); }
