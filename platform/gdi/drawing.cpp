// SPDX-License-Identifier: MIT
// Lines and rectangles through a DC: pens, brushes and the line drawing
// modes. Pens draw one pixel wide whatever their width.
#include <cstdlib>

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"

namespace {

using qor::gdi::DeviceContext;
using qor::host::PixelRect;

// The pen's pixel under the DC's line drawing mode.
void PenPixel(DeviceContext& dc, int sx, int sy, uint32_t pen) {
  // The one bounds check before the write: the clip lies inside the surface and its right and
  // bottom edges are exclusive. It is empty when there is no surface, so the pointer is not
  // touched then.
  if (sx < dc.clip.left || sx >= dc.clip.right || sy < dc.clip.top || sy >= dc.clip.bottom) {
    return;
  }
  uint32_t& p =
      dc.surface->pixels[static_cast<size_t>(sy) * static_cast<size_t>(dc.surface->stride) +
                         static_cast<size_t>(sx)];
  switch (dc.rop2) {
    case R2_BLACK: p = 0; break;
    case R2_WHITE: p = 0x00FFFFFF; break;
    case R2_NOT: p ^= 0x00FFFFFF; break;
    case R2_XORPEN: p ^= pen; break;
    // Returns instead of breaking, so an untouched pixel is not reported as changed.
    case R2_NOP: return;
    // Modes not listed above store the pen's colour as it is, R2_COPYPEN, the default, among them.
    default: p = pen; break;
  }
  dc.surface->changed.AddPixel(sx, sy);
}

bool PenOf(const DeviceContext& dc, uint32_t* pixel) {
  const qor::gdi::GdiObject* pen = qor::gdi::LookupObject(dc.pen);
  // A hollow pen counts as no pen. *pixel is left unset then, so callers must test the result
  // before using it.
  if (!pen || pen->kind != qor::gdi::ObjectKind::kPen || pen->hollow) return false;
  *pixel = qor::gdi::ToPixel(pen->color);
  return true;
}

// Bresenham from (x0, y0) up to, not including, (x1, y1).
void Line(DeviceContext& dc, int x0, int y0, int x1, int y1, uint32_t pen) {
  // dy is kept negative so that one error term serves both axes. From (0, 0) to (4, 2) dx is 4, dy
  // is -2 and err starts at 2; the pixels drawn are (0, 0), (1, 1), (2, 1) and (3, 2).
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  // Leaving out the end point means joined LineTo calls draw a shared corner once, which matters
  // under R2_XORPEN and R2_NOT, where a second write would undo the first. A line of no length
  // draws nothing.
  while (x0 != x1 || y0 != y1) {
    PenPixel(dc, dc.originX + x0, dc.originY + y0, pen);
    int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x0 += sx; }
    if (e2 <= dx) { err += dx; y0 += sy; }
  }
}

}  // namespace

DWORD MoveTo(HDC dc, int x, int y) {
  DeviceContext* r = qor::gdi::LookupDC(dc);
  if (!r) return 0;
  // The position is stored as full ints, but the returned one keeps only the low 16 bits of each.
  // A result of 0 can mean a bad handle or an old position of (0, 0).
  DWORD old = MAKELONG(static_cast<WORD>(r->penX), static_cast<WORD>(r->penY));
  r->penX = x;
  r->penY = y;
  return old;
}

BOOL LineTo(HDC dc, int x, int y) {
  DeviceContext* r = qor::gdi::LookupDC(dc);
  if (!r) return FALSE;
  uint32_t pen;
  if (r->surface && PenOf(*r, &pen)) Line(*r, r->penX, r->penY, x, y, pen);
  // The position moves even when a missing surface or a hollow pen kept the line from being drawn.
  r->penX = x;
  r->penY = y;
  return TRUE;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  DeviceContext* r = qor::gdi::LookupDC(dc);
  if (!r) return FALSE;
  if (!r->surface) return TRUE;
  uint32_t pen;
  const bool hasPen = PenOf(*r, &pen);
  COLORREF brush;
  if (qor::gdi::BrushColor(r->brush, &brush)) {
    // Without a pen the filled area is one pixel smaller to the right and
    // below, as the outline would have covered it.
    PixelRect inside = hasPen ? ToSurface(*r, left + 1, top + 1, right - 1, bottom - 1)
                              : ToSurface(*r, left, top, right - 1, bottom - 1);
    qor::gdi::FillSurfaceRect(*r, inside, qor::gdi::ToPixel(brush), false);
  }
  // The right and bottom edges are exclusive: left 10 and right 20 put the outline on columns 10
  // and 19, with the fill on 11 to 18.
  if (hasPen && right > left && bottom > top) {
    for (int x = left; x < right; ++x) {
      PenPixel(*r, r->originX + x, r->originY + top, pen);
      // A rectangle one pixel high has a single edge row; drawing it twice would cancel it under
      // an XOR mode.
      if (bottom - 1 > top) PenPixel(*r, r->originX + x, r->originY + bottom - 1, pen);
    }
    // Starts below the top row and stops above the bottom one, whose corners are already drawn, so
    // each outline pixel is written once.
    for (int y = top + 1; y < bottom - 1; ++y) {
      PenPixel(*r, r->originX + left, r->originY + y, pen);
      if (right - 1 > left) PenPixel(*r, r->originX + right - 1, r->originY + y, pen);
    }
  }
  return TRUE;
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  DeviceContext* r = qor::gdi::LookupDC(dc);
  if (!r) return FALSE;
  // The device is 16-bit: larger values mean nothing and must not overflow.
  auto clamp16 = [](int v) { return v < -32768 ? -32768 : v > 32767 ? 32767 : v; };
  x = clamp16(x);
  y = clamp16(y);
  width = clamp16(width);
  height = clamp16(height);
  // A negative extent reaches to the left of or above the point.
  if (width < 0) { x += width; width = -width; }
  // y 50 with height -20 becomes y 30 with height 20, rows 30 to 49. This has to come before
  // ToSurface, as a rectangle with its edges swapped would count as empty.
  if (height < 0) { y += height; height = -height; }
  PixelRect area = ToSurface(*r, x, y, x + width, y + height);
  COLORREF brush = 0;
  switch (rop) {
    case PATCOPY:
      // A brush without a colour paints nothing, and the call still succeeds.
      if (qor::gdi::BrushColor(r->brush, &brush)) {
        qor::gdi::FillSurfaceRect(*r, area, qor::gdi::ToPixel(brush), false);
      }
      return TRUE;
    case PATINVERT: {
      if (!qor::gdi::BrushColor(r->brush, &brush) || !r->surface) return TRUE;
      const uint32_t pen = qor::gdi::ToPixel(brush);
      // PenPixel takes its operation from the DC, so the brush is XORed in by borrowing the line
      // mode for the loop. The caller's mode must be put back before returning.
      const int saved = r->rop2;
      r->rop2 = R2_XORPEN;
      for (int yy = area.top; yy < area.bottom; ++yy) {
        for (int xx = area.left; xx < area.right; ++xx) PenPixel(*r, xx, yy, pen);
      }
      r->rop2 = saved;
      return TRUE;
    }
    case DSTINVERT: qor::gdi::FillSurfaceRect(*r, area, 0, true); return TRUE;
    case BLACKNESS: qor::gdi::FillSurfaceRect(*r, area, 0, false); return TRUE;
    case WHITENESS: qor::gdi::FillSurfaceRect(*r, area, 0x00FFFFFF, false); return TRUE;
    // Raster operations other than these five are refused with nothing drawn.
    default: return FALSE;
  }
}
