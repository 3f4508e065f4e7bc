// SPDX-License-Identifier: MIT
// Bitmap objects and memory DCs. A bitmap's pixels are a surface of its
// own, which a memory DC draws into once the bitmap is selected there, just
// as a window DC draws into its window's surface.
#include "platform/gdi/bitmap.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"

namespace qor::gdi {
namespace {

// The display's format, as GetDeviceCaps(BITSPIXEL) reports it.
constexpr BYTE kDisplayBitsPixel = 24;

struct BitmapPixels {
  std::vector<uint32_t> pixels;
  host::Surface surface;
};

}  // namespace

HBITMAP MakeDisplayBitmap(int width, int height, std::vector<uint32_t> pixels) {
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height) return 0;
  auto bits = std::make_shared<BitmapPixels>();
  bits->pixels = std::move(pixels);
  bits->surface.pixels = bits->pixels.data();
  bits->surface.width = width;
  bits->surface.height = height;
  bits->surface.stride = width;
  GdiObject o;
  o.kind = ObjectKind::kBitmap;
  o.bitmapSurface = &bits->surface;
  o.data = std::move(bits);
  return AddObject(std::move(o));
}

}  // namespace qor::gdi

using qor::gdi::DeviceContext;

HDC CreateCompatibleDC(HDC dc) {
  if (dc && !qor::gdi::LookupDC(dc)) return 0;
  const HDC memory = qor::gdi::AllocateDC();
  DeviceContext* r = qor::gdi::LookupDC(memory);
  if (!r) return 0;
  r->memoryDC = true;
  SelectObject(memory, qor::gdi::DefaultBitmap());
  return memory;
}

BOOL DeleteDC(HDC dc) {
  DeviceContext* r = qor::gdi::LookupDC(dc);
  if (!r || !r->memoryDC) return FALSE;
  qor::gdi::FreeDC(dc);
  return TRUE;
}

int GetObject(HGDIOBJ object, int count, void* buffer) {
  const qor::gdi::GdiObject* o = qor::gdi::LookupObject(object);
  if (!o || o->kind != qor::gdi::ObjectKind::kBitmap || !o->bitmapSurface) return 0;
  if (!buffer) return static_cast<int>(sizeof(BITMAP));
  if (count <= 0) return 0;
  const bool isDefault = object == qor::gdi::DefaultBitmap();
  BITMAP bm;
  std::memset(&bm, 0, sizeof bm);  // the padding too: it is copied out
  bm.bmWidth = static_cast<int16_t>(o->bitmapSurface->width);
  bm.bmHeight = static_cast<int16_t>(o->bitmapSurface->height);
  bm.bmPlanes = 1;
  bm.bmBitsPixel = isDefault ? 1 : qor::gdi::kDisplayBitsPixel;
  // Rows of a device-dependent bitmap end on a 16-bit word.
  bm.bmWidthBytes = static_cast<int16_t>((bm.bmWidth * bm.bmBitsPixel + 15) / 16 * 2);
  const size_t copied = std::min(static_cast<size_t>(count), sizeof bm);
  std::memcpy(buffer, &bm, copied);
  return static_cast<int>(copied);
}
