// SPDX-License-Identifier: MIT
// The device-context records behind HDC handles. Inside the layer only:
// text and bitmap code draw through them as the pixel code does, and USER
// places the DCs of windows (its DC cache) with PlaceDC.
//
// A DC names a surface (its window's top-level surface, or a bitmap's
// pixels for a memory DC), an origin and a clip rectangle in that surface's
// pixels, and the drawing attributes. Logical (x, y) is surface pixel
// (originX + x, originY + y).
#pragma once

#include <array>
#include <cstddef>

#include "platform/gdi/pixel_target.h"
#include "platform/host/host.h"
#include "platform/wintypes.h"

namespace qor::gdi {

struct DeviceContext {
  bool inUse = false;
  bool memoryDC = false;
  qor::host::Surface* surface = nullptr;  // null: drawing goes nowhere
  int originX = 0;
  int originY = 0;
  int viewportX = 0;  // SetViewportOrg's offset, already part of origin
  int viewportY = 0;
  qor::host::PixelRect clip;  // surface pixels; always inside the surface

  COLORREF textColor = 0x000000;
  COLORREF bkColor = 0xFFFFFF;
  int bkMode = 2;  // OPAQUE
  int rop2 = 13;  // R2_COPYPEN
  UINT textAlign = 0;
  HBRUSH brush = 0;
  HPEN pen = 0;
  HFONT font = 0;
  HBITMAP bitmap = 0;
  int penX = 0;  // MoveTo's current position, logical
  int penY = 0;

  // SetPixel's view of the surface, origin and clip above; whatever changes
  // them calls UpdatePixelTarget.
  PixelTarget target;
};

// The DC table: a fixed array, so that a handle is one subtraction and one
// bounds test away from its record (SetPixel runs tens of thousands of
// times a frame, and this lookup is inline for it). Its records belong to
// the run going on, which clears them when it starts using them and when
// it ends (device_context.cpp).
inline constexpr HDC kDcBase = 0x8000;
inline constexpr size_t kMaxDCs = 256;
using DCTable = std::array<DeviceContext, kMaxDCs>;
inline DCTable g_deviceContexts{};

// SetPixel's view of a DC handle: for a handle that is no DC in use, one
// that draws nowhere. No branch: an unknown handle indexes a record that
// is never in use.
inline constexpr PixelTarget kNowhere{};
inline const PixelTarget& PixelTargetOf(HDC dc) {
  const size_t i = static_cast<uint16_t>(dc - kDcBase);
  return i < kMaxDCs ? g_deviceContexts[i].target : kNowhere;
}

// The record of a DC handle in use; null otherwise.
inline DeviceContext* LookupDC(HDC dc) {
  const size_t i = static_cast<size_t>(static_cast<unsigned>(dc) - kDcBase);
  if (dc < kDcBase || i >= kMaxDCs) return nullptr;
  DeviceContext& r = g_deviceContexts[i];
  return r.inUse ? &r : nullptr;
}

// A rectangle of the DC's logical coordinates in its surface's pixels.
inline qor::host::PixelRect ToSurface(const DeviceContext& dc, int left, int top, int right,
                                      int bottom) {
  return {dc.originX + left, dc.originY + top, dc.originX + right, dc.originY + bottom};
}
inline qor::host::PixelRect ToSurface(const DeviceContext& dc, const RECT& r) {
  return ToSurface(dc, r.left, r.top, r.right, r.bottom);
}

// Brings the DC's target in line with its surface, origin and clip.
void UpdatePixelTarget(DeviceContext& dc);
// Whether it is: a build with assertions checks it at every SetPixel.
bool PixelTargetIsCurrent(HDC dc);

// Takes a free record with default attributes (stock white brush, black
// pen, system font) and returns its handle; 0 when all are taken.
HDC AllocateDC();
void FreeDC(HDC dc);

// The memory DC that holds `bitmap`, 0 when none does.
HDC DCHoldingBitmap(HBITMAP bitmap);

// Points the DC at `area` of `surface`: logical (0, 0) is the area's
// top-left corner moved by the DC's viewport origin, and drawing is clipped
// to `visible` within the surface. A null surface draws nowhere.
void PlaceDC(DeviceContext& dc, qor::host::Surface* surface, qor::host::PixelRect area,
             qor::host::PixelRect visible);

// Every DC that draws into `from` draws into `to` from now on (a window
// got a new surface; null when the surface is gone).
void RetargetDCs(qor::host::Surface* from, qor::host::Surface* to);

// Fills a rectangle of surface pixels (clipped) with one pixel value, or
// inverts it when `invert` is set.
void FillSurfaceRect(DeviceContext& dc, qor::host::PixelRect r, uint32_t pixel, bool invert);

}  // namespace qor::gdi
