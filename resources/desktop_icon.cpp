// SPDX-License-Identifier: MIT
#include "resources/desktop_icon.h"

#include <png.h>

#include <algorithm>
#include <cstdio>

namespace qor::resources {
namespace {

// Turns the bytes of an .ico file into straight RGBA pixels, resamples them to another square size
// and writes them out as a PNG. The steps share no state: ReadIcon fills an RgbaImage, ScaleIcon
// makes a new one from it, and WriteRgbaPng stores either. The two little-endian readers do not
// check bounds, so a caller must compare the file's size first. Reading and writing report failure
// through a false result and a reason in the error string.
uint32_t Read16(const std::vector<uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }
uint32_t Read32(const std::vector<uint8_t>& b, size_t at) {
  return Read16(b, at) | (Read16(b, at + 2) << 16);
}

// Halves round up: 7 over 2 gives (7 + 1) / 2 = 4. The divisor must not be zero.
uint64_t RoundedDivide(uint64_t n, uint64_t d) { return (n + d / 2) / d; }

}  // namespace

bool ReadIcon(const std::vector<uint8_t>& file, RgbaImage& image, std::string& error) {
  // ICONDIR, then the first ICONDIRENTRY, whose image is a DIB: a
  // BITMAPINFOHEADER of twice the icon's height (XOR image and AND mask),
  // the palette, the XOR rows and the AND rows, both bottom-up.
  if (file.size() < 22 || Read16(file, 0) != 0 || Read16(file, 2) != 1 || Read16(file, 4) < 1) {
    error = "not an icon file";
    return false;
  }
  // The 22 bytes checked above are the 6-byte directory and one 16-byte entry, whose last field,
  // at 18, is the image's offset.
  const size_t offset = Read32(file, 18);
  if (offset + 40 > file.size() || Read32(file, offset) < 40) {
    error = "the icon's image header lies outside the file";
    return false;
  }
  const int width = static_cast<int>(Read32(file, offset + 4));
  // A stored height of 64 means 32 rows of icon. Values too large for an int turn negative and
  // fail the range check below.
  const int height = static_cast<int>(Read32(file, offset + 8)) / 2;
  const int bits = static_cast<int>(Read16(file, offset + 14));
  if (width < 1 || width > 256 || height < 1 || height > 256 ||
      (bits != 1 && bits != 4 && bits != 8) || Read32(file, offset + 16) != 0) {
    error = "only uncompressed icons of 1, 4 or 8 bits a pixel, up to 256 pixels, are read";
    return false;
  }
  const uint32_t used = Read32(file, offset + 32);
  const size_t colours = used != 0 ? used : (1u << bits);
  const size_t palette = offset + Read32(file, offset);
  // Rows are padded to 32 bits: 20 pixels of 4 bits are 80 bits, so 12 bytes, while their mask row
  // takes 4.
  const size_t xorStride = static_cast<size_t>((width * bits + 31) / 32) * 4;
  const size_t andStride = static_cast<size_t>((width + 31) / 32) * 4;
  const size_t xorRows = palette + colours * 4;
  const size_t andRows = xorRows + xorStride * height;
  // The mask's end is the furthest byte the loop reads, so this one check covers its unchecked
  // indexing.
  if (colours > 256 || andRows + andStride * height > file.size()) {
    error = "the icon's image is cut short";
    return false;
  }
  image.width = width;
  image.height = height;
  image.pixels.assign(static_cast<size_t>(width) * height, 0);
  for (int y = 0; y < height; ++y) {
    const size_t row = static_cast<size_t>(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const size_t bit = static_cast<size_t>(x) * bits;
      const uint8_t byte = file[xorRows + row * xorStride + bit / 8];
      // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by 0.
      const size_t index = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
      // Possible when the header declares a short palette, such as 10 colours at 4 bits. The image
      // is partly filled by then, so callers must not use it after a false result.
      if (index >= colours) {
        error = "a pixel of the icon names a colour beyond its palette";
        return false;
      }
      const size_t entry = palette + index * 4;  // RGBQUAD: blue, green, red, 0
      const uint32_t rgb = (file[entry + 2] << 16) | (file[entry + 1] << 8) | file[entry];
      const bool transparent =
          (file[andRows + row * andStride + x / 8] >> (7 - x % 8)) & 1;
      image.pixels[static_cast<size_t>(y) * width + x] = transparent ? 0 : (0xFF000000u | rgb);
    }
  }
  return true;
}

RgbaImage ScaleIcon(const RgbaImage& image, int size) {
  // In units of 1/size of an old pixel, new pixel i spans [i*S, (i+1)*S)
  // and old pixel j spans [j*size, (j+1)*size), S being the old side.
  const int64_t side = image.width;
  RgbaImage scaled;
  scaled.width = scaled.height = size;
  scaled.pixels.resize(static_cast<size_t>(size) * size);
  const auto overlap = [&](int64_t i, int64_t j) {
    const int64_t start = std::max(i * side, j * size);
    const int64_t end = std::min((i + 1) * side, (j + 1) * size);
    return std::max<int64_t>(0, end - start);
  };
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      uint64_t alpha = 0;
      uint64_t channel[3] = {0, 0, 0};
      // Start at the first old pixel touched. Going from 32 to 16, x = 3 starts at 6 and stops
      // before 8, so it reads 6 and 7.
      const int64_t firstJ = x * side / size;
      const int64_t firstK = y * side / size;
      for (int64_t k = firstK; k < side && k * size < (y + 1) * side; ++k) {
        for (int64_t j = firstJ; j < side && j * size < (x + 1) * side; ++j) {
          const uint64_t weight = static_cast<uint64_t>(overlap(y, k) * overlap(x, j));
          const uint32_t p = image.pixels[static_cast<size_t>(k * side + j)];
          const uint64_t a = weight * (p >> 24);
          alpha += a;
          for (int c = 0; c < 3; ++c) channel[c] += a * ((p >> (16 - 8 * c)) & 0xFF);
        }
      }
      // The weights of one new pixel add up to side * side. Halving 32 with two opaque and two
      // clear pixels gives 130560 / 1024 = 127.5, stored as 128.
      uint32_t out = static_cast<uint32_t>(RoundedDivide(alpha, side * side)) << 24;
      // Colour is divided by the summed alpha, not the area, so clear pixels do not darken edges;
      // a fully clear pixel stays 0 and avoids dividing by zero.
      if (alpha != 0) {
        for (int c = 0; c < 3; ++c) {
          out |= static_cast<uint32_t>(RoundedDivide(channel[c], alpha)) << (16 - 8 * c);
        }
      }
      scaled.pixels[static_cast<size_t>(y) * size + x] = out;
    }
  }
  return scaled;
}

bool WriteRgbaPng(const std::string& path, const RgbaImage& image, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    error = "cannot create " + path;
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // Allocated before setjmp, so that a libpng error jumping back there does not skip its
  // destructor.
  std::vector<png_byte> row(static_cast<size_t>(image.width) * 4);
  bool written = false;
  if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const uint32_t p = image.pixels[static_cast<size_t>(y) * image.width + x];
        row[x * 4 + 0] = static_cast<png_byte>(p >> 16);
        row[x * 4 + 1] = static_cast<png_byte>(p >> 8);
        row[x * 4 + 2] = static_cast<png_byte>(p);
        row[x * 4 + 3] = static_cast<png_byte>(p >> 24);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    // Reached only when no libpng call has jumped out, so an error leaves this false.
    written = true;
  }
  png_destroy_write_struct(&png, &info);
  // fclose comes first so that it runs even after an error; it can itself fail while flushing the
  // last bytes.
  written = std::fclose(file) == 0 && written;
  if (!written) {
    error = "cannot write " + path;
    std::remove(path.c_str());
  }
  return written;
}

}  // namespace qor::resources
