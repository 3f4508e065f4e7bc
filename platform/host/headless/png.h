// SPDX-License-Identifier: MIT
// Screens as PNG files, through libpng: the headless host's screenshots,
// the renders of qorfract, and the tests that read them back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qor::host {

// Writes width x height pixels of 0x00RRGGBB as a PNG: a palette image of
// as few bits a pixel as its colours need when it has at most 256 of them,
// else 8-bit RGB. False with a one-line reason.
bool WriteRgbPng(const std::string& path, const uint32_t* pixels, int width, int height,
                 std::string* error);

// Reads a PNG back as 0x00RRGGBB pixels, rows packed; false when it cannot.
bool ReadRgbPng(const std::string& path, std::vector<uint32_t>* pixels, int* width, int* height);

}  // namespace qor::host
