// SPDX-License-Identifier: MIT
// A scalable font file at one size: FreeType renders its glyphs, hinted
// for monochrome, and fontconfig finds the file.
//
// The build runs this once for every size the layer uses and keeps the
// result as raster fonts (raster_font.h), so the program's text does not
// depend on the fonts of the machine it runs on. Where FreeType is part of
// the program (the Linux build), sizes outside that set are scaled here at
// run time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gdi/font_face.h"

namespace qor::gdi {

class ScaledFont {
 public:
  // The installed face that fontconfig picks for the request's family,
  // weight and slant, set to the request's size. Null when no font file
  // fits or FreeType cannot open it.
  static std::unique_ptr<ScaledFont> Open(const FontRequest& request);

  ~ScaledFont();
  ScaledFont(const ScaledFont&) = delete;
  ScaledFont& operator=(const ScaledFont&) = delete;

  const FontMetrics& Metrics() const { return metrics_; }
  // The glyph of one code page 1252 character; a character the face cannot
  // render has the average width and no pixels.
  Glyph Render(uint8_t ch) const;
  // The font file the face came from.
  const std::string& File() const { return file_; }

 private:
  struct Impl;
  explicit ScaledFont(std::unique_ptr<Impl> impl);

  std::unique_ptr<Impl> impl_;
  FontMetrics metrics_;
  std::string file_;
};

}  // namespace qor::gdi
