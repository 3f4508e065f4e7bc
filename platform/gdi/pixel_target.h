// SPDX-License-Identifier: MIT
// SetPixel's view of a device context, kept beside the DC's own fields so
// that SetPixel is a few instructions inlined into the caller's loop.
//
// A frame of the saver is tens of thousands of SetPixel calls on one window
// DC. An out-of-line call per pixel, with its handle lookup, clip test and
// changed rectangle, cost more than the rest of the frame. Here the handle
// indexes an array with no branch, the target's fields are of types that no
// pixel or point store can be taken to change (so a compiler keeps them in
// registers for a whole loop), and each store is made whatever the outcome,
// to a sink when the pixel is clipped away: nothing keeps the surface's
// count of listed points out of a register either.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/host/host.h"

namespace qor::gdi {

// Where the stores of a pixel that is clipped away go. Written, never read.
inline uint32_t g_pixelSink = 0;
inline qor::host::ListedPixel g_pointSink{};
// The surface of a DC that draws nowhere: no pixels, no list.
inline qor::host::Surface g_noSurface{};

struct PixelTarget {
  qor::host::Surface* surface = &g_noSurface;  // never null
  // The clip, logical: (x - left, y - top) lies inside width x height.
  int64_t left = 0;
  int64_t top = 0;
  uint64_t width = 0;   // 0: nothing is drawn
  uint64_t height = 0;
  // Logical (x, y) is the surface's pixel y * stride + x + base.
  int64_t stride = 0;
  int64_t base = 0;
  // The surface's pixels and list, as the surface has them.
  uint32_t* pixels = nullptr;
  qor::host::ListedPixel* list = &g_pointSink;  // room for listRoom entries
  size_t listRoom = 0;
};

}  // namespace qor::gdi
