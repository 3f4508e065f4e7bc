// SPDX-License-Identifier: MIT
// Screenshots of a test's X server, taken with `xwd -root -silent` and read
// from the XWD file format here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qor::testing {

struct Screenshot {
  int width = 0;
  int height = 0;
  // 0x00RRGGBB, rows top to bottom; on a display of another format
  // (depth 15, 16, 30) its own pixel values, as `native` says.
  std::vector<uint32_t> pixels;
  bool native = true;

  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Reads an XWD file of a TrueColor ZPixmap image of 16 or 32 bits a pixel;
// false with a reason for anything else.
bool ParseXwd(const std::string& bytes, Screenshot& shot, std::string& why);

// Runs xwd on `display` (":N"); false with a reason when that fails.
bool TakeScreenshot(const std::string& display, Screenshot& shot, std::string& why);

}  // namespace qor::testing
