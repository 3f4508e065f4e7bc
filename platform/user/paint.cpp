// SPDX-License-Identifier: MIT
// Invalid areas and painting. Each window keeps one invalid rectangle of
// its client area (the union of what was invalidated), whether it needs
// erasing and whether its frame needs drawing. WM_PAINT is generated for
// such a window until BeginPaint validates it; parents come before their
// children, so a child paints over its parent.
#include <algorithm>

#include "platform/user/window_dc.h"
#include "platform/user/window_table.h"

using namespace qor::user::internal;

namespace {

// Damage to windows builds up here and is turned into paint messages. The invalidate calls bring
// their area into screen coordinates and pass it to AddInvalid, which clips it, stores it and
// walks down to the visible children. NextPaint searches the window tree for pending work and
// makes a WM_PAINT without clearing anything. BeginPaint takes the pending state and returns a
// clipped DC, which EndPaint must give back. A message handler may destroy the window, so its
// pointer is looked up again before it is used after a SendMessage.
ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) {
  ScreenRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
  if (r.right <= r.left || r.bottom <= r.top) return ScreenRect{};
  return r;
}

bool Empty(const ScreenRect& r) { return r.right <= r.left || r.bottom <= r.top; }

// Adds a screen area to the window's invalid rectangle, and to its
// children's unless the window clips them.
void AddInvalid(Window& w, const ScreenRect& screenArea, bool erase) {
  const ScreenRect area = Intersect(screenArea, w.client);
  if (!Empty(area)) {
    // Stored relative to the client corner: with the client area at 100,50, a screen area from
    // 110,60 to 130,80 is kept as 10,10 to 30,30.
    const ScreenRect local{area.left - w.client.left, area.top - w.client.top,
                           area.right - w.client.left, area.bottom - w.client.top};
    if (!w.invalid) {
      w.invalidRect = local;
      w.invalid = true;
    } else {
      // The union is a bounding box and may cover pixels nobody invalidated: 0,0,10,10 joined with
      // 50,50,60,60 gives 0,0,60,60.
      w.invalidRect.left = std::min(w.invalidRect.left, local.left);
      w.invalidRect.top = std::min(w.invalidRect.top, local.top);
      w.invalidRect.right = std::max(w.invalidRect.right, local.right);
      w.invalidRect.bottom = std::max(w.invalidRect.bottom, local.bottom);
    }
    // Only ever set here, so a later call without erase does not cancel an erase that is still
    // pending.
    if (erase) w.erase = true;
  }
  if (w.style & WS_CLIPCHILDREN) return;
  // The unclipped screenArea is used for the children, so the walk goes on even when the area
  // misses this window's own client area.
  for (HWND c : w.children) {
    Window* cw = Find(c);
    if (!cw || !(cw->style & WS_VISIBLE)) continue;
    const ScreenRect overlap = Intersect(screenArea, cw->rect);
    if (Empty(overlap)) continue;
    // The overlap is measured against the child's whole rectangle, frame included, and AddInvalid
    // covers just the client part, so the frame needs its own flag.
    cw->frameDirty = true;
    AddInvalid(*cw, overlap, true);
  }
}

bool NeedsPaint(const Window& w) { return w.invalid || w.frameDirty; }

Window* FirstToPaint(HWND hwnd) {
  Window* w = Find(hwnd);
  // A hidden window hides its whole subtree from the search, whatever its children have pending.
  if (!w || !(w->style & WS_VISIBLE)) return nullptr;
  // The parent is tested before the children, so a child is not reached until its parent has been
  // validated.
  if (NeedsPaint(*w)) return w;
  // Bottom child first, so that the child on top paints last.
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
    if (Window* c = FirstToPaint(*it)) return c;
  }
  return nullptr;
}

}  // namespace

namespace qor::user::internal {

// The whole window rectangle is passed, but AddInvalid cuts it to the client area; the frame is
// redrawn only when frameDirty is set as well.
void InvalidateWhole(Window& w, bool erase, bool frame) {
  if (frame) w.frameDirty = true;
  AddInvalid(w, w.rect, erase);
}

void InvalidateScreenArea(Window& w, const ScreenRect& area, bool erase) {
  AddInvalid(w, area, erase);
}

bool NextPaint(HWND filter, MSG* out) {
  const std::vector<HWND>& z = TopLevels();
  for (auto it = z.rbegin(); it != z.rend(); ++it) {
    Window* w = FirstToPaint(*it);
    if (!w || (filter && w->handle != filter)) continue;
    *out = MakeMessage(w->handle, WM_PAINT, 0, 0);
    return true;
  }
  return false;
}

}  // namespace qor::user::internal

void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (!hwnd) {
    for (HWND h : TopLevels()) InvalidateRect(h, nullptr, erase);
    return;
  }
  Window* w = Find(hwnd);
  if (!w) return;
  if (!rect) {
    AddInvalid(*w, w->client, erase != FALSE);
    return;
  }
  const ScreenRect area{w->client.left + rect->left, w->client.top + rect->top,
                        w->client.left + rect->right, w->client.top + rect->bottom};
  AddInvalid(*w, area, erase != FALSE);
}

void ValidateRect(HWND hwnd, const RECT* rect) {
  Window* w = Find(hwnd);
  if (!w) return;
  if (!rect) {
    w->invalid = false;
    w->erase = false;
    w->invalidRect = ScreenRect{};
    return;
  }
  // One rectangle cannot hold a hole: validating shrinks it only when the
  // validated part covers it whole.
  const ScreenRect v{rect->left, rect->top, rect->right, rect->bottom};
  const ScreenRect& r = w->invalidRect;
  // With 0,0,10,10 invalid, validating 0,0,10,5 changes nothing, while validating 0,0,20,20 clears
  // it all, the pending erase included.
  if (v.left <= r.left && v.top <= r.top && v.right >= r.right && v.bottom >= r.bottom) {
    w->invalid = false;
    w->erase = false;
    w->invalidRect = ScreenRect{};
  }
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  if (rect) {
    if (w->invalid) {
      SetRect(rect, w->invalidRect.left, w->invalidRect.top, w->invalidRect.right,
              w->invalidRect.bottom);
    } else {
      SetRectEmpty(rect);
    }
  }
  // The erase happens here on request, clipped to the invalid part. The area itself stays invalid,
  // so a later BeginPaint still paints it but does not erase a second time.
  if (erase && w->invalid && w->erase) {
    HDC dc = GetDC(hwnd);
    if (dc) {
      IntersectClipRect(dc, w->invalidRect.left, w->invalidRect.top, w->invalidRect.right,
                        w->invalidRect.bottom);
      if (SendMessage(hwnd, WM_ERASEBKGND, dc, 0)) {
        // A handler that returns zero has not erased, so the flag stays set for BeginPaint.
        if (Window* again = Find(hwnd)) again->erase = false;
      }
      ReleaseDC(hwnd, dc);
    }
  }
  w = Find(hwnd);
  return (w && w->invalid) ? TRUE : FALSE;
}

void UpdateWindow(HWND hwnd) {
  Window* w = Find(hwnd);
  // Sent straight to the window procedure instead of waiting for NextPaint; children with pending
  // work are not visited.
  if (w && (w->style & WS_VISIBLE) && NeedsPaint(*w)) SendMessage(hwnd, WM_PAINT, 0, 0);
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
  Window* w = Find(hwnd);
  if (!w || !paint) return 0;
  *paint = PAINTSTRUCT{};
  if (w->frameDirty) {
    // Cleared before the message is sent, so that a frame invalidated again by the handler stays
    // marked.
    w->frameDirty = false;
    SendMessage(hwnd, WM_NCPAINT, 1, 0);
    w = Find(hwnd);
    if (!w) return 0;
  }
  // Read after WM_NCPAINT, so it includes what that handler invalidated. It is cleared before
  // WM_ERASEBKGND is sent, so anything invalidated from then on counts towards the next paint.
  const ScreenRect invalid = w->invalid ? w->invalidRect : ScreenRect{};
  const bool erase = w->erase;
  w->invalid = false;
  w->erase = false;
  w->invalidRect = ScreenRect{};

  const HDC dc = qor::user::TakeWindowDC(hwnd, qor::user::WindowDCKind::kPaint);
  if (!dc) return 0;
  // When only the frame was dirty this rectangle is empty, and so is the clip: the program's
  // drawing in the client area then has no effect.
  IntersectClipRect(dc, invalid.left, invalid.top, invalid.right, invalid.bottom);
  paint->hdc = dc;
  SetRect(&paint->rcPaint, invalid.left, invalid.top, invalid.right, invalid.bottom);
  paint->fErase = FALSE;
  if (erase && !Empty(invalid)) {
    // fErase tells the program that it must erase the background itself, which is the case when
    // the handler returned zero.
    paint->fErase = SendMessage(hwnd, WM_ERASEBKGND, dc, 0) ? FALSE : TRUE;
  }
  return dc;
}

void EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  if (!paint) return;
  qor::user::GiveBackWindowDC(hwnd, paint->hdc, qor::user::WindowDCKind::kPaint);
}
