// SPDX-License-Identifier: MIT
#include "platform/host/headless/png.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace qor::host {

namespace {

// The colours of a screen in the order they first appear, when there are
// at most 256 of them: a screen of the layer has a handful (the saver two),
// and as a palette image it is a third of the bytes to compress or less,
// with no filters to try on every row.
bool FewColours(const uint32_t* pixels, size_t count, std::vector<uint32_t>* colours,
                std::unordered_map<uint32_t, uint8_t>* index) {
  uint32_t last = 0xFFFFFFFF;
  for (size_t i = 0; i < count; ++i) {
    const uint32_t rgb = pixels[i] & 0x00FFFFFF;
    if (rgb == last) continue;
    last = rgb;
    if (index->contains(rgb)) continue;
    if (colours->size() == 256) return false;
    index->emplace(rgb, static_cast<uint8_t>(colours->size()));
    colours->push_back(rgb);
  }
  return true;
}

// The fewest bits per pixel that tell `colours` colours apart: 1, 2, 4 or 8.
int BitsFor(size_t colours) {
  int bits = 1;
  while ((size_t{1} << bits) < colours) bits *= 2;
  return bits;
}

// A screen and the form its PNG takes.
struct PngImage {
  const uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  bool paletted = false;
  int bits = 8;
  std::vector<uint32_t> colours;
  std::unordered_map<uint32_t, uint8_t> index;
  std::vector<png_color> palette;  // `colours` as the PNG stores them

  size_t RowBytes() const {
    return paletted ? (static_cast<size_t>(width) * static_cast<size_t>(bits) + 7) / 8
                    : static_cast<size_t>(width) * 3;
  }

  // Row `y` as the PNG stores it.
  void Row(int y, png_byte* out) const {
    const uint32_t* src = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
    if (!paletted) {
      for (int x = 0; x < width; ++x) {
        out[static_cast<size_t>(x) * 3] = static_cast<png_byte>((src[x] >> 16) & 0xFF);
        out[static_cast<size_t>(x) * 3 + 1] = static_cast<png_byte>((src[x] >> 8) & 0xFF);
        out[static_cast<size_t>(x) * 3 + 2] = static_cast<png_byte>(src[x] & 0xFF);
      }
      return;
    }
    // Pixels packed from the most significant bit of each byte, a run of
    // one colour at a time: a screen is mostly long runs of black, which is
    // often index 0 and then left as the zeroed row has it.
    std::fill(out, out + RowBytes(), png_byte{0});
    int x = 0;
    while (x < width) {
      const uint32_t rgb = src[x] & 0x00FFFFFF;
      int end = x + 1;
      while (end < width && (src[end] & 0x00FFFFFF) == rgb) ++end;
      const unsigned colour = index.find(rgb)->second;
      if (colour != 0) {
        for (; x < end; ++x) {
          const size_t bit = static_cast<size_t>(x) * static_cast<size_t>(bits);
          out[bit / 8] = static_cast<png_byte>(out[bit / 8] | colour << (8 - bits - bit % 8));
        }
      }
      x = end;
    }
  }
};

// Everything libpng does once its error jump is set: apart, so that nothing
// it changes lives in the frame the jump returns to, and with nothing to
// destroy in the frames the jump leaves.
[[gnu::noinline]] void WriteImage(png_structp png, png_infop info, FILE* file,
                                  const PngImage& image, png_byte* row) {
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), image.bits,
               image.paletted ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (image.paletted) {
    png_set_PLTE(png, info, image.palette.data(), static_cast<int>(image.palette.size()));
  }
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    image.Row(y, row);
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
}

// Encodes `image` into `file`; false when libpng gives up.
bool Encode(png_structp png, png_infop info, FILE* file, const PngImage& image, png_byte* row) {
  if (setjmp(png_jmpbuf(png))) return false;
  WriteImage(png, info, file, image, row);
  return true;
}

}  // namespace

bool WriteRgbPng(const std::string& path, const uint32_t* pixels, int width, int height,
                 std::string* error) {
  PngImage image;
  image.pixels = pixels;
  image.width = width;
  image.height = height;
  image.paletted = FewColours(pixels, static_cast<size_t>(width) * static_cast<size_t>(height),
                              &image.colours, &image.index);
  if (image.paletted) image.bits = BitsFor(image.colours.size());
  for (uint32_t rgb : image.colours) {
    image.palette.push_back(png_color{static_cast<png_byte>(rgb >> 16),
                                      static_cast<png_byte>(rgb >> 8), static_cast<png_byte>(rgb)});
  }

  // Written in place, never removed on failure: the path may name
  // something that is not ours to delete.
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    *error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<png_byte> row(image.RowBytes());
  const bool encoded = png && info && Encode(png, info, file, image, row.data());
  png_destroy_write_struct(&png, info ? &info : nullptr);
  if (!encoded) {
    std::fclose(file);
    *error = "cannot write " + path;
    return false;
  }
  const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
  const int flushError = errno;
  const bool closed = std::fclose(file) == 0;
  if (!flushed || !closed) {
    *error = "cannot write " + path + ": " + std::strerror(flushed ? errno : flushError);
    return false;
  }
  return true;
}

bool ReadRgbPng(const std::string& path, std::vector<uint32_t>* pixels, int* width, int* height) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return false;
  }
  *width = static_cast<int>(image.width);
  *height = static_cast<int>(image.height);
  pixels->resize(static_cast<size_t>(*width) * static_cast<size_t>(*height));
  for (size_t i = 0; i < pixels->size(); ++i) {
    (*pixels)[i] = static_cast<uint32_t>(rgb[3 * i]) << 16 |
                   static_cast<uint32_t>(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
  }
  return true;
}

}  // namespace qor::host
