// SPDX-License-Identifier: MIT
// The icon the Windows build carries for Windows itself (Explorer, the
// display settings, the taskbar): the module's 16-colour 32x32 icon as it
// is, and 16, 32 and 48 pixels in 256 colours scaled from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qor::resources {

// The .ico file made from the module's icon file `fern`: images of 16, 32
// and 48 pixels at 8 bits a pixel, then the first image of `fern` byte for
// byte. The 256 colours are the module icon's own 16, a 6x6x6 colour cube
// and 23 greys; each pixel takes the nearest of them. Empty, with a
// reason, when `fern` cannot be read (ReadIcon).
std::vector<uint8_t> MakeWindowsIcon(const std::vector<uint8_t>& fern, std::string& error);

}  // namespace qor::resources
