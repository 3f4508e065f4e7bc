// Bitmap files (.bmp), as the module's BITMAP resources hold them: a file
// header, a BITMAPINFOHEADER (or a later, longer header that starts with
// one), a colour table and the rows of pixels.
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
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, rows top to bottom
};

bool DecodeBitmapFile(const uint8_t* data, size_t size, DecodedBitmap* out);

}  // namespace qor::gdi
