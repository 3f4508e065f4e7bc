// SPDX-License-Identifier: MIT
#include "tests/support/screen_pixels.h"

namespace qor::testing {

// Turns point buffers and composed screens into sets of (x, y) pairs, so that a test can compare
// them whatever the drawing order or repeats. Buffer points count from 1, and those off the screen
// are dropped.
PixelSet PointsOnScreen(const qor::engine::PointBuffer& points, int width, int height) {
  PixelSet set;
  for (int i = 1; i <= points.Count(); ++i) {
    const auto& p = points[i];
    if (p.x >= 0 && p.x < width && p.y >= 0 && p.y < height) set.emplace(p.x, p.y);
  }
  return set;
}

PixelSet LitPixels(const std::vector<uint32_t>& screen, int width, int height) {
  PixelSet set;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if ((screen[static_cast<size_t>(y) * width + x] & 0xFFFFFF) != 0) set.emplace(x, y);
  return set;
}

// Black pixels are skipped, so an all-black screen passes.
bool AllLitPixelsAre(const std::vector<uint32_t>& screen, uint32_t rgb) {
  for (uint32_t p : screen)
    if ((p & 0xFFFFFF) != 0 && (p & 0xFFFFFF) != rgb) return false;
  return true;
}

// Swaps the outer bytes: 0x00332211 becomes 0x00112233.
uint32_t SurfaceColour(uint32_t colorref) {
  return (colorref & 0xFF) << 16 | (colorref & 0xFF00) | (colorref >> 16 & 0xFF);
}

}  // namespace qor::testing
