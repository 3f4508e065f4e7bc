// SPDX-License-Identifier: MIT
// Logical fonts: CreateFont and CreateFontIndirect keep a LOGFONT in the
// object table; the face behind it is found when text is first drawn.
#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/gdi/font_face.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"

namespace qor::gdi {
namespace {

// The record starts zeroed and the copy stops one byte short of the array, so the face name always
// ends in a null. Height and weight are narrowed without clamping, so callers must pass values
// that fit 16 bits.
LOGFONT MakeLogFont(int height, int weight, BYTE pitchAndFamily, const char* face) {
  LOGFONT lf{};
  lf.lfHeight = static_cast<int16_t>(height);
  lf.lfWeight = static_cast<int16_t>(weight);
  lf.lfCharSet = ANSI_CHARSET;
  lf.lfPitchAndFamily = pitchAndFamily;
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return lf;
}

// What the stock fonts are: the system font is the bold sans of the
// classic look with a 16-pixel cell; the fixed fonts are monospace.
LOGFONT StockLogFont(int stockIndex) {
  switch (stockIndex) {
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT:
      // A negative height asks for the height of the characters, a positive one for that of the
      // whole cell, as the system font's 16 does.
      return MakeLogFont(-11, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier");
    case ANSI_VAR_FONT:
      return MakeLogFont(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "Helv");
    default:
      return SystemLogFont();
  }
}

// Finds a description for any handle: a created font has its own LOGFONT in `data`, a stock font
// has none and goes by its index, and a handle that is no font gets the system font. Text can
// therefore be drawn whatever is selected.
LOGFONT LogFontOf(HFONT font) {
  const GdiObject* object = LookupObject(font);
  if (object && object->kind == ObjectKind::kFont) {
    if (object->data) return *static_cast<const LOGFONT*>(object->data.get());
    return StockLogFont(object->stockIndex);
  }
  return SystemLogFont();
}

}  // namespace

LOGFONT SystemLogFont() { return MakeLogFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System"); }

FontFace& FaceOfFont(HFONT font) {
  const LOGFONT lf = LogFontOf(font);
  FontRequest request;
  // The length is bounded by the array, so a name that fills it without a null is not read past
  // its end.
  request.faceName.assign(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
  request.height = lf.lfHeight;
  // A negative width is treated as 0, the value for a width the caller leaves open.
  request.width = std::max<int>(lf.lfWidth, 0);
  // FW_DONTCARE is 0, so it is replaced with a real weight before a face is looked up.
  request.weight = lf.lfWeight == FW_DONTCARE ? FW_NORMAL : lf.lfWeight;
  request.italic = lf.lfItalic != 0;
  request.underline = lf.lfUnderline != 0;
  request.strikeOut = lf.lfStrikeOut != 0;
  return FontFace::For(request);
}

}  // namespace qor::gdi

HFONT CreateFontIndirect(const LOGFONT* logFont) {
  if (!logFont) return 0;
  qor::gdi::GdiObject object;
  object.kind = qor::gdi::ObjectKind::kFont;
  // The object owns a copy, so the caller may change or free its LOGFONT afterwards. The last byte
  // of the name is forced to null because the caller's array may lack one.
  auto copy = std::make_shared<LOGFONT>(*logFont);
  copy->lfFaceName[LF_FACESIZE - 1] = 0;
  object.data = copy;
  return qor::gdi::AddObject(std::move(object));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight,
                 BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                 BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCSTR faceName) {
  LOGFONT lf{};
  // Clamps where a plain cast would wrap: a height of 40000 becomes 32767 and not -25536, which
  // would also change its meaning through the sign.
  auto clamp16 = [](int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); };
  lf.lfHeight = clamp16(height);
  lf.lfWidth = clamp16(width);
  lf.lfEscapement = clamp16(escapement);
  lf.lfOrientation = clamp16(orientation);
  lf.lfWeight = clamp16(weight);
  lf.lfItalic = italic;
  lf.lfUnderline = underline;
  lf.lfStrikeOut = strikeOut;
  lf.lfCharSet = charSet;
  lf.lfOutPrecision = outPrecision;
  lf.lfClipPrecision = clipPrecision;
  lf.lfQuality = quality;
  lf.lfPitchAndFamily = pitchAndFamily;
  // A null name leaves the zeroed array as an empty string. A longer name is cut to LF_FACESIZE -
  // 1 characters, with the final null kept.
  if (faceName) std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}
