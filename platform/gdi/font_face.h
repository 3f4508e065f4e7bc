// SPDX-License-Identifier: MIT
// One font at one size: its metrics in pixels and a cache of its glyphs as
// one-bit bitmaps. The glyphs come from the raster fonts that the build made
// (raster_font.h) for every size the layer uses; another size is scaled at
// run time where the program has FreeType (scaled_font.h), and is otherwise
// the nearest raster font.
//
// The classic look has no anti-aliasing: glyphs are hinted for monochrome
// and rendered to one bit a pixel, so text is as crisp as the raster fonts
// of the era. Faces live as long as the process; a handful of sizes is all
// the dialogs ever ask for, so nothing is evicted.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qor::gdi {

// What a program asks for (the fields of LOGFONT that pick a face).
struct FontRequest {
  std::string faceName;  // "Helv", "MS Sans Serif", "System", "" ...
  // As lfHeight: negative is the character height (the em) in pixels,
  // positive the cell height, 0 a default.
  int height = 0;
  int width = 0;  // average character width wanted; 0 for the face's own
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
};

// Pixel metrics, named after TEXTMETRIC's fields.
struct FontMetrics {
  int height = 16;  // ascent + descent
  int ascent = 13;
  int descent = 3;
  int internalLeading = 0;
  int externalLeading = 0;
  int aveCharWidth = 8;
  int maxCharWidth = 8;
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  bool fixedPitch = false;
  std::string faceName;  // the family fontconfig chose
};

// One glyph: pen advance and a one-byte-a-pixel mask (0 or 1) placed
// `left` pixels right of the pen and `top` pixels above the baseline.
struct Glyph {
  int advance = 0;
  int left = 0;
  int top = 0;
  int width = 0;
  int rows = 0;
  std::vector<uint8_t> mask;
};

class FontFace {
 public:
  // The face for `request`, made on first use and kept. Never null: without
  // any usable font file the face still measures (8 x 16 cells) and draws
  // nothing, and one line on standard error says why.
  static FontFace& For(const FontRequest& request);

  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const FontMetrics& Metrics() const { return metrics_; }
  // The glyph of one code page 1252 character.
  const Glyph& GlyphOf(uint8_t ch);
  int Advance(uint8_t ch) { return GlyphOf(ch).advance; }
  // The sum of the advances of `count` characters.
  int Extent(const char* text, int count);

 private:
  struct Impl;
  explicit FontFace(std::unique_ptr<Impl> impl);

  std::unique_ptr<Impl> impl_;
  FontMetrics metrics_;
  std::array<std::unique_ptr<Glyph>, 256> glyphs_{};
};

}  // namespace qor::gdi
