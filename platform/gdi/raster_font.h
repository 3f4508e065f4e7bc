// SPDX-License-Identifier: MIT
// Raster fonts: the layer's text at the sizes it uses, drawn once when the
// program is built and kept in the program as bitmaps, the way the system
// fonts of Windows 3.x were raster fonts.
//
// The build scales the installed face (DejaVu Sans on Debian) with FreeType
// for every size in RasterFontSizes() and writes the result out as source
// (tools/fonts). Every host draws text from these, so a screenshot is the
// same pixels on every machine, and a build without FreeType (Windows)
// still has its text.
#pragma once

#include <cstdint>
#include <span>

#include "platform/gdi/font_face.h"

namespace qor::gdi {

// A size the layer asks for: the fields of FontRequest that pick glyphs.
struct RasterFontSize {
  const char* faceName;
  int height;  // as lfHeight
  int weight;
  bool italic;
};

// The sizes of the system font, the dialog font, the stock fonts, the
// marks of the message-box icons and the help window's text.
std::span<const RasterFontSize> RasterFontSizes();

struct RasterGlyph {
  int16_t advance;
  int16_t left;
  int16_t top;
  uint8_t width;
  uint8_t rows;
  // Where its rows start in the font's bits: each row is (width + 7) / 8
  // bytes, most significant bit leftmost.
  uint32_t offset;
};

struct RasterFont {
  const char* family;  // GenericFamily of the face asked for
  int height;
  int weight;
  bool italic;
  // The metrics (face name included) as FreeType measured them.
  int cellHeight, ascent, descent, internalLeading, externalLeading;
  int aveCharWidth, maxCharWidth;
  bool fixedPitch;
  const char* faceName;
  const RasterGlyph* glyphs;  // 256, by code page 1252 character
  const uint8_t* bits;
};

// The fonts the build made (generated source).
std::span<const RasterFont> RasterFonts();

// The raster font made for exactly this request, or null. The width must
// be the face's own (0); underline and strike-out do not change glyphs.
const RasterFont* ExactRasterFont(const FontRequest& request);
// The raster font nearest to the request: the same family if there is one,
// then the nearest em height, then the nearest weight. Null only when the
// build made none.
const RasterFont* NearestRasterFont(const FontRequest& request);

// The metrics and one glyph of a raster font, as FontFace holds them.
FontMetrics RasterFontMetrics(const RasterFont& font, const FontRequest& request);
Glyph RasterFontGlyph(const RasterFont& font, uint8_t ch);

}  // namespace qor::gdi
