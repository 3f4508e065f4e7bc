// SPDX-License-Identifier: MIT
// Painting in one solid colour, shared by the window frames, the controls
// and the dialog manager: rectangles, frames and pixels in logical
// coordinates of a DC, and the colour a brush fills with.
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

// The colour a brush fills with, for a brush handle or COLOR_* + 1 (a
// system colour, as class backgrounds name one); false for a hollow brush
// or a handle that is no brush.
bool BrushColorOf(HBRUSH brush, COLORREF* color);

}  // namespace qor::user
