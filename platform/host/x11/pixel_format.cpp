// SPDX-License-Identifier: MIT
#include "platform/host/x11/pixel_format.h"

#include <X11/Xutil.h>

namespace qor::host::x11 {
namespace {

// The lowest bit of a mask and how many bits it has; 0 bits unless they
// are one run.
struct Run {
  int shift = 0;
  int bits = 0;
};

// 0x07E0 gives shift 5 and 6 bits. 0x0F0F finds a run of 4, sees more bits above it and reports 0.
Run RunOf(uint32_t mask) {
  Run run;
  // Without this the search for the lowest set bit would never find one and would shift past the
  // word.
  if (mask == 0) return run;
  while ((mask >> run.shift & 1) == 0) ++run.shift;
  while (run.shift + run.bits < 32 && (mask >> (run.shift + run.bits) & 1) != 0) ++run.bits;
  // Shifting a 32-bit word by 32 is undefined, so a full mask is compared with a constant.
  if ((mask >> run.shift) != (run.bits == 32 ? 0xFFFFFFFFu : (1u << run.bits) - 1)) run.bits = 0;
  return run;
}

// Each entry is already in its channel's place, so a converted pixel is just three entries ORed
// together. A mask with 0 bits fills the table with zeros.
void FillTable(uint32_t (&table)[256], uint32_t mask) {
  const Run run = RunOf(mask);
  for (uint32_t v = 0; v < 256; ++v) {
    uint32_t value;
    if (run.bits <= 8) {
      value = v >> (8 - run.bits);
    } else {
      // The eight bits, then their top bits again below them.
      value = v << (run.bits - 8);
      // For 10 bits, 0xFF becomes 0x3FC, then 0xFF >> 6 adds 3 to make 0x3FF, full white.
      for (int filled = 8; filled < run.bits; filled += 8) {
        const int shift = run.bits - 8 - filled;
        value |= shift >= 0 ? v << shift : v >> -shift;
      }
    }
    table[v] = value << run.shift;
  }
}

}  // namespace

bool FormatSupported(const PixelFormat& format) {
  const bool sixteen = (format.depth == 15 || format.depth == 16) && format.bitsPerPixel == 16;
  const bool thirtyTwo = (format.depth == 24 || format.depth == 30) && format.bitsPerPixel == 32;
  if (!sixteen && !thirtyTwo) return false;
  const Run red = RunOf(format.redMask), green = RunOf(format.greenMask),
            blue = RunOf(format.blueMask);
  if (red.bits == 0 || green.bits == 0 || blue.bits == 0) return false;
  if (red.bits + green.bits + blue.bits != format.depth) return false;
  // The bit counts can add up to the depth even when masks overlap, so that is tested separately.
  return (format.redMask & format.greenMask) == 0 && (format.redMask & format.blueMask) == 0 &&
         (format.greenMask & format.blueMask) == 0;
}

PixelFormat FormatOfVisual(Display* display, const Visual* visual, int depth) {
  PixelFormat format;
  if (visual == nullptr || visual->c_class != TrueColor) {
    format.depth = 0;
    return format;
  }
  format.depth = depth;
  format.redMask = static_cast<uint32_t>(visual->red_mask);
  format.greenMask = static_cast<uint32_t>(visual->green_mask);
  format.blueMask = static_cast<uint32_t>(visual->blue_mask);
  // Replaces the default of 32, so a depth the server doesn't list stays at 0 and FormatSupported
  // refuses it.
  format.bitsPerPixel = 0;
  int count = 0;
  XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
  for (int i = 0; i < count; ++i) {
    if (formats[i].depth == depth) format.bitsPerPixel = formats[i].bits_per_pixel;
  }
  if (formats != nullptr) XFree(formats);
  return format;
}

// The format isn't checked here: a mask that is not one run silently loses its channel, so ask
// FormatSupported first.
PixelConverter::PixelConverter(const PixelFormat& format) {
  FillTable(red_, format.redMask);
  FillTable(green_, format.greenMask);
  FillTable(blue_, format.blueMask);
}

}  // namespace qor::host::x11
