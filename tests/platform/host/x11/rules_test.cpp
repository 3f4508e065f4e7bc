// SPDX-License-Identifier: MIT
// The X11 host's small rules that need no display: embedding arguments,
// frame pacing, pixel aspect, cursor bitmaps and XWayland's outputs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/x11/pixel_shape.h"
#include "platform/host/x11/cursor.h"
#include "platform/host/x11/embedding.h"
#include "platform/host/frame_pacing.h"
#include "platform/host/x11/xwayland.h"

namespace qor::host::x11 {
namespace {

using Target = Embedding::Target;

struct EmbeddingCase {
  std::vector<std::string> args;
  const char* env;
  Target target;
  uint32_t windowId;
};

TEST(X11Embedding, ArgumentsAndEnvironmentChooseTheWindow) {
  const EmbeddingCase cases[] = {
      {{}, nullptr, Target::kOwnWindow, 0},
      {{"/s"}, nullptr, Target::kOwnWindow, 0},
      {{"-root"}, nullptr, Target::kRootWindow, 0},
      {{"--root"}, "", Target::kRootWindow, 0},
      {{"-window-id", "4194311"}, nullptr, Target::kGivenWindow, 4194311},
      {{"--window-id", "0x40000A"}, nullptr, Target::kGivenWindow, 0x40000A},
      {{"--window-id=0xff"}, nullptr, Target::kGivenWindow, 0xFF},
      // A daemon's -root with its own window in the environment: that window.
      {{"-root"}, "0x1200007", Target::kGivenWindow, 0x1200007},
      {{}, "77", Target::kGivenWindow, 77},
      // An explicit window wins over the environment.
      {{"-window-id", "5"}, "0x99", Target::kGivenWindow, 5},
  };
  for (const EmbeddingCase& c : cases) {
    Embedding embedding;
    std::string error;
    ASSERT_TRUE(ParseEmbedding(c.args, c.env, embedding, error)) << error;
    EXPECT_EQ(embedding.target, c.target);
    EXPECT_EQ(embedding.windowId, c.windowId);
  }
}

TEST(X11Embedding, MalformedWindowNumbersAreErrors) {
  struct Case {
    std::vector<std::string> args;
    const char* env;
    std::string error;
  };
  const Case cases[] = {
      {{"-window-id"}, nullptr, "-window-id needs a window number"},
      {{"--window-id", "0x"}, nullptr, "not a window number (decimal or 0x hex): \"0x\""},
      {{"-window-id", "12ab"}, nullptr, "not a window number (decimal or 0x hex): \"12ab\""},
      {{"-window-id", "0"}, nullptr, "not a window number (decimal or 0x hex): \"0\""},
      {{"-window-id", "0x100000000"}, nullptr,
       "not a window number (decimal or 0x hex): \"0x100000000\""},
      {{}, "window", "XSCREENSAVER_WINDOW is not a window number: \"window\""},
  };
  for (const Case& c : cases) {
    Embedding embedding;
    std::string error;
    EXPECT_FALSE(ParseEmbedding(c.args, c.env, embedding, error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(X11Pacing, FrameRateFromEnvironment) {
  EXPECT_EQ(FramesPerSecondFromEnv(nullptr), 60);
  EXPECT_EQ(FramesPerSecondFromEnv(""), 60);
  EXPECT_EQ(FramesPerSecondFromEnv("30"), 30);
  EXPECT_EQ(FramesPerSecondFromEnv("1000"), 1000);
  EXPECT_EQ(FramesPerSecondFromEnv("1001"), 60);
  EXPECT_EQ(FramesPerSecondFromEnv("0"), 60);
  EXPECT_EQ(FramesPerSecondFromEnv("-5"), 60);
  EXPECT_EQ(FramesPerSecondFromEnv("25fps"), 60);
}

TEST(X11Pacing, FramesFallOnAFixedGrid) {
  // At 60 fps frame 1 starts at 16667 us, frame 2 at 33334 us, frame 60 at 1 s.
  EXPECT_EQ(NextFrameMicros(0, 60), 16667u);
  EXPECT_EQ(NextFrameMicros(16666, 60), 16667u);
  EXPECT_EQ(NextFrameMicros(16667, 60), 33334u);
  EXPECT_EQ(NextFrameMicros(999999, 60), 1000000u);
  EXPECT_EQ(NextFrameMicros(1000000, 60), 1016667u);
  // A late loop skips to the next frame instead of catching up.
  EXPECT_EQ(NextFrameMicros(50001, 60), 66667u);
  EXPECT_EQ(NextFrameMicros(0, 1), 1000000u);
}

TEST(X11Aspect, SquareUnlessClearlyNot) {
  struct Case {
    int widthPx, heightPx, widthMm, heightMm;
    int aspectX, aspectY;
  };
  const Case cases[] = {
      {1024, 768, 260, 195, 1, 1},    // square pixels
      {1920, 1080, 510, 290, 1, 1},   // 1.3% off: a rounded size, square
      {1000, 1000, 110, 100, 1, 1},   // exactly 10% wider than tall still counts as square
      {1000, 1000, 111, 100, 100, 90},
      {640, 350, 240, 180, 73, 100},  // EGA on a 4:3 tube: tall pixels
      {1280, 1024, 340, 340, 80, 100},
      {1024, 768, 0, 0, 1, 1},        // size unknown
  };
  for (const Case& c : cases) {
    const PixelAspect a = AspectFromPhysicalSize(c.widthPx, c.heightPx, c.widthMm, c.heightMm);
    EXPECT_EQ(a.aspectX, c.aspectX) << c.widthPx << "x" << c.heightPx;
    EXPECT_EQ(a.aspectY, c.aspectY) << c.widthPx << "x" << c.heightPx;
  }
}

TEST(X11Cursor, WindowsMasksBecomeXBitmaps) {
  CursorImage image;
  for (uint8_t& b : image.andMask) b = 0xFF;  // all transparent
  EXPECT_TRUE(CursorIsInvisible(image));

  // First row: pixels 0-1 black (AND 0 XOR 0), 2-3 white (AND 0 XOR 1),
  // 4 inverted (AND 1 XOR 1), 5-7 transparent.
  image.andMask[0] = 0b00001111;
  image.xorMask[0] = 0b00111000;
  EXPECT_FALSE(CursorIsInvisible(image));
  const CursorBitmaps bitmaps = CursorBitmapsFromImage(image);
  // X bitmaps put the leftmost pixel in the lowest bit.
  EXPECT_EQ(bitmaps.mask[0], 0b00011111);
  EXPECT_EQ(bitmaps.source[0], 0b00001100);
  EXPECT_EQ(bitmaps.mask[1], 0);
  EXPECT_EQ(bitmaps.source[127], 0);
}

TEST(X11XWayland, MarkOpaqueSetsTheTopByteInTheRectangleOnly) {
  // 4 x 3 pixels in rows of 5, the last column beyond the image.
  std::vector<uint32_t> pixels(15, 0x00123456u);
  MarkOpaque(pixels.data(), 5, PixelRect{1, 1, 3, 3});
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      const bool inside = x >= 1 && x < 3 && y >= 1;
      EXPECT_EQ(pixels[y * 5 + x], inside ? 0xFF123456u : 0x00123456u);
    }
  }
}

TEST(X11XWayland, OutputsAreKnownByXWaylandsNames) {
  for (const char* name : {"XWAYLAND0", "XWAYLAND12"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(IsXWaylandOutputName(name));
  }
  for (const char* name : {"", "screen", "HDMI-1", "eDP-1", "xwayland0", "XWAYLAN", "VIRTUAL1"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(IsXWaylandOutputName(name));
  }
}

}  // namespace
}  // namespace qor::host::x11
