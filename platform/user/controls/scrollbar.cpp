// SPDX-License-Identifier: MIT
// The "scrollbar" class: a bar with an arrow button at each end and a
// square thumb between them that shows the position within the range, as
// Windows 3.1 drew it. It only reports: a press on an arrow is SB_LINEUP or
// SB_LINEDOWN, a press beside the thumb SB_PAGEUP or SB_PAGEDOWN, both
// repeated while the button is held, and dragging the thumb SB_THUMBTRACK
// with SB_THUMBPOSITION at the release; every press ends with
// SB_ENDSCROLL. The parent moves the thumb with SetScrollPos.
#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/kernel/kernel.h"
#include "platform/user/controls/classes.h"
#include "platform/user/controls/controls.h"
#include "platform/user/controls/paint.h"
#include "platform/user/solid_paint.h"
#include "platform/user/user.h"

namespace qor::user {
namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr UINT kRepeatTimer = 1;
// The first repeat waits a little longer, as a held key does.
constexpr DWORD kFirstRepeatMs = 400;
constexpr DWORD kRepeatMs = 100;

enum class Part { kNone, kLineUp, kPageUp, kThumb, kPageDown, kLineDown };

struct ScrollState {
  int minPos = 0;
  int maxPos = 0;
  int pos = 0;
  Part pressed = Part::kNone;
  // While the thumb is dragged: where the pointer took it, and the
  // position it shows.
  int grabOffset = 0;
  int trackPos = 0;
};

// A bar's state, in its window; null for any other window.
ScrollState* Find(HWND hwnd) { return WindowPrivate<ScrollState>(hwnd); }

bool Vertical(HWND hwnd) { return (static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & SBS_VERT) != 0; }

// The bar along its own axis: its length, its thickness (the size of the
// arrow buttons and the thumb), and where the thumb starts.
struct Geometry {
  int length = 0;
  int thickness = 0;
  bool hasThumb = false;
  int thumb = 0;  // from the start of the bar, black edges included

  // The thumb's start for a position; the track runs between the arrows,
  // which it overlaps by their black edge.
  int ThumbAt(const ScrollState& s, int pos) const {
    const int travel = std::max(0, length - 3 * thickness + 2);
    const int range = s.maxPos - s.minPos;
    if (range <= 0) return thickness - 1;
    return thickness - 1 + static_cast<int>(static_cast<long long>(travel) * (pos - s.minPos) / range);
  }
};

Geometry GeometryOf(HWND hwnd, const ScrollState& s) {
  RECT c;
  GetClientRect(hwnd, &c);
  Geometry g;
  const bool vertical = Vertical(hwnd);
  g.length = vertical ? c.bottom : c.right;
  g.thickness = std::min<int>(vertical ? c.right : c.bottom, g.length / 2);
  g.hasThumb = s.maxPos > s.minPos && IsWindowEnabled(hwnd) && g.length >= 3 * g.thickness - 2;
  g.thumb = g.ThumbAt(s, s.pressed == Part::kThumb ? s.trackPos : s.pos);
  return g;
}

Part PartAt(const Geometry& g, int along) {
  if (along < 0 || along >= g.length) return Part::kNone;
  if (along < g.thickness) return Part::kLineUp;
  if (along >= g.length - g.thickness) return Part::kLineDown;
  if (!g.hasThumb) return Part::kNone;
  if (along < g.thumb) return Part::kPageUp;
  if (along < g.thumb + g.thickness) return Part::kThumb;
  return Part::kPageDown;
}

void Paint(HWND hwnd, HDC dc) {
  ScrollState* s = Find(hwnd);
  if (!s) return;
  const Geometry g = GeometryOf(hwnd, *s);
  const bool vertical = Vertical(hwnd);
  // Coordinates along and across the bar, turned into the client's.
  auto fill = [&](int a0, int c0, int a1, int c1, COLORREF color) {
    if (vertical) FillSolid(dc, c0, a0, c1, a1, color);
    else FillSolid(dc, a0, c0, a1, c1, color);
  };
  auto arrow = [&](int a0, int a1, Arrow a) {
    if (vertical) ArrowButton(dc, 1, a0, g.thickness - 1, a1, a);
    else ArrowButton(dc, a0, 1, a1, g.thickness - 1, a);
  };
  const int t = g.thickness, l = g.length;
  fill(0, 0, l, t, GetSysColor(COLOR_SCROLLBAR));
  RECT all;
  GetClientRect(hwnd, &all);
  FrameSolid(dc, all, kBlack);
  // The arrow buttons, parted from the shaft by a black line.
  fill(t - 1, 0, t, t, kBlack);
  fill(l - t, 0, l - t + 1, t, kBlack);
  arrow(1, t - 1, vertical ? Arrow::kUp : Arrow::kLeft);
  arrow(l - t + 1, l - 1, vertical ? Arrow::kDown : Arrow::kRight);
  if (s->pressed == Part::kLineUp) fill(1, 1, t - 1, t - 1, GetSysColor(COLOR_BTNSHADOW));
  if (s->pressed == Part::kLineDown) fill(l - t + 1, 1, l - 1, t - 1, GetSysColor(COLOR_BTNSHADOW));
  if (!g.hasThumb) return;
  // The thumb: a raised square between two black lines.
  const int a = g.thumb;
  fill(a, 0, a + 1, t, kBlack);
  fill(a + t - 1, 0, a + t, t, kBlack);
  fill(a + 1, 1, a + t - 1, t - 1, GetSysColor(COLOR_BTNFACE));
  fill(a + 1, 1, a + t - 2, 2, GetSysColor(COLOR_BTNHIGHLIGHT));
  fill(a + 1, 1, a + 2, t - 2, GetSysColor(COLOR_BTNHIGHLIGHT));
  fill(a + 1, t - 2, a + t - 1, t - 1, GetSysColor(COLOR_BTNSHADOW));
  fill(a + t - 2, 1, a + t - 1, t - 1, GetSysColor(COLOR_BTNSHADOW));
}

void Redraw(HWND hwnd) {
  if (!IsWindowVisible(hwnd)) return;
  HDC dc = GetDC(hwnd);
  Paint(hwnd, dc);
  ReleaseDC(hwnd, dc);
}

void Report(HWND hwnd, WPARAM code, int pos) {
  const UINT message = Vertical(hwnd) ? WM_VSCROLL : WM_HSCROLL;
  SendMessage(GetParent(hwnd), message, code,
              MAKELPARAM(static_cast<WORD>(pos), static_cast<WORD>(hwnd)));
}

WPARAM CodeOf(Part part) {
  switch (part) {
    case Part::kLineUp: return SB_LINEUP;
    case Part::kPageUp: return SB_PAGEUP;
    case Part::kPageDown: return SB_PAGEDOWN;
    case Part::kLineDown: return SB_LINEDOWN;
    default: return SB_ENDSCROLL;
  }
}

int Along(HWND hwnd, LPARAM lParam) {
  const int x = static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam)));
  const int y = static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam)));
  return Vertical(hwnd) ? y : x;
}

// The position the thumb stands for with its start at `thumb`.
int PosAt(const Geometry& g, const ScrollState& s, int thumb) {
  const int travel = std::max(1, g.length - 3 * g.thickness + 2);
  const int offset = std::clamp(thumb - (g.thickness - 1), 0, travel);
  const long long range = s.maxPos - s.minPos;
  return s.minPos + static_cast<int>((range * offset + travel / 2) / travel);
}

void Press(HWND hwnd, int along) {
  ScrollState* s = Find(hwnd);
  if (!s) return;
  const Geometry g = GeometryOf(hwnd, *s);
  const Part part = PartAt(g, along);
  if (part == Part::kNone) return;
  if (static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & WS_TABSTOP) SetFocus(hwnd);
  SetCapture(hwnd);
  s = Find(hwnd);
  if (!s) return;
  s->pressed = part;
  if (part == Part::kThumb) {
    s->grabOffset = along - g.thumb;
    s->trackPos = s->pos;
    Redraw(hwnd);
    return;
  }
  Redraw(hwnd);
  Report(hwnd, CodeOf(part), 0);
  if (IsWindow(hwnd)) SetTimer(hwnd, kRepeatTimer, kFirstRepeatMs, nullptr);
}

void Repeat(HWND hwnd) {
  ScrollState* s = Find(hwnd);
  if (!s || s->pressed == Part::kNone || s->pressed == Part::kThumb) return;
  SetTimer(hwnd, kRepeatTimer, kRepeatMs, nullptr);
  // A page press repeats only while the pointer stays beside the thumb on
  // the side it was pressed: the thumb stops under the pointer.
  POINT p;
  GetCursorPos(&p);
  ScreenToClient(hwnd, &p);
  const Geometry g = GeometryOf(hwnd, *s);
  if (PartAt(g, Vertical(hwnd) ? p.y : p.x) != s->pressed) return;
  Report(hwnd, CodeOf(s->pressed), 0);
}

void Release(HWND hwnd) {
  ScrollState* s = Find(hwnd);
  if (!s || s->pressed == Part::kNone) return;
  const Part part = s->pressed;
  const int trackPos = s->trackPos;
  s->pressed = Part::kNone;
  KillTimer(hwnd, kRepeatTimer);
  if (GetCapture() == hwnd) ReleaseCapture();
  Redraw(hwnd);
  if (part == Part::kThumb) Report(hwnd, SB_THUMBPOSITION, trackPos);
  if (IsWindow(hwnd)) Report(hwnd, SB_ENDSCROLL, 0);
}

void Track(HWND hwnd, int along) {
  ScrollState* s = Find(hwnd);
  if (!s || s->pressed != Part::kThumb) return;
  const Geometry g = GeometryOf(hwnd, *s);
  const int pos = PosAt(g, *s, along - s->grabOffset);
  if (pos == s->trackPos) return;
  s->trackPos = pos;
  Redraw(hwnd);
  Report(hwnd, SB_THUMBTRACK, pos);
}

LRESULT Key(HWND hwnd, WPARAM key) {
  WPARAM code;
  switch (key) {
    case VK_UP: case VK_LEFT: code = SB_LINEUP; break;
    case VK_DOWN: case VK_RIGHT: code = SB_LINEDOWN; break;
    case VK_PRIOR: code = SB_PAGEUP; break;
    case VK_NEXT: code = SB_PAGEDOWN; break;
    case VK_HOME: code = SB_TOP; break;
    case VK_END: code = SB_BOTTOM; break;
    default: return 0;
  }
  Report(hwnd, code, 0);
  if (IsWindow(hwnd)) Report(hwnd, SB_ENDSCROLL, 0);
  return 0;
}

}  // namespace

LRESULT ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      SetWindowPrivate(hwnd, &kWindowPrivateKind<ScrollState>, std::make_shared<ScrollState>());
      return 0;
    case WM_NCDESTROY:
      ClearWindowPrivate<ScrollState>(hwnd);
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      Paint(hwnd, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_ENABLE:
      Redraw(hwnd);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      Press(hwnd, Along(hwnd, lParam));
      return 0;
    case WM_MOUSEMOVE:
      Track(hwnd, Along(hwnd, lParam));
      return 0;
    case WM_LBUTTONUP:
      Release(hwnd);
      return 0;
    case WM_TIMER:
      if (wParam == kRepeatTimer) Repeat(hwnd);
      return 0;
    case WM_KEYDOWN:
      return Key(hwnd, wParam);
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace qor::user

using qor::user::ScrollState;

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  ScrollState* s = bar == SB_CTL ? qor::user::Find(hwnd) : nullptr;
  if (!s) return 0;
  const int old = s->pos;
  s->pos = std::clamp(pos, s->minPos, std::max(s->minPos, s->maxPos));
  if (redraw && s->pos != old) qor::user::Redraw(hwnd);
  return old;
}

int GetScrollPos(HWND hwnd, int bar) {
  ScrollState* s = bar == SB_CTL ? qor::user::Find(hwnd) : nullptr;
  return s ? s->pos : 0;
}

void SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
  ScrollState* s = bar == SB_CTL ? qor::user::Find(hwnd) : nullptr;
  if (!s) return;
  s->minPos = minPos;
  s->maxPos = std::max(minPos, maxPos);
  s->pos = std::clamp(s->pos, s->minPos, s->maxPos);
  if (redraw) qor::user::Redraw(hwnd);
}

void GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos) {
  ScrollState* s = bar == SB_CTL ? qor::user::Find(hwnd) : nullptr;
  if (minPos) *minPos = s ? s->minPos : 0;
  if (maxPos) *maxPos = s ? s->maxPos : 0;
}
