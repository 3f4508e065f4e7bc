// SPDX-License-Identifier: MIT
// Bitmap files (.bmp) as the module's BITMAP resources hold them, and the
// first picture of an icon file (.ico): a BITMAPINFOHEADER (or a later,
// longer header that starts with one), a colour table and the rows of
// pixels, for an icon followed by its AND mask.
//
// Uncompressed (BI_RGB) pictures of 1, 4, 8, 24 or 32 bits a pixel are
// read, rows bottom-up (a positive height) or top-down (a negative one).
// Anything else, and any file shorter than its headers say, is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qor::gdi {

struct DecodedBitmap {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // rows top to bottom
};

// Pixels 0x00RRGGBB.
bool DecodeBitmapFile(const uint8_t* data, size_t size, DecodedBitmap* out);

// Pixels 0xAARRGGBB: opaque (0xFF) where the AND mask is clear, fully
// transparent (0x00, colour kept) where it is set.
bool DecodeIconFile(const uint8_t* data, size_t size, DecodedBitmap* out);

}  // namespace qor::gdi
