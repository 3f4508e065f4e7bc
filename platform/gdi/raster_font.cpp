// SPDX-License-Identifier: MIT
#include "platform/gdi/raster_font.h"

#include <cstdlib>
#include <string>
#include <tuple>

#include "platform/gdi/font_family.h"

namespace qor::gdi {
namespace {

// lfHeight 0 asks for the system font's 16-pixel cell.
constexpr int kDefaultCellHeight = 16;

// The default is positive, so a request for 0 is measured as a cell height and not as an em.
int HeightAskedFor(const FontRequest& request) {
  return request.height == 0 ? kDefaultCellHeight : request.height;
}

// How far a font is from the height asked for, in the measure the request
// uses: the em for a negative height, the cell for a positive one.
int HeightDistance(const RasterFont& font, int height) {
  // A font with a 13-pixel cell and 2 pixels of internal leading has an em of 11, so it is 0 away
  // from a request for -11.
  if (height < 0) return std::abs(-height - (font.cellHeight - font.internalLeading));
  return std::abs(height - font.cellHeight);
}

}  // namespace

const RasterFont* ExactRasterFont(const FontRequest& request) {
  // Raster glyphs cannot be stretched, so a request for a set width is left to the scaled face.
  if (request.width > 0) return nullptr;
  // Lowered after the mapping, because GenericFamily returns an unknown name in the caller's case.
  const std::string family = LowerCase(GenericFamily(request.faceName));
  const int height = HeightAskedFor(request);
  for (const RasterFont& font : RasterFonts()) {
    // Heights are compared with their sign: -16 asks for an em and does not match a 16-pixel cell.
    if (family == font.family && font.height == height && font.weight == request.weight &&
        font.italic == request.italic)
      return &font;
  }
  return nullptr;
}

const RasterFont* NearestRasterFont(const FontRequest& request) {
  const std::string family = LowerCase(GenericFamily(request.faceName));
  const int height = HeightAskedFor(request);
  const RasterFont* best = nullptr;
  // Tuples compare from left to right and false sorts before true, so an earlier field outweighs
  // all later ones. For a monospace request, a monospace font 9 pixels off beats a sans font of
  // the right height.
  std::tuple<bool, bool, int, int, bool> bestScore;
  for (const RasterFont& font : RasterFonts()) {
    // A family of its own that the build did not make is drawn in sans.
    const auto score = std::make_tuple(
        family != font.family, std::string(font.family) != "sans-serif",
        HeightDistance(font, height), std::abs(font.weight - request.weight),
        font.italic != request.italic);
    // The first font is taken without comparing, since the initial score is all zeros and nothing
    // could beat it. On a tie the earlier font in the table stays.
    if (!best || score < bestScore) {
      best = &font;
      bestScore = score;
    }
  }
  return best;
}

FontMetrics RasterFontMetrics(const RasterFont& font, const FontRequest& request) {
  FontMetrics metrics;
  metrics.height = font.cellHeight;
  metrics.ascent = font.ascent;
  metrics.descent = font.descent;
  metrics.internalLeading = font.internalLeading;
  metrics.externalLeading = font.externalLeading;
  metrics.aveCharWidth = font.aveCharWidth;
  metrics.maxCharWidth = font.maxCharWidth;
  // Weight and italic are those of the font really used, which may differ from the request; only
  // underline and strike-out come from the request.
  metrics.weight = font.weight;
  metrics.italic = font.italic;
  metrics.underline = request.underline;
  metrics.strikeOut = request.strikeOut;
  metrics.fixedPitch = font.fixedPitch;
  metrics.faceName = font.faceName;
  return metrics;
}

Glyph RasterFontGlyph(const RasterFont& font, uint8_t ch) {
  const RasterGlyph& raster = font.glyphs[ch];
  Glyph glyph;
  glyph.advance = raster.advance;
  glyph.left = raster.left;
  glyph.top = raster.top;
  glyph.width = raster.width;
  glyph.rows = raster.rows;
  glyph.mask.assign(static_cast<size_t>(glyph.width) * glyph.rows, 0);
  // Rows start on whole bytes. A glyph 10 pixels wide takes (10 + 7) / 8 = 2 bytes a row, and its
  // pixel x = 9 is bit 0x40 of the second byte.
  const int rowBytes = (glyph.width + 7) / 8;
  const uint8_t* bits = font.bits + raster.offset;
  for (int y = 0; y < glyph.rows; ++y) {
    for (int x = 0; x < glyph.width; ++x) {
      if (bits[y * rowBytes + x / 8] & (0x80 >> (x % 8)))
        glyph.mask[static_cast<size_t>(y) * glyph.width + x] = 1;
    }
  }
  return glyph;
}

}  // namespace qor::gdi
