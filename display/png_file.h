// Reading screen pictures back from PNG files (libpng); they are written
// by the headless host's writer, qor::host::WriteRgbPng.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qor::display {

// Reads a PNG back as 0x00RRGGBB pixels, rows packed; false when it cannot.
bool ReadPngFile(const std::string& path, std::vector<uint32_t>* pixels, int* width,
                 int* height);

}  // namespace qor::display
