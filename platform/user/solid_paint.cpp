// SPDX-License-Identifier: MIT
#include "platform/user/solid_paint.h"

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/user/user.h"

namespace qor::user {

// Solid drawing funnels into FillSolid, which adds the DC's origin and ignores a missing DC, a
// missing surface or an empty area; frames and dots are thin fills built on it.
void FillSolid(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
  gdi::DeviceContext* d = gdi::LookupDC(dc);
  if (!d || !d->surface || right <= left || bottom <= top) return;
  gdi::FillSurfaceRect(*d, {d->originX + left, d->originY + top, d->originX + right,
                            d->originY + bottom},
                       gdi::ToPixel(color), false);
}

void FrameSolid(HDC dc, const RECT& r, COLORREF color) {
  // The corners are filled twice, which does no harm with a solid colour.
  FillSolid(dc, r.left, r.top, r.right, r.top + 1, color);
  FillSolid(dc, r.left, r.bottom - 1, r.right, r.bottom, color);
  FillSolid(dc, r.left, r.top, r.left + 1, r.bottom, color);
  FillSolid(dc, r.right - 1, r.top, r.right, r.bottom, color);
}

void DotSolid(HDC dc, int x, int y, COLORREF color) { FillSolid(dc, x, y, x + 1, y + 1, color); }

bool BrushColorOf(HBRUSH brush, COLORREF* color) {
  // System colours are numbered from COLOR_SCROLLBAR and passed as index + 1, hence the shift.
  // This range is tested first, so a value inside it is never looked up as a brush handle.
  if (brush >= COLOR_SCROLLBAR + 1 && brush <= COLOR_BTNHIGHLIGHT + 1) {
    *color = GetSysColor(brush - 1);
    return true;
  }
  return gdi::BrushColor(brush, color);
}

}  // namespace qor::user
