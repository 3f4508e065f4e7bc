// SPDX-License-Identifier: MIT
// The desktop's icons come from the module's icon file: read exactly, and
// scaled by area means.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "resources/desktop_icon.h"

namespace qor::resources {
namespace {

std::vector<uint8_t> FernIcon() {
  std::ifstream in(QOR_FERN_ICO, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

RgbaImage Square(int side, uint32_t (*pixel)(int x, int y)) {
  RgbaImage image;
  image.width = image.height = side;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) image.pixels.push_back(pixel(x, y));
  }
  return image;
}

TEST(DesktopIcon, TheFernIsReadAsOpaqueBlackOnWhite) {
  RgbaImage fern;
  std::string error;
  ASSERT_TRUE(ReadIcon(FernIcon(), fern, error)) << error;
  ASSERT_EQ(fern.width, 32);
  ASSERT_EQ(fern.height, 32);
  int black = 0;
  for (uint32_t p : fern.pixels) {
    ASSERT_TRUE(p == 0xFF000000u || p == 0xFFFFFFFFu) << std::hex << p;
    black += p == 0xFF000000u;
  }
  EXPECT_GT(black, 20);
  EXPECT_LT(black, 32 * 32 / 2);
  // Row 0 is the top of the picture: the file stores rows bottom-up.
  const std::vector<uint8_t> file = FernIcon();
  const size_t xorRows = 22 + 40 + 16 * 4;
  const uint8_t topLeftByte = file[xorRows + 31 * 16];
  EXPECT_EQ(fern.pixels[0], (topLeftByte >> 4) == 0 ? 0xFF000000u : 0xFFFFFFFFu);
}

TEST(DesktopIcon, BrokenFilesAreRefusedWithAReason) {
  const std::vector<uint8_t> good = FernIcon();
  struct Case {
    std::vector<uint8_t> file;
    std::string error;
  };
  std::vector<uint8_t> cut(good.begin(), good.end() - 1);
  std::vector<uint8_t> cursor = good;
  cursor[2] = 2;  // a cursor file, not an icon
  std::vector<uint8_t> deep = good;
  deep[22 + 14] = 24;
  const Case cases[] = {
      {{}, "not an icon file"},
      {cursor, "not an icon file"},
      {cut, "the icon's image is cut short"},
      {deep, "only uncompressed icons of 1, 4 or 8 bits a pixel, up to 256 pixels, are read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    RgbaImage image;
    std::string error;
    EXPECT_FALSE(ReadIcon(c.file, image, error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(DesktopIcon, ScalingTakesAreaMeans) {
  // A checkerboard of single pixels, black and white.
  const RgbaImage board =
      Square(4, [](int x, int y) { return (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u; });
  // Halved, every pixel is two black and two white: 127.5, rounded up.
  for (uint32_t p : ScaleIcon(board, 2).pixels) EXPECT_EQ(p, 0xFF808080u);
  // Doubled, each pixel becomes a 2x2 block of itself.
  const RgbaImage doubled = ScaleIcon(board, 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(doubled.pixels[y * 8 + x], board.pixels[(y / 2) * 4 + x / 2]);
    }
  }
  // 2 to 3: the middle pixel covers half of each old pixel in each axis.
  const RgbaImage halves =
      Square(2, [](int x, int) { return x == 0 ? 0xFF000000u : 0xFFFFFFFFu; });
  const RgbaImage three = ScaleIcon(halves, 3);
  EXPECT_EQ(three.pixels, (std::vector<uint32_t>{0xFF000000u, 0xFF808080u, 0xFFFFFFFFu,
                                                 0xFF000000u, 0xFF808080u, 0xFFFFFFFFu,
                                                 0xFF000000u, 0xFF808080u, 0xFFFFFFFFu}));
  // A transparent pixel lends no colour: red beside nothing is half-clear red.
  const RgbaImage clear = Square(2, [](int x, int) { return x == 0 ? 0xFFFF0000u : 0u; });
  for (uint32_t p : ScaleIcon(clear, 1).pixels) EXPECT_EQ(p, 0x80FF0000u);
}

}  // namespace
}  // namespace qor::resources
