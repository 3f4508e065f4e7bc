// SPDX-License-Identifier: MIT
// GetPixel. SetPixel, the saver's hot path, is inline in gdi.h.
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"

namespace {
constexpr COLORREF kInvalidColor = 0xFFFFFFFF;
}

COLORREF GetPixel(HDC dc, int x, int y) {
  qor::gdi::DeviceContext* r = qor::gdi::LookupDC(dc);
  if (!r) return kInvalidColor;
  // 64-bit sums: no coordinate a caller passes can overflow the test.
  const int64_t sx = static_cast<int64_t>(r->originX) + x;
  const int64_t sy = static_cast<int64_t>(r->originY) + y;
  if (sx < r->clip.left || sx >= r->clip.right || sy < r->clip.top || sy >= r->clip.bottom) {
    return kInvalidColor;
  }
  const qor::host::Surface* s = r->surface;
  return qor::gdi::FromPixel(
      s->pixels[static_cast<size_t>(sy) * static_cast<size_t>(s->stride) + static_cast<size_t>(sx)]);
}
