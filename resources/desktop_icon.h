// SPDX-License-Identifier: MIT
// The module's icon as the desktop wants it: read from the .ico file that
// the program itself carries, and scaled to the sizes of the icon theme.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qor::resources {

// Straight (not premultiplied) 8-bit RGBA pixels, rows top to bottom.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0xAARRGGBB
};

// The first image of an .ico file with 1, 4 or 8 bits a pixel and a
// palette; the AND mask makes pixels transparent. False with a reason for
// anything else.
bool ReadIcon(const std::vector<uint8_t>& file, RgbaImage& image, std::string& error);

// `image` (square) scaled to size x size. Each new pixel is the area-weighted
// mean of the old pixels it covers, colours weighted by their alpha, and
// rounded to nearest: exact enlargement by whole factors, 2x2 means when
// halving, and the same result on every machine.
RgbaImage ScaleIcon(const RgbaImage& image, int size);

// Writes an RGBA PNG; false with a reason.
bool WriteRgbaPng(const std::string& path, const RgbaImage& image, std::string& error);

}  // namespace qor::resources
