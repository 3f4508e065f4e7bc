// SPDX-License-Identifier: MIT
// The fields of the files Windows keeps pictures in (.bmp, .ico, .cur):
// little-endian numbers, and the BITMAPINFOHEADER that a device-independent
// bitmap starts with. The bitmap and icon reader (bitmap_file.h) and USER's
// cursor reader read them here.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qor::gdi {

// Little-endian numbers, as every field of these files is stored.
inline uint16_t ReadLe16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t ReadLe32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// The size of a BITMAPINFOHEADER; later headers are longer and start with one.
inline constexpr uint32_t kDibHeaderSize = 40;
inline constexpr uint32_t kDibUncompressed = 0;  // BI_RGB

// What the readers use of a BITMAPINFOHEADER.
struct DibHeader {
  uint32_t size;         // of the header itself: the colour table follows it
  int32_t width;
  int32_t height;        // negative for rows top-down; an icon's counts its mask
  uint16_t planes;
  uint16_t bitCount;     // bits a pixel
  uint32_t compression;
  uint32_t colorsUsed;   // 0 for as many as the bits allow
};

// The header at `dib`, of which `available` bytes are there. False when
// fewer than 40 are, or the header gives a size below 40 or beyond them.
inline bool ReadDibHeader(const uint8_t* dib, size_t available, DibHeader* out) {
  if (available < kDibHeaderSize) return false;
  const uint32_t size = ReadLe32(dib);
  if (size < kDibHeaderSize || size > available) return false;
  *out = DibHeader{size,
                   static_cast<int32_t>(ReadLe32(dib + 4)),
                   static_cast<int32_t>(ReadLe32(dib + 8)),
                   ReadLe16(dib + 12),
                   ReadLe16(dib + 14),
                   ReadLe32(dib + 16),
                   ReadLe32(dib + 32)};
  return true;
}

}  // namespace qor::gdi
