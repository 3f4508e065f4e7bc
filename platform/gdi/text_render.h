// SPDX-License-Identifier: MIT
// Puts glyphs into a surface: the one place where text becomes pixels.
#pragma once

#include <vector>

#include "platform/gdi/font_face.h"
#include "platform/host/host.h"
#include "platform/wintypes.h"

namespace qor::gdi {

// A run of characters of one font, positioned on a surface. `x` and `top`
// are surface pixels of the run's start and of the top of its cell;
// `penX[i]` is character i's pen position from `x` (all characters when
// empty: then the advances decide). Pixels outside `clip` are left alone.
struct GlyphRun {
  const char* text = nullptr;
  int count = 0;
  const int* penX = nullptr;
  int x = 0;
  int top = 0;
  // Indices of characters to underline (mnemonics), besides the whole run
  // when the font itself is underlined.
  const std::vector<int>* underlined = nullptr;
  // DrawText moves the pen over tabs and line-break characters but draws
  // no glyph for them; TextOut draws whatever the font has.
  bool skipControls = false;
};

// Draws the run in `color`; returns the pen position after it, relative to x.
int DrawGlyphRun(host::Surface& surface, const host::PixelRect& clip, FontFace& font,
                 const GlyphRun& run, COLORREF color);

}  // namespace qor::gdi
