// SPDX-License-Identifier: MIT
#include "resources/windows_icon.h"

#include <array>

#include "resources/desktop_icon.h"

namespace qor::resources {
namespace {

// Little-endian reads without a range check: the caller makes sure that at + 1, or at + 3 for
// Read32, lies inside the vector.
uint32_t Read16(const std::vector<uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }
uint32_t Read32(const std::vector<uint8_t>& b, size_t at) {
  return Read16(b, at) | (Read16(b, at + 2) << 16);
}
void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

using Palette = std::array<uint32_t, 256>;  // 0xRRGGBB

// Fills fixed index ranges: 0 to 15 for the module's colours, 16 to 231 for the cube, 232 to 254
// for the greys.
Palette EightBitPalette(const std::vector<uint8_t>& fern) {
  Palette palette{};
  // The module icon's own colours first (ReadIcon has checked the header).
  const size_t offset = Read32(fern, 18);
  const size_t entries = offset + Read32(fern, offset);
  const uint32_t used = Read32(fern, offset + 32);
  // A count of 0 in the header means the full palette of the bit depth: 4 bits give 1 << 4 = 16
  // colours.
  const size_t own = used != 0 ? used : (1u << Read16(fern, offset + 14));
  size_t n = 0;
  for (; n < own && n < 16; ++n) {
    const size_t e = entries + n * 4;
    palette[n] = (fern[e + 2] << 16) | (fern[e + 1] << 8) | fern[e];
  }
  // The cube starts at 16 even when the file has fewer colours; the slots between stay black.
  n = 16;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        palette[n++] = static_cast<uint32_t>(r * 51 << 16 | g * 51 << 8 | b * 51);
  // Greys a 24th of the way apart: a quarter, a half and three quarters of
  // white among them, the means that halving black and white makes.
  for (int i = 1; i < 24; ++i) {
    // Adding 12, half of 24, rounds to nearest: i = 6 gives 1542 / 24 = 64, i = 12 gives 128 and i
    // = 18 gives 191.
    const uint32_t grey = static_cast<uint32_t>((i * 255 + 12) / 24);
    palette[n++] = grey << 16 | grey << 8 | grey;
  }
  return palette;  // the last entry stays black
}

// Takes the least squared RGB distance. The strict comparison keeps the lowest index on a tie, so
// a module colour wins over the same colour in the cube. The greatest distance, 3 * 255 * 255 =
// 195075, is below the starting value, so some entry is always chosen.
uint8_t Nearest(const Palette& palette, uint32_t rgb) {
  int best = 0;
  int bestDistance = 1 << 30;
  for (int i = 0; i < 256; ++i) {
    const int dr = static_cast<int>((rgb >> 16) & 0xFF) - static_cast<int>((palette[i] >> 16) & 0xFF);
    const int dg = static_cast<int>((rgb >> 8) & 0xFF) - static_cast<int>((palette[i] >> 8) & 0xFF);
    const int db = static_cast<int>(rgb & 0xFF) - static_cast<int>(palette[i] & 0xFF);
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return static_cast<uint8_t>(best);
}

// One image as an icon's DIB: the header of twice the height, the palette,
// the XOR rows and the AND rows, bottom-up. Pixels less than half opaque
// are transparent.
std::vector<uint8_t> EightBitImage(const RgbaImage& image, const Palette& palette) {
  const int size = image.width;
  // Both strides round up to 4 bytes: at size 48 an XOR row takes 48 bytes and an AND row 8, of
  // which 6 carry pixels.
  const size_t xorStride = static_cast<size_t>((size * 8 + 31) / 32) * 4;
  const size_t andStride = static_cast<size_t>((size + 31) / 32) * 4;
  std::vector<uint8_t> dib;
  Put32(dib, 40);
  Put32(dib, static_cast<uint32_t>(size));
  Put32(dib, static_cast<uint32_t>(size * 2));
  Put16(dib, 1);
  Put16(dib, 8);
  Put32(dib, 0);
  Put32(dib, static_cast<uint32_t>((xorStride + andStride) * size));
  for (int i = 0; i < 4; ++i) Put32(dib, 0);
  for (uint32_t rgb : palette) Put32(dib, rgb);  // RGBQUAD: blue, green, red, 0
  std::vector<uint8_t> xorRows(xorStride * size, 0), andRows(andStride * size, 0);
  for (int y = 0; y < size; ++y) {
    const size_t row = static_cast<size_t>(size - 1 - y);
    for (int x = 0; x < size; ++x) {
      const uint32_t pixel = image.pixels[static_cast<size_t>(y) * size + x];
      if ((pixel >> 24) < 0x80) {
        // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1. The pixel's XOR byte
        // stays at index 0.
        andRows[row * andStride + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
      } else {
        xorRows[row * xorStride + x] = Nearest(palette, pixel & 0xFFFFFF);
      }
    }
  }
  dib.insert(dib.end(), xorRows.begin(), xorRows.end());
  dib.insert(dib.end(), andRows.begin(), andRows.end());
  return dib;
}

}  // namespace

std::vector<uint8_t> MakeWindowsIcon(const std::vector<uint8_t>& fern, std::string& error) {
  RgbaImage icon;
  // This comes first because the raw header reads here and in EightBitPalette rely on its checks.
  if (!ReadIcon(fern, icon, error)) return {};
  const size_t firstOffset = Read32(fern, 18);
  const size_t firstSize = Read32(fern, 14);
  if (firstOffset + firstSize > fern.size()) {
    error = "the icon's image is cut short";
    return {};
  }
  const Palette palette = EightBitPalette(fern);
  struct Image {
    int size;
    int bits;
    int colours;
    std::vector<uint8_t> dib;
  };
  std::vector<Image> images;
  for (int size : {16, 32, 48}) {
    // The colour count is 0 because 256 does not fit the directory's single byte.
    images.push_back({size, 8, 0, EightBitImage(ScaleIcon(icon, size), palette)});
  }
  images.push_back({icon.width, static_cast<int>(Read16(fern, 6 + 6)), fern[6 + 2],
                    std::vector<uint8_t>(fern.begin() + static_cast<long>(firstOffset),
                                         fern.begin() + static_cast<long>(firstOffset + firstSize))});
  std::vector<uint8_t> out;
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, static_cast<uint32_t>(images.size()));
  // Image data starts after the 6-byte header and four 16-byte entries, at 70. The 16-pixel image
  // takes 40 + 1024 + 320 = 1384 bytes, so the second starts at 1454. The last loop must append
  // the images in this same order.
  uint32_t offset = static_cast<uint32_t>(6 + 16 * images.size());
  for (const Image& image : images) {
    out.push_back(static_cast<uint8_t>(image.size == 256 ? 0 : image.size));
    out.push_back(static_cast<uint8_t>(image.size == 256 ? 0 : image.size));
    out.push_back(static_cast<uint8_t>(image.colours));
    out.push_back(0);
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(image.bits));
    Put32(out, static_cast<uint32_t>(image.dib.size()));
    Put32(out, offset);
    offset += static_cast<uint32_t>(image.dib.size());
  }
  for (const Image& image : images) out.insert(out.end(), image.dib.begin(), image.dib.end());
  return out;
}

}  // namespace qor::resources
