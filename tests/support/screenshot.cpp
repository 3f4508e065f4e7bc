// SPDX-License-Identifier: MIT
#include "tests/support/screenshot.h"

#include <cstdio>
#include <memory>

namespace qor::testing {
namespace {

// The header's 25 fields are 32-bit big-endian numbers.
enum Field {
  // The values are positions in the header counted in 32-bit words: kWidth = 4 is read from bytes
  // 16 to 19.
  kHeaderSize = 0, kFileVersion = 1, kPixmapFormat = 2, kPixmapDepth = 3, kWidth = 4,
  kHeight = 5, kByteOrder = 7, kBitsPerPixel = 11, kBytesPerLine = 12, kVisualClass = 13,
  kRedMask = 14, kGreenMask = 15, kBlueMask = 16, kColorCount = 19, kFieldCount = 25,
};

uint32_t BigEndian(const std::string& bytes, size_t at) {
  // Each byte passes through uint8_t because char may be signed, and 0xFF would then spread ones
  // over the higher bits. The bytes 00 00 05 00 give 1280.
  return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 24 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3]));
}

}  // namespace

bool ParseXwd(const std::string& bytes, Screenshot& shot, std::string& why) {
  // 25 fields of 4 bytes: below 100 bytes the loop that fills field would read past the end.
  if (bytes.size() < kFieldCount * 4) {
    why = "short XWD file";
    return false;
  }
  uint32_t field[kFieldCount];
  for (int i = 0; i < kFieldCount; ++i) field[i] = BigEndian(bytes, static_cast<size_t>(i) * 4);
  constexpr uint32_t kZPixmap = 2;
  constexpr uint32_t kTrueColor = 4;
  const uint32_t bits = field[kBitsPerPixel];
  if (field[kFileVersion] != 7 || field[kPixmapFormat] != kZPixmap ||
      field[kVisualClass] != kTrueColor || (bits != 32 && bits != 16) ||
      field[kPixmapDepth] < 15) {
    why = "not a TrueColor XWD image of 16 or 32 bits a pixel";
    return false;
  }
  // True just for the layout whose values already are 0x00RRGGBB; 16-bit images and other depths
  // or masks keep their own pixel values.
  shot.native = bits == 32 && field[kPixmapDepth] == 24 && field[kRedMask] == 0xFF0000 &&
                field[kGreenMask] == 0xFF00 && field[kBlueMask] == 0xFF;
  const size_t bytesPerPixel = bits / 8;
  const size_t width = field[kWidth];
  const size_t height = field[kHeight];
  // A row may be padded, so rows are stepped by this length and not by width * bytesPerPixel.
  const size_t stride = field[kBytesPerLine];
  // Header (with the window name), then 12 bytes per colour, then pixels.
  const size_t data = static_cast<size_t>(field[kHeaderSize]) + 12u * field[kColorCount];
  // These checks keep each pixel read below within bytes. A 1280x1024 image of 32 bits with a
  // stride of 5120 needs 5242880 bytes after data.
  if (width == 0 || height == 0 || width > 65535 || height > 65535 ||
      stride < width * bytesPerPixel ||
      data + stride * height > bytes.size()) {
    why = "XWD image data is cut short";
    return false;
  }
  const bool msbFirst = field[kByteOrder] == 1;
  shot.width = static_cast<int>(width);
  shot.height = static_cast<int>(height);
  shot.pixels.assign(width * height, 0);
  for (size_t y = 0; y < height; ++y) {
    for (size_t x = 0; x < width; ++x) {
      const size_t at = data + y * stride + x * bytesPerPixel;
      const uint8_t* p = reinterpret_cast<const uint8_t*>(bytes.data() + at);
      uint32_t value = 0;
      for (size_t i = 0; i < bytesPerPixel; ++i) {
        // Builds the value from its most significant byte down, whatever the file's order. The
        // bytes 33 22 11 00, least significant first, are taken from the last to the first and
        // give 0x00112233.
        value = value << 8 | p[msbFirst ? i : bytesPerPixel - 1 - i];
      }
      const uint32_t masks = field[kRedMask] | field[kGreenMask] | field[kBlueMask];
      // Clears the bits that carry no colour, so that padding cannot make equal pixels differ.
      // Masks of 0xF800, 0x07E0 and 0x001F together keep 0xFFFF.
      shot.pixels[y * width + x] = value & (shot.native ? 0xFFFFFF : masks);
    }
  }
  return true;
}

bool TakeScreenshot(const std::string& display, Screenshot& shot, std::string& why) {
  // Its complaints (a window gone while it read the screen) come back here
  // as a short file; the caller decides whether to try again.
  const std::string command = "xwd -root -silent -display " + display + " 2>/dev/null";
  // The pointer closes the pipe on each way out. The exit status of xwd is not looked at; a failed
  // run is noticed by ParseXwd from its missing or short data.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) {
    why = "cannot run xwd";
    return false;
  }
  std::string bytes;
  char buffer[65536];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0) bytes.append(buffer, n);
  return ParseXwd(bytes, shot, why);
}

}  // namespace qor::testing
