// SPDX-License-Identifier: MIT
// Text inside the layer is Windows ANSI, code page 1252; fonts, displays and
// keyboards speak Unicode. One table for both ways, for every layer.
#pragma once

#include <cstdint>
#include <string>

namespace qor::host {

// The Unicode code point of one code page 1252 byte. The five bytes the
// code page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1
// control of the same number.
char32_t Cp1252ToUnicode(uint8_t byte);

// The code page 1252 byte of a Unicode character; 0 when the code page has
// none (the C1 controls included).
uint8_t UnicodeToCp1252(char32_t codePoint);

// Appends a code point of the Basic Multilingual Plane, which holds every
// character of the code page, to UTF-8 text.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace qor::host
