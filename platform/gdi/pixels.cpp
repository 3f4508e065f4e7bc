// SetPixel and GetPixel: the saver's hot path. No allocation, no map: an
// array index, a clip test, one store and the changed rectangle widened.
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"

namespace {
constexpr COLORREF kInvalidColor = 0xFFFFFFFF;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  qor::gdi::DeviceContext* r = qor::gdi::LookupDC(dc);
  if (!r) return kInvalidColor;
  // 64-bit sums: no coordinate a caller passes can overflow the test.
  const int64_t sx = static_cast<int64_t>(r->originX) + x;
  const int64_t sy = static_cast<int64_t>(r->originY) + y;
  if (sx < r->clip.left || sx >= r->clip.right || sy < r->clip.top || sy >= r->clip.bottom) {
    return kInvalidColor;
  }
  color &= 0x00FFFFFF;
  qor::host::Surface* s = r->surface;
  s->pixels[static_cast<size_t>(sy) * static_cast<size_t>(s->stride) + static_cast<size_t>(sx)] =
      qor::gdi::ToPixel(color);
  s->changed.AddPixel(sx, sy);
  return color;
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
