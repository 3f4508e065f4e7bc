// Drawing helpers shared by the controls, the dialog manager and the
// window frames: solid rectangles and lines of one colour in logical
// coordinates of a DC, and the classic 3D edges.
#pragma once

#include "platform/wintypes.h"

namespace qor::user {

// Fills [left, right) x [top, bottom) with `color` through the DC's clip.
void FillSolid(HDC dc, int left, int top, int right, int bottom, COLORREF color);
inline void FillSolid(HDC dc, const RECT& r, COLORREF color) {
  FillSolid(dc, r.left, r.top, r.right, r.bottom, color);
}
// A one-pixel frame just inside `r`.
void FrameSolid(HDC dc, const RECT& r, COLORREF color);
// A pixel.
void DotSolid(HDC dc, int x, int y, COLORREF color);

// A grey button with 3D edges and a small black arrow in the middle, as
// scroll bars and drop-down lists have them.
enum class Arrow { kUp, kDown, kLeft, kRight };
void ArrowButton(HDC dc, int left, int top, int right, int bottom, Arrow arrow);

// What a control's parent answers to WM_CTLCOLOR for it: sets the DC's
// text and background colours and returns the brush to fill with. When the
// parent leaves it to the defaults (answers 0), the colours are the
// window's text on the window's background.
HBRUSH ControlColors(HWND control, HDC dc, WORD ctlType);
// The colour a brush fills with (a COLOR_* + 1 brush included); `fallback`
// for a hollow or unknown one.
COLORREF BrushFillColor(HBRUSH brush, COLORREF fallback);

// The font a control draws with: the one WM_SETFONT gave it, else the
// system font. The value is kept in the window's word at `offset`.
HFONT ControlFont(HWND control, int offset);

}  // namespace qor::user
