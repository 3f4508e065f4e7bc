// SPDX-License-Identifier: MIT
// The table of GDI objects (brushes, pens, fonts, bitmaps) behind the
// handles. Inside the layer only: text and bitmap code keep their own data
// in `data` and, for a bitmap, the pixels in `bitmapSurface`.
#pragma once

#include <memory>

#include "platform/host/host.h"
#include "platform/wintypes.h"

namespace qor::gdi {

enum class ObjectKind : uint8_t { kFree, kBrush, kPen, kFont, kBitmap, kPalette };

struct GdiObject {
  ObjectKind kind = ObjectKind::kFree;
  // The stock index for stock objects, -1 otherwise.
  int stockIndex = -1;
  // Owned by the system (the stock objects, USER's system colour brushes):
  // DeleteObject leaves it.
  bool systemOwned = false;
  COLORREF color = 0;      // brush and pen
  bool hollow = false;     // NULL_BRUSH, NULL_PEN, PS_NULL
  int penStyle = 0;        // PS_*
  int penWidth = 1;
  // The object's own data for fonts and bitmaps, owned here and released
  // when the object is deleted.
  std::shared_ptr<void> data;
  // A bitmap's pixels, which a memory DC draws into once it is selected.
  qor::host::Surface* bitmapSurface = nullptr;
};

// Adds an object and returns its handle, 0 when the table is full.
HGDIOBJ AddObject(GdiObject object);
// The same for an object the system owns, which DeleteObject leaves.
HGDIOBJ AddSystemObject(GdiObject object);
// The object of a handle, null for an unknown or deleted handle.
GdiObject* LookupObject(HGDIOBJ handle);

// The 1 x 1 bitmap that a new memory DC holds until a bitmap of the
// program is selected into it; SelectObject gives it back then. Never
// deleted.
HBITMAP DefaultBitmap();

// The colour a brush paints; false for a hollow brush or a handle that is
// no brush.
bool BrushColor(HBRUSH brush, COLORREF* color);

// Surface pixels are 0x00RRGGBB, COLORREFs 0x00BBGGRR.
inline uint32_t ToPixel(COLORREF c) {
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
inline COLORREF FromPixel(uint32_t p) {
  return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
}

}  // namespace qor::gdi
