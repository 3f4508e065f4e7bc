// SPDX-License-Identifier: MIT
// FillRect, FrameRect, InvertRect and DrawFocusRect, drawn into the DC's
// surface through its origin and clip.
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/user/drawing.h"
#include "platform/user/solid_paint.h"
#include "platform/user/user.h"

namespace {

using qor::gdi::DeviceContext;
using qor::host::PixelRect;

// Draws the one-pixel border as strips that do not overlap: the top and bottom rows take the
// corners and the sides fill only the rows between. For {0, 0, 4, 3} that is rows 0 and 2 in full,
// then columns 0 and 3 in row 1.
void Frame(DeviceContext& dc, PixelRect r, uint32_t pixel) {
  if (r.Empty()) return;
  qor::gdi::FillSurfaceRect(dc, {r.left, r.top, r.right, r.top + 1}, pixel, false);
  if (r.bottom - r.top > 1) {
    qor::gdi::FillSurfaceRect(dc, {r.left, r.bottom - 1, r.right, r.bottom}, pixel, false);
  }
  if (r.bottom - r.top > 2) {
    qor::gdi::FillSurfaceRect(dc, {r.left, r.top + 1, r.left + 1, r.bottom - 1}, pixel, false);
    if (r.right - r.left > 1) {
      qor::gdi::FillSurfaceRect(dc, {r.right - 1, r.top + 1, r.right, r.bottom - 1}, pixel,
                                false);
    }
  }
}

}  // namespace

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  DeviceContext* r = qor::gdi::LookupDC(dc);
  COLORREF color;
  // BrushColorOf comes last because color is set by it alone; a brush it refuses, such as a hollow
  // one, draws nothing and returns 0.
  if (!r || !rect || !qor::user::BrushColorOf(brush, &color)) return 0;
  qor::gdi::FillSurfaceRect(*r, qor::gdi::ToSurface(*r, *rect), qor::gdi::ToPixel(color), false);
  return 1;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
  DeviceContext* r = qor::gdi::LookupDC(dc);
  COLORREF color;
  if (!r || !rect || !qor::user::BrushColorOf(brush, &color)) return 0;
  Frame(*r, qor::gdi::ToSurface(*r, *rect), qor::gdi::ToPixel(color));
  return 1;
}

void InvertRect(HDC dc, const RECT* rect) {
  DeviceContext* r = qor::gdi::LookupDC(dc);
  if (!r || !rect) return;
  qor::gdi::FillSurfaceRect(*r, qor::gdi::ToSurface(*r, *rect), 0, true);
}

void DrawFocusRect(HDC dc, const RECT* rect) {
  DeviceContext* r = qor::gdi::LookupDC(dc);
  // Without the empty test, a rectangle of zero width but some height would still get dots from
  // the vertical loop.
  if (!r || !rect || !r->surface || IsRectEmpty(rect)) return;
  // A dotted frame drawn by inverting every other pixel, so that drawing it
  // twice takes it away again.
  auto dot = [&](int x, int y) {
    // Parity is taken before the origin is added, so the pattern stays fixed to the DC's logical
    // coordinates.
    if (((x + y) & 1) != 0) return;
    const int sx = r->originX + x, sy = r->originY + y;
    qor::gdi::FillSurfaceRect(*r, {sx, sy, sx + 1, sy + 1}, 0, true);
  };
  for (int x = rect->left; x < rect->right; ++x) {
    dot(x, rect->top);
    // In a rectangle one pixel high both rows coincide, and a second inversion would erase the
    // dots.
    if (rect->bottom - 1 > rect->top) dot(x, rect->bottom - 1);
  }
  // Starts and stops one row inside, since the corners were already inverted above.
  for (int y = rect->top + 1; y < rect->bottom - 1; ++y) {
    dot(rect->left, y);
    if (rect->right - 1 > rect->left) dot(rect->right - 1, y);
  }
}
