// SPDX-License-Identifier: MIT
// Showing, moving, sizing, stacking and enabling windows, and where they
// are and whether they show.
#include <algorithm>

#include "platform/user/window_dc.h"
#include "platform/user/window_table.h"

using namespace qor::user::internal;

namespace {

// Changes a window's place, size, stacking order, visibility and enabled state in its shared
// record, then carries the change to the host surface, device contexts, painting and activation.
// MoveWindow and SetWindowPos both go through MoveResize, while ShowWindow and SetWindowPos share
// Hide and Show. Records hold layer coordinates, so the query functions convert on the way out.
// Messages sent midway can run code that destroys the window, so a handle is looked up again
// before its record is used further.
void SetRectFrom(RECT* r, const ScreenRect& s, int dx, int dy) {
  SetRect(r, s.left - dx, s.top - dy, s.right - dx, s.bottom - dy);
}

// Children hold layer coordinates rather than offsets from their parent, so a move has to shift
// each descendant's window and client rectangles too.
void OffsetTree(Window& w, int dx, int dy) {
  w.rect.left += dx; w.rect.right += dx; w.rect.top += dy; w.rect.bottom += dy;
  w.client.left += dx; w.client.right += dx; w.client.top += dy; w.client.bottom += dy;
  for (HWND c : w.children) {
    if (Window* cw = Find(c)) OffsetTree(*cw, dx, dy);
  }
}

void ReattachTree(HWND hwnd) {
  qor::user::ReattachWindowDCs(hwnd);
  if (Window* w = Find(hwnd)) {
    // Iterates over a copy, so a change to the child list during the calls cannot invalidate the
    // loop.
    const std::vector<HWND> children = w->children;
    for (HWND c : children) ReattachTree(c);
  }
}

// Moves and sizes a window; x and y in the parent's client coordinates.
void MoveResize(HWND hwnd, int x, int y, int width, int height, bool repaint) {
  Window* w = Find(hwnd);
  if (!w) return;
  Window* p = Find(w->parent);
  const int ox = p ? p->client.left : 0;
  const int oy = p ? p->client.top : 0;
  // Window coordinates are 16-bit; clamping keeps the sums below in range.
  x = std::clamp(x, -32768, 32767);
  y = std::clamp(y, -32768, 32767);
  width = std::clamp(width, 0, 32767);
  height = std::clamp(height, 0, 32767);
  const ScreenRect oldRect = w->rect;
  const ScreenRect oldClient = w->client;
  const ScreenRect wanted{ox + x, oy + y, ox + x + width, oy + y + height};
  // An unchanged rectangle ends here, with no messages and no repaint.
  if (wanted.left == oldRect.left && wanted.top == oldRect.top &&
      wanted.right == oldRect.right && wanted.bottom == oldRect.bottom) {
    return;
  }
  // Shifts by the change of the top-left corner while w->rect is still the old one; the next line
  // then sets the new size. Storing the new rectangle first would shift it twice.
  OffsetTree(*w, wanted.left - oldRect.left, wanted.top - oldRect.top);
  w->rect = wanted;

  RECT r;
  // WM_NCCALCSIZE takes the window rectangle in parent coordinates and hands back the client
  // rectangle in the same variable. With the parent's client area at 100 and x = 10, width = 50, r
  // runs 10 to 60; an answer of 14 to 56 is stored as 114 to 156.
  SetRect(&r, wanted.left - ox, wanted.top - oy, wanted.right - ox, wanted.bottom - oy);
  {
    qor::user::PointerParam rectParam(&r);
    SendMessage(hwnd, WM_NCCALCSIZE, FALSE, rectParam.lParam());
  }
  w = Find(hwnd);
  if (!w) return;
  w->client = ScreenRect{r.left + ox, r.top + oy, std::max(r.left, r.right) + ox,
                         std::max(r.top, r.bottom) + oy};
  // This may replace the surface the tree draws into, so it comes before the device contexts are
  // reattached.
  if (IsTopLevel(*w)) UpdateSurfaceKind(*w);
  ReattachTree(hwnd);
  if (repaint) {
    InvalidateWhole(*w, true, true);
    if (p && (w->style & WS_VISIBLE)) InvalidateScreenArea(*p, oldRect, true);
  }
  // Compares client areas, not window rectangles, so a frame change alone can cause WM_SIZE or
  // WM_MOVE.
  const bool sized = oldClient.Width() != w->client.Width() ||
                     oldClient.Height() != w->client.Height();
  const bool moved = oldClient.left != w->client.left || oldClient.top != w->client.top;
  if (sized) {
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED,
                MAKELPARAM(static_cast<WORD>(w->client.Width()),
                           static_cast<WORD>(w->client.Height())));
  }
  w = Find(hwnd);
  if (moved && w) {
    const POINT at = ClientPlace(*w);
    SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
  }
}

void Hide(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w || !(w->style & WS_VISIBLE)) return;
  // Sent while WS_VISIBLE is still set, so a handler sees the window as shown.
  SendMessage(hwnd, WM_SHOWWINDOW, FALSE, 0);
  w = Find(hwnd);
  if (!w) return;
  w->style &= ~WS_VISIBLE;
  if (w->surface) qor::host::CurrentHost().ShowSurface(w->surface, false);
  if (Window* p = Find(w->parent)) InvalidateScreenArea(*p, w->rect, true);
  if (GetActiveWindow() == hwnd) ActivateAnother(hwnd);
}

// Returns whether the window still exists and is visible, not whether it was hidden before.
bool Show(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return false;
  if (w->style & WS_VISIBLE) return true;
  SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
  w = Find(hwnd);
  if (!w) return false;
  w->style |= WS_VISIBLE;
  if (w->surface) {
    qor::host::CurrentHost().ShowSurface(w->surface, true);
    // Raises the surfaces again from bottom to top, which puts the newly shown one at its z-order
    // place.
    RestackSurfaces();
  }
  InvalidateWhole(*w, true, true);
  return true;
}

}  // namespace

BOOL ShowWindow(HWND hwnd, int command) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  const BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
  if (command == SW_HIDE) {
    Hide(hwnd);
    return wasVisible;
  }
  if (!Show(hwnd)) return wasVisible;
  w = Find(hwnd);
  // Any other showing command counts as a plain show with activation. A disabled window is still
  // raised below, but not activated.
  const bool activate = command != SW_SHOWNOACTIVATE && command != SW_SHOWNA &&
                        command != SW_SHOWMINNOACTIVE;
  if (w && IsTopLevel(*w) && activate) {
    PlaceTopLevel(hwnd, HWND_TOP);
    RestackSurfaces();
    if (!(w->style & WS_DISABLED)) Activate(hwnd, WA_ACTIVE);
  }
  return wasVisible;
}

void MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  MoveResize(hwnd, x, y, width, height, repaint != FALSE);
}

void SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  Window* w = Find(hwnd);
  if (!w) return;
  if (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE)) {
    Window* p = Find(w->parent);
    const int ox = p ? p->client.left : 0;
    const int oy = p ? p->client.top : 0;
    // MoveResize adds the parent's origin again, so it is taken off here: rect.left 130 in a
    // parent at 100 gives x = 30.
    if (flags & SWP_NOMOVE) { x = w->rect.left - ox; y = w->rect.top - oy; }
    if (flags & SWP_NOSIZE) { width = w->rect.Width(); height = w->rect.Height(); }
    MoveResize(hwnd, x, y, width, height, !(flags & SWP_NOREDRAW));
    w = Find(hwnd);
    if (!w) return;
  }
  if (!(flags & SWP_NOZORDER) && IsTopLevel(*w)) {
    // The style bit must be settled before PlaceTopLevel, which picks the band from it. HWND_TOP
    // leaves the bit alone.
    if (insertAfter == HWND_TOPMOST) {
      w->exStyle |= WS_EX_TOPMOST;
    } else if (insertAfter == HWND_NOTOPMOST || insertAfter == HWND_BOTTOM) {
      w->exStyle &= ~WS_EX_TOPMOST;
    }
    PlaceTopLevel(hwnd, insertAfter);
    UpdateSurfaceKind(*w);
    RestackSurfaces();
  } else if (!(flags & SWP_NOZORDER)) {
    Window* p = Find(w->parent);
    if (p) {
      auto& z = p->children;
      // Removed before the search, so the position found stays valid. Moving C after A in {A, B,
      // C} leaves {A, B}, then gives {A, C, B}. An insertAfter that is not a sibling puts the
      // window on top.
      z.erase(std::remove(z.begin(), z.end(), hwnd), z.end());
      auto pos = z.begin();
      if (insertAfter == HWND_BOTTOM) {
        pos = z.end();
      } else if (insertAfter != HWND_TOP && insertAfter != HWND_TOPMOST &&
                 insertAfter != HWND_NOTOPMOST) {
        auto it = std::find(z.begin(), z.end(), insertAfter);
        if (it != z.end()) pos = it + 1;
      }
      z.insert(pos, hwnd);
      InvalidateWhole(*w, true, true);
    }
  }
  if (flags & SWP_HIDEWINDOW) Hide(hwnd);
  if (flags & SWP_SHOWWINDOW) Show(hwnd);
  w = Find(hwnd);
  if (w && !(flags & SWP_NOACTIVATE) && IsTopLevel(*w) && (w->style & WS_VISIBLE) &&
      !(w->style & WS_DISABLED)) {
    Activate(hwnd, WA_ACTIVE);
  }
}

// Without SWP_NOACTIVATE, this also activates a visible, enabled top-level window.
void BringWindowToTop(HWND hwnd) { SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  const BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
  // Already in the wanted state: no WM_ENABLE is sent.
  if ((enable != FALSE) == (wasDisabled == FALSE)) return wasDisabled;
  if (enable) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
    // A disabled window takes no input: no focus, no capture.
    if (GetFocus() == hwnd) SetFocus(0);
    if (GetCapture() == hwnd) ReleaseCapture();
  }
  SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled;
}

BOOL IsWindowVisible(HWND hwnd) {
  // Find returns null for the desktop, so it is answered separately.
  if (hwnd == kDesktop) return TRUE;
  return ReallyVisible(hwnd) ? TRUE : FALSE;
}

// Looks at the window's own bit only; a disabled parent does not count.
BOOL IsWindowEnabled(HWND hwnd) {
  Window* w = Find(hwnd);
  return (w && !(w->style & WS_DISABLED)) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) { (void)hwnd; return FALSE; }
BOOL IsZoomed(HWND hwnd) { (void)hwnd; return FALSE; }

void GetWindowRect(HWND hwnd, RECT* rect) {
  if (!rect) return;
  if (hwnd == kDesktop) {
    SetRectFrom(rect, ScreenBounds(), 0, 0);
    return;
  }
  Window* w = Find(hwnd);
  if (!w) return;
  // At scale 2, a top-level window from 100 to 300 is reported as 100 to 500.
  SetRectFrom(rect, LayerRectToScreen(*w, w->rect), 0, 0);
}

void GetClientRect(HWND hwnd, RECT* rect) {
  if (!rect) return;
  if (hwnd == kDesktop) {
    SetRectFrom(rect, ScreenBounds(), 0, 0);
    return;
  }
  Window* w = Find(hwnd);
  if (!w) return;
  // Stays in the window's own pixels, without scaling.
  SetRect(rect, 0, 0, w->client.Width(), w->client.Height());
}

void ClientToScreen(HWND hwnd, POINT* point) {
  Window* w = Find(hwnd);
  if (!w || !point) return;
  // Scaling counts from the top-level window's corner, so the client origin goes in first. With
  // that corner at 100, client.left 104 and scale 2, x = 10 becomes 114, then 128.
  int x = point->x + w->client.left, y = point->y + w->client.top;
  LayerToScreen(*w, &x, &y);
  point->x = static_cast<int16_t>(x);
  point->y = static_cast<int16_t>(y);
}

void ScreenToClient(HWND hwnd, POINT* point) {
  Window* w = Find(hwnd);
  if (!w || !point) return;
  int x = point->x, y = point->y;
  // The reverse order: unscale, then take off the client origin. Division rounds down, so in the
  // same window both 128 and 129 give 10, and 127 gives 9.
  ScreenToLayer(*w, &x, &y);
  point->x = static_cast<int16_t>(x - w->client.left);
  point->y = static_cast<int16_t>(y - w->client.top);
}
