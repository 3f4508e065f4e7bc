// SPDX-License-Identifier: MIT
// BitBlt: pixels from one DC to another, through a ternary raster
// operation. The operation's index (bits 16 to 23 of the code) is its truth
// table over pattern, source and destination: bit P*4 + S*2 + D of the index
// is the result for those three input bits, which holds for every bit of
// every pixel.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"

namespace {

using qor::gdi::DeviceContext;
using qor::host::PixelRect;

constexpr uint8_t kSourceCopy = 0xCC;  // SRCCOPY's index

bool ReadsSource(uint8_t rop3) { return (((rop3 >> 2) ^ rop3) & 0x33) != 0; }
bool ReadsPattern(uint8_t rop3) { return (((rop3 >> 4) ^ rop3) & 0x0F) != 0; }

uint32_t Combine(uint8_t rop3, uint32_t p, uint32_t s, uint32_t d) {
  uint32_t result = 0;
  for (int i = 0; i < 8; ++i) {
    if (rop3 & (1 << i)) result |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  }
  return result & 0x00FFFFFF;
}

int Clamp16(int v) { return std::clamp(v, -32768, 32767); }

}  // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSrc, int ySrc,
            DWORD rop) {
  DeviceContext* d = qor::gdi::LookupDC(dest);
  if (!d) return FALSE;
  const uint8_t rop3 = static_cast<uint8_t>(rop >> 16);
  const bool readsSource = ReadsSource(rop3);
  DeviceContext* s = readsSource ? qor::gdi::LookupDC(source) : nullptr;
  if (readsSource && !s) return FALSE;
  uint32_t pattern = 0;
  if (ReadsPattern(rop3)) {
    COLORREF brush;
    // A hollow brush paints nothing, with any operation.
    if (!qor::gdi::BrushColor(d->brush, &brush)) return TRUE;
    pattern = qor::gdi::ToPixel(brush);
  }
  x = Clamp16(x);
  y = Clamp16(y);
  width = Clamp16(width);
  height = Clamp16(height);
  if (width <= 0 || height <= 0 || !d->surface) return TRUE;

  // The destination rectangle in its surface's pixels, cut to its clip and,
  // when there is a source, to the part whose source pixels lie in the
  // source's clip. (dx, dy) takes a source pixel to its destination.
  PixelRect area{d->originX + x, d->originY + y, d->originX + x + width, d->originY + y + height};
  area.Intersect(d->clip);
  int dx = 0, dy = 0;
  if (s) {
    if (!s->surface) return TRUE;
    dx = (d->originX + x) - (s->originX + xSrc);
    dy = (d->originY + y) - (s->originY + ySrc);
    const PixelRect from{s->clip.left + dx, s->clip.top + dy, s->clip.right + dx,
                         s->clip.bottom + dy};
    area.Intersect(from);
  }
  if (area.Empty()) return TRUE;

  qor::host::Surface* out = d->surface;
  const size_t columns = static_cast<size_t>(area.right - area.left);
  // Within one surface the rectangles may overlap: read the source whole
  // before anything is written.
  std::vector<uint32_t> copy;
  const uint32_t* from = nullptr;
  size_t fromStride = 0;
  if (s) {
    const qor::host::Surface* in = s->surface;
    const size_t left = static_cast<size_t>(area.left - dx);
    const size_t top = static_cast<size_t>(area.top - dy);
    from = in->pixels + top * static_cast<size_t>(in->stride) + left;
    fromStride = static_cast<size_t>(in->stride);
    if (in == out) {
      const size_t rows = static_cast<size_t>(area.bottom - area.top);
      copy.resize(columns * rows);
      for (size_t row = 0; row < rows; ++row) {
        std::memcpy(copy.data() + row * columns, from + row * fromStride, columns * 4);
      }
      from = copy.data();
      fromStride = columns;
    }
  }
  for (int row = area.top; row < area.bottom; ++row) {
    uint32_t* to = out->pixels + static_cast<size_t>(row) * static_cast<size_t>(out->stride) +
                   static_cast<size_t>(area.left);
    const uint32_t* src = from ? from + static_cast<size_t>(row - area.top) * fromStride : nullptr;
    if (rop3 == kSourceCopy) {
      std::memcpy(to, src, columns * 4);
      continue;
    }
    for (size_t i = 0; i < columns; ++i) to[i] = Combine(rop3, pattern, src ? src[i] : 0, to[i]);
  }
  out->changed.Add(area);
  return TRUE;
}
