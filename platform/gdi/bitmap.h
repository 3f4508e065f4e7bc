// SPDX-License-Identifier: MIT
// GDI bitmaps: memory device contexts that draw into a bitmap, and BitBlt
// between device contexts. (LoadBitmap, which makes bitmaps of the module's
// resources, is USER's.)
//
// A bitmap is device-dependent, in the display's format (24 bits a pixel).
// It is selected into one memory DC at a time, and cannot be deleted while
// a DC holds it (DeleteObject answers FALSE then).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/wintypes.h"

// What GetObject tells of a bitmap. bmBits is null for a device-dependent
// bitmap.
struct BITMAP {
  int16_t bmType;        // 0
  int16_t bmWidth;
  int16_t bmHeight;
  int16_t bmWidthBytes;  // bytes a row, always even
  BYTE bmPlanes;
  BYTE bmBitsPixel;
  void* bmBits;
};

// A memory DC for the device of `dc` (0 for the screen). It starts with a
// 1 x 1 bitmap of its own selected, which SelectObject gives back when a
// bitmap takes its place.
HDC CreateCompatibleDC(HDC dc);
// Deletes a memory DC; FALSE for any other DC (those go back through
// ReleaseDC or EndPaint).
BOOL DeleteDC(HDC dc);

// Copies the description of `object` into `buffer`, at most `count` bytes
// of it, and returns the number of bytes copied; with a null buffer, the
// size of the description. Bitmaps only (a BITMAP): 0 for other objects.
// The fields a caller reads come first, so Win16's 14-byte count fills
// every field but bmBits.
int GetObject(HGDIOBJ object, int count, void* buffer);

// Copies `width` x `height` pixels from (xSrc, ySrc) of `source` to (x, y)
// of `dest`, combined with the destination and the destination's brush by
// the raster operation (SRCCOPY, SRCPAINT, SRCAND, SRCINVERT, PATCOPY...:
// every ternary operation). Only what lies inside both DCs' clipping is
// drawn. The source may be 0 for an operation that does not read one.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSrc, int ySrc,
            DWORD rop);

namespace qor::gdi {

// A new bitmap of `width` x `height` pixels 0x00RRGGBB, rows top to bottom;
// 0 when the sizes and the pixels do not agree or the table is full.
HBITMAP MakeDisplayBitmap(int width, int height, std::vector<uint32_t> pixels);

}  // namespace qor::gdi
