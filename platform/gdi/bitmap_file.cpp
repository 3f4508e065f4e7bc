// SPDX-License-Identifier: MIT
#include "platform/gdi/bitmap_file.h"

#include <cstdlib>

#include "platform/gdi/dib.h"

namespace qor::gdi {
namespace {

constexpr size_t kFileHeaderSize = 14;
// GDI's coordinates are 16-bit: no bitmap is wider or taller.
constexpr int32_t kMaxSide = 32767;
constexpr size_t kIconDirectorySize = 6;
constexpr size_t kIconEntrySize = 16;

size_t RowBytes(int32_t width, uint32_t bitsPixel) {
  // Rows are padded to whole 32-bit words.
  return (static_cast<size_t>(width) * bitsPixel + 31) / 32 * 4;
}

// A device-independent bitmap: `dib` holds `size` bytes from the start of
// its BITMAPINFOHEADER. Its bits start `bitsOffset` bytes after that start,
// or right after the colour table when `bitsOffset` is 0. An icon's header
// counts the AND mask's rows in its height: `icon` halves it, and *bitsEnd
// tells where the mask begins.
bool DecodeDib(const uint8_t* dib, size_t size, size_t bitsOffset, bool icon, DecodedBitmap* out,
               size_t* bitsEnd) {
  DibHeader header;
  if (!ReadDibHeader(dib, size, &header)) return false;
  const uint32_t infoSize = header.size;
  const int32_t width = header.width;
  int32_t rawHeight = header.height;
  const uint16_t bitsPixel = header.bitCount;
  uint32_t colorsUsed = header.colorsUsed;
  if (icon) rawHeight /= 2;
  if (header.planes != 1 || header.compression != kDibUncompressed) return false;
  if (bitsPixel != 1 && bitsPixel != 4 && bitsPixel != 8 && bitsPixel != 24 && bitsPixel != 32) {
    return false;
  }
  if (width <= 0 || width > kMaxSide || rawHeight == 0 || rawHeight < -kMaxSide ||
      rawHeight > kMaxSide) {
    return false;
  }
  const bool bottomUp = rawHeight > 0;
  const int32_t height = std::abs(rawHeight);

  // The colour table follows the header: RGBQUADs, blue first.
  const uint8_t* palette = dib + infoSize;
  if (bitsPixel <= 8) {
    const uint32_t most = 1u << bitsPixel;
    if (colorsUsed == 0 || colorsUsed > most) colorsUsed = most;
  } else {
    colorsUsed = 0;
  }
  const size_t paletteEnd = infoSize + static_cast<size_t>(colorsUsed) * 4;
  if (paletteEnd > size) return false;
  if (bitsOffset == 0) bitsOffset = paletteEnd;

  const size_t rowBytes = RowBytes(width, bitsPixel);
  const size_t bitsSize = rowBytes * static_cast<size_t>(height);
  if (bitsOffset < paletteEnd || bitsOffset > size || size - bitsOffset < bitsSize) return false;

  auto paletteColor = [&](uint32_t index) -> uint32_t {
    if (index >= colorsUsed) return 0;  // an index past the table shows black
    const uint8_t* q = palette + static_cast<size_t>(index) * 4;
    return (static_cast<uint32_t>(q[2]) << 16) | (static_cast<uint32_t>(q[1]) << 8) | q[0];
  };

  out->width = width;
  out->height = height;
  out->pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  for (int32_t row = 0; row < height; ++row) {
    const uint8_t* src = dib + bitsOffset + rowBytes * static_cast<size_t>(row);
    const int32_t y = bottomUp ? height - 1 - row : row;
    uint32_t* dst = out->pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int32_t x = 0; x < width; ++x) {
      switch (bitsPixel) {
        case 1: dst[x] = paletteColor((src[x / 8] >> (7 - x % 8)) & 1); break;
        case 4: dst[x] = paletteColor((src[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xF); break;
        case 8: dst[x] = paletteColor(src[x]); break;
        default: {
          const uint8_t* p = src + static_cast<size_t>(x) * (bitsPixel / 8);
          dst[x] = (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[0];
          break;
        }
      }
    }
  }
  *bitsEnd = bitsOffset + bitsSize;
  return true;
}

}  // namespace

bool DecodeBitmapFile(const uint8_t* data, size_t size, DecodedBitmap* out) {
  if (!data || size < kFileHeaderSize || data[0] != 'B' || data[1] != 'M') return false;
  const uint32_t bitsOffset = ReadLe32(data + 10);
  if (bitsOffset <= kFileHeaderSize) return false;
  size_t bitsEnd = 0;
  return DecodeDib(data + kFileHeaderSize, size - kFileHeaderSize, bitsOffset - kFileHeaderSize,
                   false, out, &bitsEnd);
}

bool DecodeIconFile(const uint8_t* data, size_t size, DecodedBitmap* out) {
  // The directory: reserved 0, type 1 (icons), the count; then an entry per
  // picture, whose last two fields are the picture's size and offset.
  if (!data || size < kIconDirectorySize + kIconEntrySize || ReadLe16(data) != 0 ||
      ReadLe16(data + 2) != 1 || ReadLe16(data + 4) == 0) {
    return false;
  }
  const uint8_t* entry = data + kIconDirectorySize;
  const uint32_t length = ReadLe32(entry + 8);
  const uint32_t offset = ReadLe32(entry + 12);
  if (offset > size || length > size - offset) return false;
  const uint8_t* dib = data + offset;
  size_t maskAt = 0;
  if (!DecodeDib(dib, length, 0, true, out, &maskAt)) return false;
  const size_t maskRow = RowBytes(out->width, 1);
  if (length - maskAt < maskRow * static_cast<size_t>(out->height)) return false;
  for (int row = 0; row < out->height; ++row) {
    // The mask's rows run bottom-up, as an icon's picture does.
    const uint8_t* mask = dib + maskAt + maskRow * static_cast<size_t>(row);
    uint32_t* dst = out->pixels.data() + static_cast<size_t>(out->height - 1 - row) *
                                             static_cast<size_t>(out->width);
    for (int x = 0; x < out->width; ++x) {
      const bool transparent = (mask[x / 8] >> (7 - x % 8)) & 1;
      if (!transparent) dst[x] |= 0xFF000000u;
    }
  }
  return true;
}

}  // namespace qor::gdi
