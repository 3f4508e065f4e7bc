// SPDX-License-Identifier: MIT
// The Windows build's icon: 16, 32 and 48 pixels in 256 colours, then the
// module's 16-colour 32x32 icon unchanged; each image reads back as the
// module's icon scaled to its size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "resources/desktop_icon.h"
#include "resources/windows_icon.h"

namespace qor::resources {
namespace {

std::vector<uint8_t> FernIcon() {
  std::ifstream in(QOR_FERN_ICO, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t Read32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// Image `index` of an .ico file as a file of that one image, for ReadIcon.
std::vector<uint8_t> OnlyImage(const std::vector<uint8_t>& ico, int index) {
  const size_t entry = 6 + 16 * static_cast<size_t>(index);
  const size_t size = Read32(ico, entry + 8), offset = Read32(ico, entry + 12);
  std::vector<uint8_t> one = {0, 0, 1, 0, 1, 0};
  one.insert(one.end(), ico.begin() + static_cast<long>(entry),
             ico.begin() + static_cast<long>(entry + 12));
  for (uint32_t v = 22, i = 0; i < 4; ++i, v >>= 8) one.push_back(static_cast<uint8_t>(v));
  one.insert(one.end(), ico.begin() + static_cast<long>(offset),
             ico.begin() + static_cast<long>(offset + size));
  return one;
}

TEST(WindowsIcon, FourImagesThatReadBackAsTheScaledFern) {
  const std::vector<uint8_t> fern = FernIcon();
  std::string error;
  const std::vector<uint8_t> ico = MakeWindowsIcon(fern, error);
  ASSERT_FALSE(ico.empty()) << error;
  ASSERT_EQ(ico[4], 4);
  RgbaImage original;
  ASSERT_TRUE(ReadIcon(fern, original, error)) << error;
  const struct {
    int size, colours, bits;
  } expected[] = {{16, 0, 8}, {32, 0, 8}, {48, 0, 8}, {32, 16, 4}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const size_t entry = 6 + 16 * static_cast<size_t>(i);
    EXPECT_EQ(ico[entry], expected[i].size);
    EXPECT_EQ(ico[entry + 2], expected[i].colours);
    EXPECT_EQ(ico[entry + 6], expected[i].bits);
    RgbaImage image;
    ASSERT_TRUE(ReadIcon(OnlyImage(ico, i), image, error)) << error;
    const std::vector<uint32_t> scaled = ScaleIcon(original, expected[i].size).pixels;
    if (expected[i].size != 48) {
      // Halving a black-on-white fern makes greys the palette has.
      EXPECT_EQ(image.pixels, scaled);
      continue;
    }
    // At one and a half times, the nearest of the palette's greys, which
    // lie at most 11 levels apart.
    ASSERT_EQ(image.pixels.size(), scaled.size());
    for (size_t p = 0; p < scaled.size(); ++p) {
      for (int shift : {0, 8, 16}) {
        const int got = static_cast<int>((image.pixels[p] >> shift) & 0xFF);
        const int want = static_cast<int>((scaled[p] >> shift) & 0xFF);
        ASSERT_LE(std::abs(got - want), 5) << "pixel " << p;
      }
    }
  }
  // The 16-colour image is the module's own, byte for byte.
  const std::vector<uint8_t> last = OnlyImage(ico, 3);
  EXPECT_TRUE(std::equal(last.begin() + 22, last.end(),
                         fern.begin() + static_cast<long>(Read32(fern, 18))));
}

}  // namespace
}  // namespace qor::resources
