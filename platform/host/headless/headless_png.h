// The composed screen as a PNG file, through libpng.
#pragma once

#include <cstdint>
#include <string>

namespace qor::host {

// Writes width x height pixels of 0x00RRGGBB as an 8-bit RGB PNG; false
// with a one-line reason.
bool WriteRgbPng(const std::string& path, const uint32_t* pixels, int width, int height,
                 std::string* error);

}  // namespace qor::host
