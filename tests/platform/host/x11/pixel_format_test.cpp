// SPDX-License-Identifier: MIT
// Which displays the X11 host draws on, and our pixels in their formats.
// GoogleTest before Xlib, whose macros (None, Bool, Status) would clash.
#include <gtest/gtest.h>
// clang-format off
#include "platform/host/x11/pixel_format.h"
// clang-format on

#include <vector>

namespace qor::host::x11 {
namespace {

TEST(X11PixelFormat, FifteenSixteenTwentyFourAndThirtyBitsAreDrawnOn) {
  struct Case {
    PixelFormat format;
    bool supported;
  };
  const Case cases[] = {
      {{24, 32, 0xFF0000, 0x00FF00, 0x0000FF}, true},
      {{24, 32, 0x0000FF, 0x00FF00, 0xFF0000}, true},  // blue on top
      {{30, 32, 0x3FF00000, 0x000FFC00, 0x000003FF}, true},
      {{16, 16, 0xF800, 0x07E0, 0x001F}, true},
      {{15, 16, 0x7C00, 0x03E0, 0x001F}, true},
      {{24, 24, 0xFF0000, 0x00FF00, 0x0000FF}, false},  // three bytes a pixel
      {{0, 8, 0, 0, 0}, false},                          // pseudo-colour
      {{8, 8, 0xE0, 0x1C, 0x03}, false},
      {{16, 16, 0xF800, 0x07A0, 0x001F}, false},  // a mask of two runs
      {{16, 16, 0xF800, 0x0FE0, 0x001F}, false},  // masks that overlap
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.format.depth) + "/" + std::to_string(c.format.bitsPerPixel) +
                 " green " + std::to_string(c.format.greenMask));
    EXPECT_EQ(FormatSupported(c.format), c.supported);
  }
}

TEST(X11PixelFormat, ChannelsAreCutToTheirTopBitsOrWidenedByRepeatingThem) {
  struct Case {
    PixelFormat format;
    std::vector<uint32_t> pixels;  // of 0x123456, 0xFFFF00, 0xFFFFFF, 0x000000
  };
  const Case cases[] = {
      {{24, 32, 0xFF0000, 0x00FF00, 0x0000FF}, {0x123456, 0xFFFF00, 0xFFFFFF, 0}},
      {{24, 32, 0x0000FF, 0x00FF00, 0xFF0000}, {0x563412, 0x00FFFF, 0xFFFFFF, 0}},
      {{16, 16, 0xF800, 0x07E0, 0x001F}, {0x11AA, 0xFFE0, 0xFFFF, 0}},
      {{15, 16, 0x7C00, 0x03E0, 0x001F}, {0x08CA, 0x7FE0, 0x7FFF, 0}},
      {{30, 32, 0x3FF00000, 0x000FFC00, 0x000003FF},
       {0x04834159, 0x3FFFFC00, 0x3FFFFFFF, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format.depth);
    const PixelConverter convert(c.format);
    EXPECT_EQ((std::vector<uint32_t>{convert(0x123456), convert(0xFFFF00), convert(0xFFFFFF),
                                     convert(0x000000)}),
              c.pixels);
  }
}

}  // namespace
}  // namespace qor::host::x11
