// SPDX-License-Identifier: MIT
// GDI: device contexts, device capabilities, stock and solid objects,
// pixels, lines, rectangles and PatBlt. Fonts and TextOut are in
// platform/gdi/text.h. The DCs of windows, FillRect and DrawText are
// USER's (platform/user).
//
// A device context draws into the pixel surface of its window's top-level
// window, through an origin and a clip rectangle. SetPixel is the saver's
// hot path, inline below (see pixel_target.h).
#pragma once

#include <cassert>

#include "platform/gdi/device_context.h"
#include "platform/wintypes.h"

// ---- Device contexts ----

inline constexpr int DRIVERVERSION = 0;
inline constexpr int TECHNOLOGY = 2;
inline constexpr int HORZSIZE = 4;
inline constexpr int VERTSIZE = 6;
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;
inline constexpr int NUMBRUSHES = 16;
inline constexpr int NUMPENS = 18;
inline constexpr int NUMFONTS = 22;
inline constexpr int NUMCOLORS = 24;
inline constexpr int RASTERCAPS = 38;
inline constexpr int ASPECTX = 40;
inline constexpr int ASPECTY = 42;
inline constexpr int ASPECTXY = 44;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
inline constexpr int SIZEPALETTE = 104;
inline constexpr int COLORRES = 108;
inline constexpr int DT_RASDISPLAY = 1;  // TECHNOLOGY
int GetDeviceCaps(HDC dc, int index);

// Clipping, in logical coordinates.
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int ERROR = 0;
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int GetClipBox(HDC dc, RECT* rect);
// Moves the origin: logical (0, 0) lands on device (x, y). Returns the old.
DWORD SetViewportOrg(HDC dc, int x, int y);
DWORD GetViewportOrg(HDC dc);

// ---- Objects ----

inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = 5;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int OEM_FIXED_FONT = 10;
inline constexpr int ANSI_FIXED_FONT = 11;
inline constexpr int ANSI_VAR_FONT = 12;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEVICE_DEFAULT_FONT = 14;
inline constexpr int DEFAULT_PALETTE = 15;
inline constexpr int SYSTEM_FIXED_FONT = 16;
// 0 for an index that names no stock object.
HGDIOBJ GetStockObject(int index);

inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_DASHDOT = 3;
inline constexpr int PS_DASHDOTDOT = 4;
inline constexpr int PS_NULL = 5;
inline constexpr int PS_INSIDEFRAME = 6;

HBRUSH CreateSolidBrush(COLORREF color);
HPEN CreatePen(int style, int width, COLORREF color);
// Returns the object it replaces in the DC, 0 on failure.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Stock objects are never deleted (TRUE, nothing happens).
BOOL DeleteObject(HGDIOBJ object);

// ---- Pixels, lines, rectangles ----

// Returns the colour set, -1 (as COLORREF 0xFFFFFFFF) when the point is
// clipped away or the handle is no DC.
inline COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  assert(qor::gdi::PixelTargetIsCurrent(dc));
  const qor::gdi::PixelTarget& t = qor::gdi::PixelTargetOf(dc);
  qor::host::Surface& s = *t.surface;
  const bool inside = (static_cast<uint64_t>(x - t.left) < t.width) &
                      (static_cast<uint64_t>(y - t.top) < t.height);
  const int64_t offset = y * t.stride + x + t.base;
  // 0x00BBGGRR to the surface's 0x00RRGGBB.
  const uint32_t value = __builtin_bswap32(color) >> 8;
  *(inside ? t.pixels + offset : &qor::gdi::g_pixelSink) = value;
  // The pixel joins the surface's list, with its value, while there is
  // room; the count goes on, and beyond the room it says that the list ran
  // over.
  const size_t n = s.changedPointCount;
  qor::host::ListedPixel* entry = (inside & (n < t.listRoom)) ? t.list + n : &qor::gdi::g_pointSink;
  entry->offset = static_cast<uint32_t>(offset);
  entry->value = value;
  s.changedPointCount = n + inside;
  return inside ? color & 0x00FFFFFF : 0xFFFFFFFF;
}
COLORREF GetPixel(HDC dc, int x, int y);

// Line drawing modes.
inline constexpr int R2_BLACK = 1;
inline constexpr int R2_NOT = 6;
inline constexpr int R2_XORPEN = 7;
inline constexpr int R2_NOP = 11;
inline constexpr int R2_COPYPEN = 13;
inline constexpr int R2_WHITE = 16;
int SetROP2(HDC dc, int mode);
int GetROP2(HDC dc);

// Win16's MoveTo returns the previous position, x in the low word.
DWORD MoveTo(HDC dc, int x, int y);
// Draws from the current position up to, not including, (x, y).
BOOL LineTo(HDC dc, int x, int y);
// The pen draws the outline, the brush fills the inside; the right and
// bottom edges are outside.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);

// Raster operations of PatBlt and BitBlt.
inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD SRCPAINT = 0x00EE0086;
inline constexpr DWORD SRCAND = 0x008800C6;
inline constexpr DWORD SRCINVERT = 0x00660046;
inline constexpr DWORD SRCERASE = 0x00440328;
inline constexpr DWORD NOTSRCCOPY = 0x00330008;
inline constexpr DWORD NOTSRCERASE = 0x001100A6;
inline constexpr DWORD MERGECOPY = 0x00C000CA;
inline constexpr DWORD MERGEPAINT = 0x00BB0226;
inline constexpr DWORD PATCOPY = 0x00F00021;
inline constexpr DWORD PATPAINT = 0x00FB0A09;
inline constexpr DWORD PATINVERT = 0x005A0049;
inline constexpr DWORD DSTINVERT = 0x00550009;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;
// PATCOPY, PATINVERT, DSTINVERT, BLACKNESS and WHITENESS.
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
