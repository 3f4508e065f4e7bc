// SPDX-License-Identifier: MIT
// The pixel format of a TrueColor visual, and our surfaces' 0x00RRGGBB
// turned into it.
//
// Surfaces always hold 0x00RRGGBB in 32-bit words: the format of a 24-bit
// visual with 32 bits a pixel, which most displays use and which the server
// takes as it is. A display of depth 15 or 16 (5-6-5 or 5-5-5 bits, 16 bits
// a pixel) or 30 (10 bits a channel, 32 bits a pixel) gets its pixels
// converted as they are put: each channel cut to its top bits, or widened
// by repeating its top bits below it (so white stays white). Pseudo-colour
// displays (depth 8 and below) are not supported.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>

namespace qor::host::x11 {

struct PixelFormat {
  int depth = 24;
  int bitsPerPixel = 32;
  uint32_t redMask = 0xFF0000;
  uint32_t greenMask = 0x00FF00;
  uint32_t blueMask = 0x0000FF;

  // Our surfaces' own format: nothing to convert.
  bool Native() const {
    return depth == 24 && bitsPerPixel == 32 && redMask == 0xFF0000 && greenMask == 0x00FF00 &&
           blueMask == 0x0000FF;
  }
  bool operator==(const PixelFormat&) const = default;
};

// True for the formats the host draws in: TrueColor of depth 15, 16, 24 or
// 30 with 16 bits a pixel (depth 15 and 16) or 32 (24 and 30), each mask
// one run of bits.
bool FormatSupported(const PixelFormat& format);

// The format of windows of `visual` at `depth` on `display`; a visual that
// is not TrueColor gets depth 0, which no format supported has.
PixelFormat FormatOfVisual(Display* display, const Visual* visual, int depth);

// Turns 0x00RRGGBB into pixels of one format, through a table a channel.
class PixelConverter {
 public:
  explicit PixelConverter(const PixelFormat& format);
  uint32_t operator()(uint32_t rgb) const {
    return red_[rgb >> 16 & 0xFF] | green_[rgb >> 8 & 0xFF] | blue_[rgb & 0xFF];
  }

 private:
  uint32_t red_[256];
  uint32_t green_[256];
  uint32_t blue_[256];
};

}  // namespace qor::host::x11
