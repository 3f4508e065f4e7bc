// SPDX-License-Identifier: MIT
// Draws the module's cursor, icon and bitmap and writes them as .cur, .ico
// and .bmp files into the folder given on the command line:
//   make_images resources/
// Run once by hand; the files are committed and the build only embeds them.
//
// The fern of the icon and of the bitmap comes from our own engine: preset 6
// is a fern, drawn by the chaos game without mutation into a picture of the
// icon's or the bitmap's size, black on white.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/attractor.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Put16(Bytes& b, unsigned v) {
  b.push_back(static_cast<uint8_t>(v & 0xFF));
  b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// BITMAPINFOHEADER. `height` is the stored height: icons and cursors store
// the XOR image and the AND mask one above the other, twice the picture.
void PutInfoHeader(Bytes& b, int width, int height, int bitCount, uint32_t imageSize) {
  Put32(b, 40);
  Put32(b, static_cast<uint32_t>(width));
  Put32(b, static_cast<uint32_t>(height));
  Put16(b, 1);
  Put16(b, static_cast<unsigned>(bitCount));
  Put32(b, 0);  // BI_RGB
  Put32(b, imageSize);
  Put32(b, 0);
  Put32(b, 0);
  Put32(b, 0);
  Put32(b, 0);
}

// The 16 colours of the standard VGA palette, as RGBQUAD (blue, green, red, 0).
void PutPalette16(Bytes& b) {
  static const uint32_t kRgb[16] = {
      0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
      0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  for (uint32_t rgb : kRgb) {
    b.push_back(static_cast<uint8_t>(rgb & 0xFF));
    b.push_back(static_cast<uint8_t>((rgb >> 8) & 0xFF));
    b.push_back(static_cast<uint8_t>((rgb >> 16) & 0xFF));
    b.push_back(0);
  }
}

constexpr uint8_t kBlack = 0;
constexpr uint8_t kWhite = 15;

// A picture as palette indices, rows top to bottom.
struct Picture {
  int width;
  int height;
  std::vector<uint8_t> pixels;
};

// 4 bits a pixel, rows bottom to top, each row padded to 4 bytes.
void Put4BitRows(Bytes& b, const Picture& p) {
  const int rowBytes = ((p.width * 4 + 31) / 32) * 4;
  for (int y = p.height - 1; y >= 0; --y) {
    Bytes row(static_cast<size_t>(rowBytes), 0);
    for (int x = 0; x < p.width; ++x) {
      uint8_t index = p.pixels[static_cast<size_t>(y * p.width + x)];
      row[static_cast<size_t>(x / 2)] |= (x % 2 == 0) ? static_cast<uint8_t>(index << 4) : index;
    }
    b.insert(b.end(), row.begin(), row.end());
  }
}

// The invisible cursor: 32 x 32, monochrome, AND mask all ones (the screen
// shows through) and XOR mask all zeros (nothing is changed).
Bytes MakeEmptyCursor() {
  Bytes image;
  PutInfoHeader(image, 32, 64, 1, 0);
  // Two colours: black and white.
  Put32(image, 0x00000000);
  Put32(image, 0x00FFFFFF);
  image.insert(image.end(), 128, 0x00);  // XOR mask
  image.insert(image.end(), 128, 0xFF);  // AND mask

  Bytes file;
  Put16(file, 0);  // reserved
  Put16(file, 2);  // cursor
  Put16(file, 1);  // one image
  file.push_back(32);
  file.push_back(32);
  file.push_back(2);  // colours
  file.push_back(0);
  Put16(file, 15);  // hot spot x
  Put16(file, 14);  // hot spot y
  Put32(file, static_cast<uint32_t>(image.size()));
  Put32(file, 6 + 16);
  file.insert(file.end(), image.begin(), image.end());
  return file;
}

// Points of the fern, fitted into a picture of the given size.
Picture DrawFern(int width, int height, int16_t pointCount) {
  qor::engine::ScreenMapping mapping = qor::engine::ComputeScreenMapping(
      static_cast<int16_t>(width), static_cast<int16_t>(height), 1, 1);
  // The generator picks its preset with the first draw of the random source:
  // take the first seed from which it picks preset 6, the fern.
  qor::engine::PointBuffer points;
  points.Allocate(pointCount);
  for (uint32_t seed = 0;; ++seed) {
    qor::engine::RandomSource random;
    random.seed = seed;
    if (qor::engine::GenerateAttractor(pointCount, false, mapping, random, points).preset == 6) {
      break;
    }
  }

  Picture p{width, height, std::vector<uint8_t>(static_cast<size_t>(width * height), kWhite)};
  for (int i = 1; i <= pointCount; ++i) {
    const int x = points[i].x;
    const int y = points[i].y;
    if (x >= 0 && x < width && y >= 0 && y < height) {
      p.pixels[static_cast<size_t>(y * width + x)] = kBlack;
    }
  }
  return p;
}

// The FERN icon: 32 x 32, 16 colours, opaque (AND mask all zeros).
Bytes MakeFernIcon() {
  Picture p = DrawFern(32, 32, 450);
  Bytes image;
  PutInfoHeader(image, 32, 64, 4, 32 * 16 + 32 * 4);
  PutPalette16(image);
  Put4BitRows(image, p);
  image.insert(image.end(), 128, 0x00);  // AND mask: every pixel opaque

  Bytes file;
  Put16(file, 0);
  Put16(file, 1);  // icon
  Put16(file, 1);
  file.push_back(32);
  file.push_back(32);
  file.push_back(16);  // colours
  file.push_back(0);
  Put16(file, 1);  // planes
  Put16(file, 4);  // bits a pixel
  Put32(file, static_cast<uint32_t>(image.size()));
  Put32(file, 6 + 16);
  file.insert(file.end(), image.begin(), image.end());
  return file;
}

// The FERN bitmap: 72 x 95, 16 colours.
Bytes MakeFernBitmap() {
  Picture p = DrawFern(72, 95, 1800);
  const uint32_t rowBytes = ((72 * 4 + 31) / 32) * 4;
  const uint32_t imageSize = rowBytes * 95;
  const uint32_t offset = 14 + 40 + 64;
  Bytes file;
  file.push_back('B');
  file.push_back('M');
  Put32(file, offset + imageSize);
  Put32(file, 0);
  Put32(file, offset);
  PutInfoHeader(file, 72, 95, 4, imageSize);
  PutPalette16(file);
  Put4BitRows(file, p);
  return file;
}

bool WriteFile(const std::string& path, const Bytes& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_images FOLDER\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  if (!WriteFile(folder + "empty.cur", MakeEmptyCursor()) ||
      !WriteFile(folder + "fern.ico", MakeFernIcon()) ||
      !WriteFile(folder + "fern.bmp", MakeFernBitmap())) {
    std::fprintf(stderr, "make_images: cannot write into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
