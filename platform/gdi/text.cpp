// SPDX-License-Identifier: MIT
// TextOut, extents, metrics and the text attributes of a DC.
#include <algorithm>
#include <cstring>

#include "platform/gdi/device_context.h"
#include "platform/gdi/font_face.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "platform/gdi/text_render.h"

namespace qor::gdi {
namespace {

// A negative count means the text is null-terminated, so -1 with "Help" gives 4. Null text counts
// as empty whatever count says, which keeps strlen off a null pointer.
int LengthOf(LPCSTR text, int count) {
  if (!text) return 0;
  if (count < 0) return static_cast<int>(std::strlen(text));
  return count;
}

}  // namespace
}  // namespace qor::gdi

using qor::gdi::DeviceContext;
using qor::gdi::FaceOfFont;
using qor::gdi::FontFace;
using qor::gdi::LookupDC;

// Turns the reference point into the top left of the cell by way of the alignment flags, then
// fills the background and draws the glyphs over it.
BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int count) {
  DeviceContext* d = LookupDC(dc);
  if (!d) return FALSE;
  count = qor::gdi::LengthOf(text, count);
  FontFace& face = FaceOfFont(d->font);
  const qor::gdi::FontMetrics& m = face.Metrics();
  const int width = face.Extent(text, count);
  // In this mode the caller's x and y are ignored and the DC's pen position is used instead.
  if (d->textAlign & TA_UPDATECP) {
    x = d->penX;
    y = d->penY;
  }
  const UINT horizontal = d->textAlign & TA_CENTER;  // TA_CENTER covers both bits
  // TA_CENTER (6) contains the TA_RIGHT bit (2), so the whole value is compared. With x 100 and
  // width 31, centred text starts at 85 and right-aligned text at 69.
  if (horizontal == TA_CENTER) x -= width / 2;
  else if (horizontal == TA_RIGHT) x -= width;
  // TA_BASELINE (24) contains the TA_BOTTOM bit (8), so it must be tested first and in full, or
  // baseline text would be placed by its bottom edge.
  if ((d->textAlign & TA_BASELINE) == TA_BASELINE) y -= m.ascent;
  else if (d->textAlign & TA_BOTTOM) y -= m.height;
  // Done before the early return, so the pen moves even on a DC that has no surface to draw on.
  if (d->textAlign & TA_UPDATECP) d->penX = x + width;
  if (!d->surface || count == 0) return TRUE;
  // The fill must precede the glyphs, which it would otherwise cover.
  if (d->bkMode == OPAQUE)
    qor::gdi::FillSurfaceRect(*d, qor::gdi::ToSurface(*d, x, y, x + width, y + m.height),
                              qor::gdi::ToPixel(d->bkColor), false);
  qor::gdi::GlyphRun run;
  run.text = text;
  run.count = count;
  run.x = d->originX + x;
  run.top = d->originY + y;
  qor::gdi::DrawGlyphRun(*d->surface, d->clip, face, run, d->textColor);
  return TRUE;
}

BOOL GetTextExtentPoint(HDC dc, LPCSTR text, int count, SIZE* size) {
  DeviceContext* d = LookupDC(dc);
  if (!d || !size) return FALSE;
  FontFace& face = FaceOfFont(d->font);
  const int width = face.Extent(text, qor::gdi::LengthOf(text, count));
  // Capped because the cast to 16 bits would wrap: a width of 40000 would come out as -25536.
  size->cx = static_cast<int16_t>(std::min(width, 32767));
  size->cy = static_cast<int16_t>(face.Metrics().height);
  return TRUE;
}

// Packs the two sizes into one value: 50 wide and 13 high gives 13 * 65536 + 50 = 852018. A failed
// call gives 0.
DWORD GetTextExtent(HDC dc, LPCSTR text, int count) {
  SIZE size{0, 0};
  if (!GetTextExtentPoint(dc, text, count, &size)) return 0;
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(size.cx), static_cast<WORD>(size.cy)));
}

// Narrows the face's metrics to the 16-bit and byte fields of TEXTMETRIC. On failure *tm is left
// untouched.
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* tm) {
  DeviceContext* d = LookupDC(dc);
  if (!d || !tm) return FALSE;
  const qor::gdi::FontMetrics& m = FaceOfFont(d->font).Metrics();
  *tm = TEXTMETRIC{};
  tm->tmHeight = static_cast<int16_t>(m.height);
  tm->tmAscent = static_cast<int16_t>(m.ascent);
  tm->tmDescent = static_cast<int16_t>(m.descent);
  tm->tmInternalLeading = static_cast<int16_t>(m.internalLeading);
  tm->tmExternalLeading = static_cast<int16_t>(m.externalLeading);
  tm->tmAveCharWidth = static_cast<int16_t>(m.aveCharWidth);
  tm->tmMaxCharWidth = static_cast<int16_t>(m.maxCharWidth);
  tm->tmWeight = static_cast<int16_t>(m.weight);
  tm->tmItalic = m.italic ? 1 : 0;
  tm->tmUnderlined = m.underline ? 1 : 0;
  tm->tmStruckOut = m.strikeOut ? 1 : 0;
  tm->tmFirstChar = 0x20;
  tm->tmLastChar = 0xFF;
  tm->tmDefaultChar = 0x80;
  tm->tmBreakChar = 0x20;
  // The "fixed pitch" bit is set for a variable-pitch font, as documented.
  tm->tmPitchAndFamily = static_cast<BYTE>((m.fixedPitch ? 0 : TMPF_FIXED_PITCH) |
                                           (m.fixedPitch ? FF_MODERN : FF_SWISS));
  tm->tmCharSet = ANSI_CHARSET;
  tm->tmOverhang = 0;
  tm->tmDigitizedAspectX = 96;
  tm->tmDigitizedAspectY = 96;
  return TRUE;
}

// Returns the previous colour so that the caller can restore it. The 0 for an unknown DC is also
// the value of black, so it does not by itself show failure.
COLORREF SetTextColor(HDC dc, COLORREF color) {
  DeviceContext* d = LookupDC(dc);
  if (!d) return 0;
  const COLORREF old = d->textColor;
  // Keeps the three colour bytes and drops the high byte, so GetTextColor may return less than was
  // passed in.
  d->textColor = color & 0x00FFFFFF;
  return old;
}

COLORREF GetTextColor(HDC dc) {
  DeviceContext* d = LookupDC(dc);
  return d ? d->textColor : 0;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
  DeviceContext* d = LookupDC(dc);
  if (!d) return 0;
  const COLORREF old = d->bkColor;
  d->bkColor = color & 0x00FFFFFF;
  return old;
}

COLORREF GetBkColor(HDC dc) {
  DeviceContext* d = LookupDC(dc);
  return d ? d->bkColor : 0;
}

// Neither mode is 0, so a return of 0 clearly means a bad DC or an unknown mode, and the DC is
// then unchanged.
int SetBkMode(HDC dc, int mode) {
  DeviceContext* d = LookupDC(dc);
  if (!d || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  const int old = d->bkMode;
  d->bkMode = mode;
  return old;
}

int GetBkMode(HDC dc) {
  DeviceContext* d = LookupDC(dc);
  return d ? d->bkMode : 0;
}

// Stores the flags unchecked; TextOut interprets them. The 0 for an unknown DC equals TA_LEFT with
// TA_TOP, so it cannot be told from that alignment.
UINT SetTextAlign(HDC dc, UINT align) {
  DeviceContext* d = LookupDC(dc);
  if (!d) return 0;
  const UINT old = d->textAlign;
  d->textAlign = align;
  return old;
}

UINT GetTextAlign(HDC dc) {
  DeviceContext* d = LookupDC(dc);
  return d ? d->textAlign : 0;
}
