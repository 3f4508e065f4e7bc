// Screen pictures as PNG files (libpng).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qor::display {

// Writes `width` x `height` pixels of 0x00RRGGBB (rows `stride` pixels
// apart) as an RGB PNG. On failure returns false and says why in `error`.
bool WritePngFile(const std::string& path, const uint32_t* pixels, int width, int height,
                  int stride, std::string* error);

// Reads a PNG back as 0x00RRGGBB pixels, rows packed; false when it cannot.
bool ReadPngFile(const std::string& path, std::vector<uint32_t>* pixels, int* width,
                 int* height);

}  // namespace qor::display
