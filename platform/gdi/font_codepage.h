// SPDX-License-Identifier: MIT
// Text inside the layer is Windows ANSI (code page 1252); FreeType wants
// Unicode code points.
#pragma once

#include <cstdint>

namespace qor::gdi {

// The Unicode code point of one code page 1252 byte. The five bytes the
// code page leaves unassigned map to the C1 control of the same number,
// which no font draws, so they show as the font's missing-glyph box.
char32_t Cp1252ToUnicode(uint8_t ch);

}  // namespace qor::gdi
