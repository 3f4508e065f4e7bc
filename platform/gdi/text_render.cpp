// SPDX-License-Identifier: MIT
#include "platform/gdi/text_render.h"

#include <algorithm>

#include "platform/gdi/gdi_objects.h"

namespace qor::gdi {
namespace {

// Copies glyph masks into a surface's pixels in one solid colour and adds any underline or
// strike-out. DrawGlyphRun narrows the clip to the surface once, walks the characters with a pen
// that moves even when nothing is visible, and gathers what it wrote in one rectangle for
// surface.changed. The returned width therefore does not depend on clipping.
host::PixelRect SurfaceBounds(const host::Surface& s) { return {0, 0, s.width, s.height}; }

}  // namespace

int DrawGlyphRun(host::Surface& surface, const host::PixelRect& clip, FontFace& font,
                 const GlyphRun& run, COLORREF color) {
  host::PixelRect area = clip;
  // Row pointers below are formed only for lines inside this area, which keeps the writes within
  // the surface.
  area.Intersect(SurfaceBounds(surface));
  const uint32_t pixel = ToPixel(color);
  const FontMetrics& metrics = font.Metrics();
  const int baseline = run.top + metrics.ascent;
  // Underlines sit one pixel below the baseline, inside the descent.
  const int underlineY = baseline + 1;
  host::PixelRect touched;
  int pen = 0;
  int end = 0;
  auto underline = [&](int from, int to) {
    if (underlineY < area.top || underlineY >= area.bottom) return;
    const int left = std::max(from, area.left);
    const int right = std::min(to, area.right);
    if (left >= right) return;
    uint32_t* row = surface.pixels + static_cast<long>(underlineY) * surface.stride;
    std::fill(row + left, row + right, pixel);
    touched.Add({left, underlineY, right, underlineY + 1});
  };
  for (int i = 0; i < run.count; ++i) {
    const auto ch = static_cast<uint8_t>(run.text[i]);
    if (run.penX) pen = run.penX[i];
    const Glyph& glyph = font.GlyphOf(ch);
    // The pen moves but `end` does not, so a trailing tab adds nothing to the returned width or to
    // the font's own underline.
    if (run.skipControls && ch < 0x20) {
      pen += glyph.advance;
      continue;
    }
    const int gx = run.x + pen + glyph.left;
    const int gy = baseline - glyph.top;
    if (!area.Empty() && surface.pixels) {
      for (int y = 0; y < glyph.rows; ++y) {
        const int sy = gy + y;
        if (sy < area.top || sy >= area.bottom) continue;
        uint32_t* row = surface.pixels + static_cast<long>(sy) * surface.stride;
        const uint8_t* mask = glyph.mask.data() + static_cast<size_t>(y) * glyph.width;
        for (int x = 0; x < glyph.width; ++x) {
          const int sx = gx + x;
          if (!mask[x] || sx < area.left || sx >= area.right) continue;
          row[sx] = pixel;
          touched.AddPixel(sx, sy);
        }
      }
      if (run.underlined &&
          std::find(run.underlined->begin(), run.underlined->end(), i) != run.underlined->end())
        underline(run.x + pen, run.x + pen + glyph.advance);
    }
    pen += glyph.advance;
    // The furthest pen position counts, since penX may place a later character further left.
    end = std::max(end, pen);
  }
  if (!area.Empty() && surface.pixels) {
    if (metrics.underline) underline(run.x, run.x + end);
    if (metrics.strikeOut) {
      // With an ascent of 13 and an internal leading of 4, the line lies 3 pixels above the
      // baseline, at top + 10.
      const int y = run.top + metrics.ascent - (metrics.ascent - metrics.internalLeading) / 3;
      if (y >= area.top && y < area.bottom) {
        const int left = std::max(run.x, area.left), right = std::min(run.x + end, area.right);
        if (left < right) {
          uint32_t* row = surface.pixels + static_cast<long>(y) * surface.stride;
          std::fill(row + left, row + right, pixel);
          touched.Add({left, y, right, y + 1});
        }
      }
    }
  }
  surface.changed.Add(touched);
  return end;
}

}  // namespace qor::gdi
